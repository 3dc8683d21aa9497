// The arrow button: its drawing by direction and press, its commands at the press and while
// held with a shrinking delay, its release message; the icon with caption reports a click.

#include "ruro/Ruro/CIconText.h"
#include "ruro/Ruro/CTriangleButton.h"
#include "ruro/Ruro/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ruro::testing::Canvas;
using ruro::testing::NoticeLog;

// Three distinct colours let one pixel tell background, released and pressed arrow apart.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kUp = RGB(255, 0, 0);
constexpr COLORREF kDown = RGB(0, 0, 255);

TEST(TriangleButtonDrawing, ArrowPointsItsWayAndTakesThePressedColour)
{
    struct Case {
        int direction;
        bool pressed;
        // The inside point lies in the wide part of the arrow and the outside point in a corner
        // beside its tip, so an arrow drawn the opposite way is caught.
        POINT inside;
        POINT outside;
        const char* why;
    };
    // A 40 x 40 button: the arrow lies in (2, 2, 38, 38).
    const Case cases[] = {
        {CTriangleButton::Up, false, {20, 32}, {5, 6}, "up: wide at the bottom"},
        {CTriangleButton::Down, false, {20, 8}, {5, 34}, "down: wide at the top"},
        {CTriangleButton::Left, false, {32, 20}, {6, 5}, "left: wide at the right"},
        {CTriangleButton::Right, true, {8, 20}, {34, 5}, "right, pressed"},
        {7, false, {8, 20}, {34, 5}, "a direction past the four is drawn as right"},
    };
    for (const auto& c : cases) {
        // A fresh button and canvas for each case keep earlier drawing out of the pixels.
        CTriangleButton button;
        button.ChangeDirection(c.direction);
        button.ChangeBkColor(kWhite);
        button.ChangeColorUp(kUp);
        button.ChangeColorDown(kDown);
        Canvas canvas(40, 40);
        // The button has no window here: DrawItem gets a hand-filled structure whose device
        // context is the canvas.
        DRAWITEMSTRUCT item{};
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = c.pressed ? ODS_SELECTED : 0;
        item.hDC = canvas.dc()->GetSafeHdc();
        item.rcItem = {0, 0, 40, 40};
        button.DrawItem(&item);
        EXPECT_EQ(canvas.pixel(c.inside.x, c.inside.y), c.pressed ? kDown : kUp) << c.why;
        EXPECT_EQ(canvas.pixel(c.outside.x, c.outside.y), kWhite) << c.why;
    }
}

TEST(TriangleButtonDirection, OnlyTheFourDirectionsAreKept)
{
    CTriangleButton button;
    // The expected values are held within 0 to 3: -1 gives 0 and 4 gives 3.
    for (auto [given, kept] : {std::pair{-1, 0}, {0, 0}, {3, 3}, {4, 3}}) {
        button.ChangeDirection(given);
        EXPECT_EQ(button.GetDirection(), kept) << given;
    }
}

// Puts a button with id 77 into a parent that logs commands and release messages. Presses,
// releases and timer ticks are sent directly, so no test waits for a real delay.
class TriangleButtonRepeatTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create());
        CRect rect(10, 10, 50, 50);
        ASSERT_TRUE(m_button.Create(CTriangleButton::Up, rect, &m_parent, 77));
    }
    // Destroying the parent takes the button's window along before the member objects are
    // destroyed.
    void TearDown() override { m_parent.DestroyWindow(); }

    void press() { m_button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20)); }
    void release() { m_button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 20)); }
    void tick() { m_button.SendMessage(WM_TIMER, CTriangleButton::kRepeatTimer, 0); }
    int commands() const
    {
        int count = 0;
        for (const auto& notice : m_parent.notices)
            count += notice.message == WM_COMMAND;
        return count;
    }

    NoticeLog m_parent{{WM_COMMAND, CTriangleButton::kReleased}};
    CTriangleButton m_button;
};

