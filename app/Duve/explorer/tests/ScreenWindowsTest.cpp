// Duve's windows as the explorer sees them from outside: what part of each the screen shows,
// which take a tap, the window in front, the side bar under a modal question, and the names a
// replay finds the windows by again.

#include "app/Duve/explorer/ScreenWindows.h"
#include "app/Duve/frame/CXQvtButtonBar.h"

#include <gtest/gtest.h>

namespace {

// Handles here are plain numbers, handle(1) being 0x1001. The offset keeps even handle(0) from
// being null, which stands for "no parent".
HWND handle(int n)
{
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1000 + n));
}

// A parent of 0 makes a top-level window: a null parent handle and no WS_CHILD. Otherwise the
// parent is given by the same small number that the window itself was made with.
WindowFacts window(int n, int parent, std::u16string className, std::u16string text, RECT rect, LONG_PTR id = 0,
    DWORD style = WS_VISIBLE)
{
    WindowFacts facts;
    facts.handle = handle(n);
    facts.parent = parent ? handle(parent) : nullptr;
    facts.className = std::move(className);
    facts.text = std::move(text);
    facts.screenRect = rect;
    facts.id = id;
    facts.style = style | (parent ? WS_CHILD : 0);
    // This is the window's own visible bit and says nothing of its ancestors. The button on the
    // hidden page is therefore visible by this flag, and the code under test has to look up the
    // tree to find that it isn't shown.
    facts.visible = (style & WS_VISIBLE) != 0;
    return facts;
}

LONG_PTR sideBarId(int button)
{
    return LONG_PTR(CXQvtButtonBar::kFirstCommand) + button;
}

// The frame (800 x 600) with its side bar's Start and Exit, a plot, a list that reaches past the
// frame's bottom, and a hidden page; a question over it when asked for.
class ScreenWindowsTest : public testing::Test {
protected:
    // Windows 1 to 10 are always there, and 20 to 22 only with the question. The question goes
    // into the list ahead of the frame that owns it.
    std::vector<WindowFacts> frame(bool question)
    {
        std::vector<WindowFacts> windows;
        if (question) {
            windows.push_back(window(20, 0, u"#32770", u"Unsaved data", {250, 200, 550, 350}));
            windows.back().owner = handle(1);
            windows.back().modal = true;
            windows.push_back(window(21, 20, u"Button", u"Yes", {300, 300, 380, 330}, IDYES));
            windows.push_back(window(22, 20, u"Button", u"No", {420, 300, 500, 330}, IDNO));
        }
        // Only the frame itself carries WS_DISABLED. Its children keep their styles, so a side bar
        // button can be found disabled only through its ancestor.
        windows.push_back(window(1, 0, u"AfxFrame", u"DUVE - Fiber0001", {0, 0, 800, 600}, 0,
            WS_VISIBLE | (question ? WS_DISABLED : 0)));
        windows.push_back(window(2, 1, u"#32770", u"", {680, 0, 800, 580}, 0xE805));
        windows.push_back(window(3, 2, u"ButtonGraph", u"Start", {690, 10, 790, 90}, sideBarId(side_bar::kStart)));
        windows.push_back(window(4, 2, u"ButtonGraph", u"Exit", {690, 500, 790, 580}, sideBarId(side_bar::kExit)));
        windows.push_back(window(5, 1, u"GraphWnd", u"", {0, 40, 680, 300}, 100));
        // The list runs from 500 to 700 while the frame ends at 600, so 100 of its 200 pixels are
        // left to show.
        windows.push_back(window(6, 1, u"ListBox", u"", {0, 500, 680, 700}, 101));
        // The last argument replaces the default WS_VISIBLE with 0, which is what hides the page.
        windows.push_back(window(7, 1, u"Page", u"", {0, 300, 680, 500}, 102, 0));
        windows.push_back(window(8, 7, u"Button", u"Apply", {10, 310, 90, 340}, 1));
        // These two share parent, class, text and id, so only their order can tell them apart in a
        // name: rank 0 for the first and rank 1 for the second.
        windows.push_back(window(9, 5, u"Button", u"Zoom", {10, 50, 50, 70}, 7));
        windows.push_back(window(10, 5, u"Button", u"Zoom", {60, 50, 100, 70}, 7));
        return windows;
    }

    const RECT m_screen{0, 0, 800, 600};
};

