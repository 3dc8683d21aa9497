#pragma once
// The taps of the road tests' input scripts on Duve's headless 800 x 600 screen: the side bar's
// buttons, and the start most runs share; where the measured screen shows its plot; and the
// on-screen keyboard a text field opens.

#include <QPoint>

#include <string>

namespace road_taps {

// The middle of each side button.
inline constexpr int kSideBarX = 740;
inline constexpr QPoint kStart(kSideBarX, 48);
inline constexpr QPoint kOpen(kSideBarX, 159);
inline constexpr QPoint kSave(kSideBarX, 202);
inline constexpr QPoint kClose(kSideBarX, 246);
inline constexpr QPoint kSetup(kSideBarX, 289);
inline constexpr QPoint kPrint(kSideBarX, 334);
inline constexpr QPoint kAbout(kSideBarX, 505);
inline constexpr QPoint kExit(kSideBarX, 549);

// Where the measured screen shows its plot, under the main sheet's tabs.
inline constexpr int kPlotLeft = 41;
inline constexpr int kPlotRight = 673;
inline constexpr int kPlotTop = 42;
inline constexpr int kPlotBottom = 300;

// "action:x,y" of the script.
inline std::string at(const char* action, QPoint point)
{
    return std::string(action) + ":" + std::to_string(point.x()) + "," + std::to_string(point.y());
}
inline std::string click(QPoint point)
{
    return at("click", point);
}

// The on-screen keyboard's first letter and its OK.
inline constexpr int kKeyboardA = 6074;
inline constexpr int kKeyboardOk = 6067;

// A tap on the control with the id in the window on top, and the wait for it to be taken in.
inline std::string control(int id)
{
    return "control:" + std::to_string(id) + " wait ";
}

// Lower-case letters tapped on the on-screen keyboard a text field opened, then its OK.
inline std::string typedOnKeyboard(const std::string& letters)
{
    std::string taps;
    for (const char c : letters)
        taps += control(kKeyboardA + (c - 'a'));
    return taps + control(kKeyboardOk);
}

// Start, and the wait for the measurement to end.
inline const std::string kMeasure = click(kStart) + " wait";
// Then, as the acquisition page stays in front, the data view's tab strip scrolled once past it
// and its Event tab tapped; `atStart` answers what Start asks before it measures.
inline std::string measureAndShowEvents(const std::string& atStart = {})
{
    return click(kStart) + " wait " + (atStart.empty() ? "" : atStart + " wait ")
        + "click:48,561 wait click:48,408 wait";
}
inline const std::string kMeasureAndShowEvents = measureAndShowEvents();

} // namespace road_taps
