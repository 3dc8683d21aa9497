// The explorer's random choices: the same seed over the same screens makes the same choices, each
// gesture lands on a window the screen shows and a replay finds again, the window in front takes
// most of them (a question over the frame most of all), and Exit, which ends the run, is rare.

#include "app/Duve/explorer/ActionPicker.h"
#include "app/Duve/frame/CXQvtButtonBar.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Made-up handles that serve only for comparison; the offset keeps even number 0 from becoming a
// null handle.
HWND pickedHandle(int n)
{
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x2000 + n));
}

// A parent of 0 makes a top-level window. Visibility is set twice, in the style and in the visible
// field, because ScreenWindows reads the field and not the style bit.
WindowFacts pickedWindow(int n, int parent, std::u16string className, RECT rect, LONG_PTR id = 0, DWORD style = 0)
{
    WindowFacts facts;
    facts.handle = pickedHandle(n);
    facts.parent = parent ? pickedHandle(parent) : nullptr;
    facts.className = std::move(className);
    facts.screenRect = rect;
    facts.id = id;
    facts.style = WS_VISIBLE | style | (parent ? WS_CHILD : 0);
    facts.visible = true;
    return facts;
}

// The frame with its side bar's Start and Exit, a graph and a list reaching past the screen.
ScreenWindows frame(bool question)
{
    std::vector<WindowFacts> windows;
    // The question is added before the frame because the list runs from the top of the z-order
    // down, and inFront takes the first window that accepts input.
    if (question) {
        windows.push_back(pickedWindow(20, 0, u"#32770", {250, 200, 550, 350}));
        windows.back().modal = true;
        windows.push_back(pickedWindow(21, 20, u"Button", {300, 300, 380, 330}, IDYES));
        windows.push_back(pickedWindow(22, 20, u"Button", {420, 300, 500, 330}, IDNO));
    }
    // While the question is up the frame is disabled, as under a modal dialog. It stays visible,
    // so its windows still have a shown area, but takesInput refuses them all.
    windows.push_back(pickedWindow(1, 0, u"AfxFrame", {0, 0, 800, 600}, 0, question ? WS_DISABLED : 0));
    windows.push_back(pickedWindow(2, 1, u"#32770", {680, 0, 800, 600}, 0xE805));
    windows.push_back(pickedWindow(3, 2, u"ButtonGraph", {690, 10, 790, 90}, LONG_PTR(CXQvtButtonBar::kFirstCommand) + side_bar::kStart));
    windows.push_back(pickedWindow(4, 2, u"ButtonGraph", {690, 500, 790, 580}, LONG_PTR(CXQvtButtonBar::kFirstCommand) + side_bar::kExit));
    windows.push_back(pickedWindow(5, 1, u"GraphWnd", {0, 40, 680, 300}, 100));
    // Only 500 to 600 of this list's 500 to 900 is on the screen, so a gesture that lands on it
    // needs a y fraction below 0.25.
    windows.push_back(pickedWindow(6, 1, u"ListBox", {0, 500, 680, 900}, 101));
    return ScreenWindows(std::move(windows), {0, 0, 800, 600});
}

// Starts a new picker on each call, so the result depends on nothing but the arguments; as text,
// two runs compare action by action.
std::vector<std::string> choices(std::uint64_t seed, const ScreenWindows& screen, int count)
{
    ActionPicker picker(seed);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(ToText(picker.next(screen)));
    return lines;
}

// The kinds aimed at a point in a window; the tests below read window, x and y for these alone.
bool isGesture(ExplorerAction::Kind kind)
{
    using Kind = ExplorerAction::Kind;
    return kind == Kind::Tap || kind == Kind::SlowTap || kind == Kind::DoubleTap || kind == Kind::Drag || kind == Kind::Wheel;
}

TEST(ActionPicker, TheSameSeedMakesTheSameChoices)
{
    const ScreenWindows screen = frame(false);
    EXPECT_EQ(choices(42, screen, 200), choices(42, screen, 200));
    EXPECT_NE(choices(42, screen, 200), choices(43, screen, 200));
}

TEST(ActionPicker, GesturesLandOnShownWindowsThatAReplayFindsAgain)
{
    for (const bool question : {false, true}) {
        const ScreenWindows screen = frame(question);
        // A fixed seed makes the counts checked below the same on each run.
        ActionPicker picker(7);
        std::map<ExplorerAction::Kind, int> kinds;
        int onQuestion = 0;
        int gestures = 0;
        for (int i = 0; i < 2000; ++i) {
            const ExplorerAction action = picker.next(screen);
            ++kinds[action.kind];
            if (action.kind == ExplorerAction::Kind::Wait) {
                EXPECT_GE(action.milliseconds, 30);
                EXPECT_LE(action.milliseconds, 40000);
            }
            if (!isGesture(action.kind))
                continue;
            ++gestures;
            const WindowFacts* target = screen.named(action.window);
            // Ends the test on a null target, which the next lines would dereference.
            ASSERT_TRUE(target) << ToText(action);
            const RECT shown = screen.shownArea(*target);
            // The fractions are of the whole window, not of its shown part. In the list box, y =
            // 0.2 is 500 + 0.2 * 400 = 580 and on the screen, while y = 0.5 is 700 and would fail.
            const RECT& whole = target->screenRect;
            const double x = whole.left + action.x * (whole.right - whole.left);
            const double y = whole.top + action.y * (whole.bottom - whole.top);
            EXPECT_TRUE(x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom) << ToText(action);
            // Taps on the Yes and No buttons count as well, since topLevelOf leads from them to
            // window 20.
            onQuestion += screen.topLevelOf(*target)->handle == pickedHandle(20) ? 1 : 0;
        }
        for (const auto kind : {ExplorerAction::Kind::Tap, ExplorerAction::Kind::SlowTap, ExplorerAction::Kind::DoubleTap,
                 ExplorerAction::Kind::Drag, ExplorerAction::Kind::Wheel, ExplorerAction::Kind::Key,
                 ExplorerAction::Kind::Type, ExplorerAction::Kind::Wait})
            EXPECT_GT(kinds[kind], 0) << "every kind is chosen; question " << question;
        EXPECT_GT(kinds[ExplorerAction::Kind::Tap], kinds[ExplorerAction::Kind::DoubleTap]) << "quick taps most";
        if (question) {
            // With 1000 gestures, at least 751 must land on the question, and at least one on the
            // frame's tree.
            EXPECT_GT(onQuestion, gestures * 3 / 4) << "the question in front takes most taps";
            EXPECT_LT(onQuestion, gestures) << "and the frame under it some";
        }
    }
}

TEST(ActionPicker, ExitWhichEndsTheRunIsRare)
{
    const ScreenWindows screen = frame(false);
    ActionPicker picker(11);
    int exits = 0;
    int starts = 0;
    for (int i = 0; i < 4000; ++i) {
        const ExplorerAction action = picker.next(screen);
        // The name of a top-level window carries no control id to compare.
        if (!isGesture(action.kind) || action.window.isTopLevel())
            continue;
        exits += action.window.id == LONG_PTR(CXQvtButtonBar::kFirstCommand) + side_bar::kExit ? 1 : 0;
        starts += action.window.id == LONG_PTR(CXQvtButtonBar::kFirstCommand) + side_bar::kStart ? 1 : 0;
    }
    EXPECT_GT(exits, 0);
    // Both buttons are 100 by 80, so size does not explain the difference. Ten exits would need at
    // least 31 starts.
    EXPECT_LT(exits * 3, starts);
}

} // namespace
