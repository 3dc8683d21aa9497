#pragma once
// The monitor window's fixed contents in twips (1/1440 inch): the boxes, and every label with
// its design caption, tag and place. The window draws from it; the display routines find the
// labels by name.

#include <string>
#include <vector>

enum class BoxFill { None, Title, Name, Error };

struct MonitorBox {
    int left, top, width, height;
    BoxFill fill;
};

enum class LabelFont { Normal, Bold, Status };

struct MonitorLabelDesign {
    const char* name;
    const char* caption;
    const char* tag;
    int left, top, width, height;
    LabelFont font = LabelFont::Normal;
};

inline constexpr int kClientWidth = 8565;
inline constexpr int kNormalClientHeight = 6100;
inline constexpr int kErrorClientHeight = 8000;
inline constexpr int kTwipsPerPixel = 15;

const std::vector<MonitorBox>& monitorBoxes();
const std::vector<MonitorLabelDesign>& monitorLabels();

// Places of the controls that are not labels.
struct MonitorPlace {
    int left, top, width, height;
};
inline constexpr MonitorPlace kActiveTracePlace {7125, 405, 1365, 315};
inline constexpr MonitorPlace kPathPlace {1500, 4905, 6945, 210};
inline constexpr MonitorPlace kCheckPicturePlace {5370, 1500, 240, 240};
inline constexpr MonitorPlace kErrorTextPlace {120, 6690, 8325, 780};
inline constexpr MonitorPlace kAcknowledgePlace {7020, 7530, 1395, 345};