// Uses the frame alone, so nothing is disabled and visibility and clipping are the only things
// that decide.
TEST_F(ScreenWindowsTest, AWindowShowsWhatItsAncestorsAndTheScreenLeaveOfIt)
{
    const ScreenWindows screen(frame(false), m_screen);
    const RECT list = screen.shownArea(*screen.find(handle(6)));
    EXPECT_EQ(list.top, 500);
    EXPECT_EQ(list.bottom, 600) << "cut at the frame's and the screen's bottom";
    const RECT hidden = screen.shownArea(*screen.find(handle(8)));
    EXPECT_EQ(hidden.right - hidden.left, 0) << "a child of a hidden page shows nothing";
    EXPECT_FALSE(screen.takesInput(*screen.find(handle(8))));
    EXPECT_TRUE(screen.takesInput(*screen.find(handle(3))));
    EXPECT_EQ(screen.inFront(), screen.find(handle(1)));
    // The frame counts itself: ten windows less the page (7) and its button (8) leave eight.
    EXPECT_EQ(screen.shownTree(*screen.find(handle(1))).size(), 8u) << "all but the hidden page and its button";
    EXPECT_EQ(screen.modalWindow(), nullptr);
}

// The same frame with the question over it. The frame stays shown although it is disabled, which
// is why two top-level windows are expected at the end.
TEST_F(ScreenWindowsTest, UnderAModalQuestionTheFrameTakesNoTapAndTheQuestionIsInFront)
{
    const ScreenWindows screen(frame(true), m_screen);
    EXPECT_EQ(screen.inFront(), screen.find(handle(20)));
    EXPECT_EQ(screen.modalWindow(), screen.find(handle(20)));
    const auto buttons = screen.sideBarButtons();
    // An assertion that ends the test, because buttons.front() below needs a list that isn't
    // empty.
    ASSERT_EQ(buttons.size(), 2u);
    for (const WindowFacts* button : buttons)
        EXPECT_FALSE(screen.takesInput(*button)) << "disabled with the frame";
    EXPECT_EQ(screen.topLevelOf(*buttons.front()), screen.find(handle(1)));
    EXPECT_EQ(screen.shownTopLevels().size(), 2u);
}

// Each window is named and looked up again by that name. The numbers cover both top-level windows,
// the side bar buttons, the twin Zoom buttons and a button of the question.
TEST_F(ScreenWindowsTest, NamesFindTheSameWindowsAgain)
{
    const ScreenWindows screen(frame(true), m_screen);
    for (int n : {1, 3, 4, 9, 10, 20, 22}) {
        const WindowFacts* window = screen.find(handle(n));
        EXPECT_EQ(screen.named(screen.nameOf(*window)), window) << n;
    }
    const WindowName second = screen.nameOf(*screen.find(handle(10)));
    EXPECT_EQ(second.rank, 1) << "the second of its class and id in its tree";
    EXPECT_EQ(second.topClass, "AfxFrame");
    EXPECT_EQ(second.title, "DUVE - Fiber0001");
    EXPECT_EQ(second.className, "Button");
    EXPECT_EQ(second.id, 7);
    EXPECT_TRUE(screen.nameOf(*screen.find(handle(1))).isTopLevel());

    // The title is changed in a name that otherwise still fits, which shows that a different title
    // alone doesn't stop the match.
    WindowName otherTitle = screen.nameOf(*screen.find(handle(3)));
    otherTitle.title = "DUVE - Fiber0002";
    EXPECT_EQ(screen.named(otherTitle), screen.find(handle(3))) << "a frame whose title changed is the frame still";
    WindowName gone = screen.nameOf(*screen.find(handle(22)));
    // The question holds a single button of this class and id, at rank 0, so rank 1 asks for a
    // second one that isn't there.
    gone.rank = 1;
    EXPECT_EQ(screen.named(gone), nullptr);
    EXPECT_EQ(ScreenWindows(frame(false), m_screen).named(screen.nameOf(*screen.find(handle(22)))), nullptr)
        << "the question is not shown any more";
}

// Each call of the lambda stands for one run of the program: the same two windows, with only the
// graph's class name differing.
TEST(ScreenWindowsNames, LeaveOutTheAddressesInTheFrameworksClassNames)
{
    const RECT screen{0, 0, 800, 600};
    auto windows = [](std::u16string graphClass) {
        return std::vector<WindowFacts>{window(1, 0, u"AfxFrameOrView", u"DUVE", {0, 0, 800, 600}),
            window(2, 1, std::move(graphClass), u"Graph", {0, 40, 680, 300}, 59648)};
    };
    const ScreenWindows thisRun(windows(u"Afx:4107:0:140347345201760"), screen);
    const WindowName name = thisRun.nameOf(*thisRun.find(handle(2)));
    // The last part of the class name becomes an asterisk and the parts before it stay. The next
    // run, with another number at the end, thus gives the same name, while 4099 in place of 4107
    // gives a different one.
    EXPECT_EQ(name.className, "Afx:4107:0:*");
    const ScreenWindows nextRun(windows(u"Afx:4107:0:139912004352512"), screen);
    EXPECT_EQ(nextRun.named(name), nextRun.find(handle(2)));
    const ScreenWindows otherStyle(windows(u"Afx:4099:0:139912004352512"), screen);
    EXPECT_EQ(otherStyle.named(name), nullptr) << "the style is part of the name";
}

} // namespace
