/*
 * Turns random draws and a snapshot of the windows into one action at a time. next() spends a
 * first draw on the sort of action, looks for a window if it is to be a gesture, and hands over to
 * gesture(), key(), typing() or wait(). The draws come from one generator, so adding, dropping or
 * reordering one changes what a seed does from there on. The window pointers belong to the
 * snapshot and serve while next() runs; the action carries a name and fractions of the window's
 * size instead, which still fit when the window is looked up again.
 */
#include "app/Duve/explorer/ActionPicker.h"

#include "app/Duve/frame/CXQvtButtonBar.h"

#include <algorithm>
#include <string>

namespace {

// The system's controls; the program's own (the graph, the knobs, the button list) take drags.
bool isStandardControl(const std::u16string& className)
{
    // The comparison is exact, case included: a class spelled differently counts as the program's
    // own and is dragged more often.
    static const std::u16string kStandard[] = {u"Button", u"Edit", u"Static", u"ComboBox", u"ListBox", u"ScrollBar",
        u"#32770", u"msctls_updown32", u"SysTabControl32"};
    return std::find(std::begin(kStandard), std::end(kStandard), className) != std::end(kStandard);
}

bool isExitButton(const WindowFacts& window)
{
    return window.id == LONG_PTR(CXQvtButtonBar::kFirstCommand) + side_bar::kExit;
}

const std::vector<std::string> kKeys = {"Return", "Escape", "Tab", "shift+Tab", "Up", "Down", "Left", "Right",
    "Prior", "Next", "Home", "End", "space", "BackSpace", "Delete", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
    "F9", "F10", "F11", "F12", "alt+F4", "ctrl+s", "ctrl+o", "a", "1", "plus", "minus"};

// Letters of file names and identifiers; no separators of paths or drives.
const std::string kTyped = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.";

} // namespace

ExplorerAction ActionPicker::next(const ScreenWindows& screen)
{
    // One draw decides among all the sorts. A gesture that finds no window passes both later tests
    // and ends as a wait, so 0.5 with no window in front gives a wait, not a key.
    const double choice = chance();
    const WindowFacts* control = nullptr;
    if (choice < 0.62)
        control = inFrontControl(screen);
    else if (choice < 0.70)
        control = underControl(screen);
    if (control)
        return gesture(screen, *control);
    if (choice >= 0.70 && choice < 0.80)
        return key();
    if (choice >= 0.80 && choice < 0.85)
        return typing();
    return wait();
}

const WindowFacts* ActionPicker::inFrontControl(const ScreenWindows& screen)
{
    const WindowFacts* front = screen.inFront();
    if (!front)
        return nullptr;
    std::vector<const WindowFacts*> controls;
    for (const WindowFacts* window : screen.shownTree(*front)) {
        if (screen.takesInput(*window))
            controls.push_back(window);
    }
    if (controls.empty())
        return nullptr;
    const WindowFacts* picked = oneOf(controls);
    // Exit ends the run and Duve starts again, which takes long: picked now and then.
    if (isExitButton(*picked) && chance() > 0.2)
        return nullptr;
    return picked;
}

// Windows that take no input stay in the list, unlike in inFrontControl(), and Exit is left out
// altogether.
const WindowFacts* ActionPicker::underControl(const ScreenWindows& screen)
{
    std::vector<const WindowFacts*> windows;
    for (const WindowFacts* topLevel : screen.shownTopLevels()) {
        for (const WindowFacts* window : screen.shownTree(*topLevel)) {
            if (!isExitButton(*window))
                windows.push_back(window);
        }
    }
    return windows.empty() ? nullptr : oneOf(windows);
}

ExplorerAction ActionPicker::gesture(const ScreenWindows& screen, const WindowFacts& window)
{
    using Kind = ExplorerAction::Kind;
    ExplorerAction action;
    action.window = screen.nameOf(window);
    std::string note = ScreenWindows::text(window.text).substr(0, 40);
    // A line break in the window's text would spread the note over several lines.
    std::replace(note.begin(), note.end(), '\n', ' ');
    std::replace(note.begin(), note.end(), '\r', ' ');
    action.note = note;
    // A point of the part shown, as a fraction of the whole window.
    const RECT shown = screen.shownArea(window);
    const RECT& whole = window.screenRect;
    const double width = std::max<LONG>(1, whole.right - whole.left);
    const double height = std::max<LONG>(1, whole.bottom - whole.top);
    // The half aims at the middle of a pixel, so that rounding down later gives the same pixel
    // back. In a window from 200 to 300, pixel 250 becomes 50.5 / 100 = 0.505, and 200 + 0.505 *
    // 100 is cut to 250. between() needs low <= high, so the area shown must not be empty.
    action.x = (between(shown.left, shown.right - 1) - whole.left + 0.5) / width;
    action.y = (between(shown.top, shown.bottom - 1) - whole.top + 0.5) / height;
    // The shares stack up from here. A standard control gets drags below 0.08, double taps to
    // 0.20, slow taps to 0.32, the wheel to 0.38 and taps for the rest; the others get drags below
    // 0.30 and plain taps from 0.60.
    const double dragShare = isStandardControl(window.className) ? 0.08 : 0.3;
    const double choice = chance();
    if (choice < dragShare) {
        // The end lies up to 0.8 of the window's size from the start in each direction. From 0.9,
        // a draw of 0.95 gives 1.62, which is cut to 1.3.
        action.kind = Kind::Drag;
        // Mostly inside the window, sometimes beyond its edge.
        action.toX = std::clamp(action.x + (chance() - 0.5) * 1.6, -0.3, 1.3);
        action.toY = std::clamp(action.y + (chance() - 0.5) * 1.6, -0.3, 1.3);
    } else if (choice < dragShare + 0.12) {
        action.kind = Kind::DoubleTap;
    } else if (choice < dragShare + 0.24) {
        action.kind = Kind::SlowTap;
        action.milliseconds = between(300, 1500);
    } else if (choice < dragShare + 0.30) {
        action.kind = Kind::Wheel;
        action.down = chance() < 0.5;
    } else {
        action.kind = Kind::Tap;
    }
    return action;
}

ExplorerAction ActionPicker::wait()
{
    ExplorerAction action;
    action.kind = ExplorerAction::Kind::Wait;
    const double choice = chance();
    if (choice < 0.7)
        action.milliseconds = between(30, 800);
    else if (choice < 0.95)
        action.milliseconds = between(1000, 5000);
    else
        action.milliseconds = between(10000, 40000);
    return action;
}

ExplorerAction ActionPicker::key()
{
    ExplorerAction action;
    action.kind = ExplorerAction::Kind::Key;
    action.text = oneOf(kKeys);
    return action;
}

ExplorerAction ActionPicker::typing()
{
    ExplorerAction action;
    action.kind = ExplorerAction::Kind::Type;
    // Now and then longer than the fields take (80 characters for a file name).
    const int length = chance() < 0.1 ? between(81, 100) : between(1, 12);
    for (int i = 0; i < length; ++i)
        action.text += kTyped[static_cast<std::size_t>(between(0, int(kTyped.size()) - 1))];
    if (chance() < 0.4)
        action.text += "\n";
    return action;
}
