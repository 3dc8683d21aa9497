#pragma once
// Where the zoom strip's parts go, in twips inside its panel, from the panel's size and the
// screen's twips per pixel: the button size along the strip is a whole number of pixels, the
// parts stand 4 pixels apart with 6 pixels free at each end.

#include <array>

namespace xmagnifier {

struct Place {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct StripLayout {
    double headerWidth = 0;
    std::array<Place, 6> modes;
    Place separator;
    bool separatorVertical = true;
    Place normal;
};

struct TwipsPerPixel {
    double x = 15;
    double y = 15;
};

// The top of the line under the caption, which never moves.
inline constexpr double kHeaderTop = 330;

// The button size in pixels for a strip L pixels long.
long ButtonSizePixels(double lengthPixels, bool normalShown);
// The least width and height of the control, in twips.
Place MinimumSize(bool vertical, bool normalShown, TwipsPerPixel units);
StripLayout ArrangeHorizontal(double panelWidth, double panelHeight, bool normalShown, TwipsPerPixel units);
// The separator keeps the height it had.
StripLayout ArrangeVertical(double panelWidth, double panelHeight, bool normalShown, double separatorHeight,
    TwipsPerPixel units);

} // namespace xmagnifier