// Each tick stands for one expired delay. In the second case 400 falls by 100 to 300, 200 and 100;
// the next step would reach 0 and is held at the minimum of 50.
TEST_F(TriangleButtonRepeatTest, HeldButtonRepeatsWithAShrinkingDelay)
{
    struct Case {
        UINT first;
        UINT minimum;
        UINT step;
        std::vector<UINT> delays;
        const char* why;
    };
    const Case cases[] = {
        {500, 100, 0, {100, 100, 100}, "no step: the minimum after the first delay"},
        {400, 50, 100, {300, 200, 100, 50, 50}, "shrinks by the step down to the minimum"},
        {30, 100, 10, {100, 100}, "a first delay below the minimum goes to the minimum, never below"},
    };
    for (const auto& c : cases) {
        // The cases share one parent, so the log must start empty for the counts to hold.
        m_parent.notices.clear();
        m_button.EnableRepeat(c.first, c.minimum, c.step);
        press();
        EXPECT_EQ(commands(), 1) << c.why << ": one command at the press";
        EXPECT_TRUE(m_button.IsInRepeatMode());
        EXPECT_EQ(m_button.GetCurrentDelay(), c.first);
        for (std::size_t i = 0; i < c.delays.size(); ++i) {
            tick();
            EXPECT_EQ(m_button.GetCurrentDelay(), c.delays[i]) << c.why << ", repeat " << i + 1;
        }
        // One command from the press and one from each tick, counted before the release.
        EXPECT_EQ(commands(), static_cast<int>(1 + c.delays.size())) << c.why;
        release();
        EXPECT_EQ(m_button.GetCurrentDelay(), c.first) << c.why << ": the next press starts again";
    }
}

// The release message must come last and carry the button's id and window handle.
TEST_F(TriangleButtonRepeatTest, ReleaseIsReportedAfterTheLastCommand)
{
    m_button.EnableRepeat(500, 100, 0);
    press();
    tick();
    release();
    ASSERT_FALSE(m_parent.notices.empty());
    const auto& last = m_parent.notices.back();
    EXPECT_EQ(last.message, CTriangleButton::kReleased);
    EXPECT_EQ(last.wParam, 77u);
    EXPECT_EQ(last.lParam, reinterpret_cast<LPARAM>(m_button.GetSafeHwnd()));
    EXPECT_EQ(m_parent.notices.front().message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(m_parent.notices.front().wParam, 77u);
    EXPECT_FALSE(m_button.IsInRepeatMode());
    // A late tick must add nothing: the two commands are the press and the single tick before the
    // release.
    tick();
    EXPECT_EQ(commands(), 2) << "no repeat after the release";
}

// The tick must be ignored because EnableRepeat was not called, and the release must not add a
// command either.
TEST_F(TriangleButtonRepeatTest, WithoutRepeatAPressGivesOneCommand)
{
    press();
    tick();
    release();
    EXPECT_EQ(commands(), 1);
    EXPECT_FALSE(m_button.IsInRepeatMode());
}

TEST(IconText, ClickTellsTheParentAndColoursSwapBack)
{
    NoticeLog parent({CIconText::kClicked});
    ASSERT_TRUE(parent.create());
    CIconText icon(nullptr, "Trace", 32);
    ASSERT_TRUE(icon.Create(&parent, CRect(0, 0, 80, 80), 12, WS_VISIBLE));
    icon.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The notice is there after the press alone; no button-up message is sent.
    ASSERT_EQ(parent.notices.size(), 1u);
    EXPECT_EQ(parent.notices[0].wParam, 12u);
    EXPECT_EQ(parent.notices[0].lParam, 0);
    // Each change returns the colour it replaces, here the initial white and, below, the initial
    // black.
    EXPECT_EQ(icon.ChangeBkColor(RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(icon.ChangeTextColor(RGB(4, 5, 6)), RGB(0, 0, 0));
    CString caption;
    EXPECT_TRUE(icon.GetIconText(caption));
    EXPECT_EQ(caption.str(), "Trace");
    parent.DestroyWindow();
}

} // namespace
