#pragma once
// Where the parts of the tuning list go, in twips: the title band on top, the value list under it
// with the Delete button at its bottom right, the caption and the edit box at the foot with the Add
// button beside them. A size below the smallest that holds the band and both buttons is raised to
// it, in both directions.

namespace xtrimmer {

struct TwipsBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsBox&) const = default;
};

struct TuningMeasures {
    double titlePoints = 8.25;
    // The panel's pixel margins above and below its title.
    int titleMarginTop = 0;
    int titleMarginBottom = 0;
    int buttonSize = 540;
    int editHeight = 315;
    int labelHeight = 315;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    double scrollBarWidth = 255;
};

struct TuningLayout {
    int height = 0;
    int width = 0;
    int titleBand = 0;
    TwipsBox list;
    TwipsBox label;
    TwipsBox edit;
    TwipsBox add;
    TwipsBox remove;
    int valueColumnWidth = 0;
};

TuningLayout ArrangeTuning(int height, int width, const TuningMeasures& m);

} // namespace xtrimmer
