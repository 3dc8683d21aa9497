// The custom static's font fitted to its size and its alignment choices; the window slider's
// window placed inside the limits, scrolled while a key is held, and its timer's lifetime.

#include "ruro/Ruro/CAdvSliderCtrl.h"
#include "ruro/Ruro/CCustomStatic.h"
#include "ruro/Ruro/tests/ControlTestSupport.h"

#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

using ruro::testing::NoticeLog;

class CustomStaticTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create());
        ASSERT_TRUE(m_static.Create("Label", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &m_parent, 5));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    LOGFONTW madeFont() const
    {
        LOGFONTW font{};
        ::GetObjectW(m_static.font().GetSafeHandle(), sizeof font, &font);
        return font;
    }

    NoticeLog m_parent{{}};
    CCustomStatic m_static;
};

TEST_F(CustomStaticTest, FontFillsTheHeightAndTheAskedCharactersAcrossTheWidth)
{
    m_static.SetNbCaracter(10);
    m_static.SetWeight(700);
    m_static.SetFontName("Arial");
    LOGFONTW font = madeFont();
    EXPECT_EQ(font.lfHeight, 30);
    EXPECT_EQ(font.lfWidth, 20);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(reinterpret_cast<HFONT>(m_static.SendMessage(WM_GETFONT)), m_static.font().GetSafeHandle());
}

TEST_F(CustomStaticTest, WithoutCharacterCountTheFontKeepsItsOwnWidthAndFollowsResizing)
{
    m_static.SetFontName("Arial");
    EXPECT_EQ(madeFont().lfWidth, 0);
    m_static.MoveWindow(0, 0, 200, 44);
    EXPECT_EQ(madeFont().lfHeight, 44);
}

TEST_F(CustomStaticTest, EmptyFaceNameMakesNoFont)
{
    m_static.SetNbCaracter(10);
    m_static.MoveWindow(0, 0, 200, 44);
    EXPECT_EQ(m_static.font().GetSafeHandle(), nullptr);
}

TEST_F(CustomStaticTest, OnlyTheFourAlignmentsAreKept)
{
    for (auto [given, kept] : {std::pair{2u, 2u}, {5u, 2u}, {0u, 2u}, {4u, 4u}}) {
        m_static.SetVerticalAlign(given);
        EXPECT_EQ(m_static.GetVerticalAlign(), kept) << given;
    }
}

class AdvSliderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create());
        ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE | TBS_VERT, CRect(0, 0, 40, 200), &m_parent, 9));
        m_slider.SetLimitMin(0);
        m_slider.SetLimitMax(1000);
        m_slider.SetRange(100u);
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    std::pair<int, int> window() const { return {m_slider.GetRangeMin(), m_slider.GetRangeMax()}; }
    void tick() { m_slider.SendMessage(WM_TIMER, CAdvSliderCtrl::kScrollTimer, 0); }

    NoticeLog m_parent{{WM_COMMAND}};
    CAdvSliderCtrl m_slider;
};

TEST_F(AdvSliderTest, WindowIsPlacedAroundThePositionInsideTheLimits)
{
    struct Case {
        int position;
        std::pair<int, int> window;
        const char* why;
    };
    const Case cases[] = {
        {500, {450, 550}, "centred"},
        {20, {0, 100}, "moved up at the lower limit"},
        {990, {900, 1000}, "moved down at the upper limit"},
    };
    for (const auto& c : cases) {
        m_slider.SetPosEx(c.position);
        EXPECT_EQ(window(), c.window) << c.why;
        EXPECT_EQ(m_slider.GetPos(), c.position) << c.why;
    }
    m_slider.SetPosEx(1001);
    EXPECT_EQ(m_slider.GetPos(), 990) << "a position past the limits is ignored";
}

TEST_F(AdvSliderTest, FractionalSpanIsAShareOfTheScale)
{
    m_slider.SetRange(0.5);
    EXPECT_EQ(m_slider.GetRange(), 500u);
}

TEST_F(AdvSliderTest, HeldAtTheTopEndTheWindowRisesUntilTheUpperLimit)
{
    m_slider.SetPosEx(800);
    m_slider.SetPos(850);
    ASSERT_EQ(window(), (std::pair{750, 850}));
    tick();
    EXPECT_EQ(window(), (std::pair{760, 860}));
    EXPECT_EQ(m_slider.GetPos(), 860);
    for (int i = 0; i < 20; ++i)
        tick();
    EXPECT_EQ(window(), (std::pair{900, 1000}));
    EXPECT_EQ(m_slider.GetPos(), 1000);
}

TEST_F(AdvSliderTest, InsideTheWindowNothingScrolls)
{
    m_slider.SetPosEx(500);
    tick();
    EXPECT_EQ(window(), (std::pair{450, 550}));
    EXPECT_EQ(m_slider.GetPos(), 500);
}

TEST_F(AdvSliderTest, TimerRunsWhileAKeyOrTheMouseIsHeld)
{
    m_slider.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_TRUE(m_slider.IsTimerRunning());
    m_slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 100));
    m_slider.SendMessage(WM_KEYUP, VK_UP, 0);
    EXPECT_TRUE(m_slider.IsTimerRunning()) << "the mouse is still held";
    m_slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 100));
    EXPECT_FALSE(m_slider.IsTimerRunning());
    m_slider.SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_FALSE(m_slider.IsTimerRunning()) << "other keys hold nothing";
}

TEST_F(AdvSliderTest, FocusChangeStopsTheTimerAndForgetsHeldKeys)
{
    m_slider.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    m_slider.SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(m_slider.IsTimerRunning());
    m_slider.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_TRUE(m_slider.IsTimerRunning()) << "the key counts as newly pressed";
}

TEST_F(AdvSliderTest, EachPressIsPostedToTheParent)
{
    m_slider.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    m_slider.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    m_slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 100));
    m_slider.SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(m_parent.notices.empty()) << "posted, not sent";
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
    ASSERT_EQ(m_parent.notices.size(), 3u);
    EXPECT_EQ(m_parent.notices[0].wParam, 9u);
    EXPECT_EQ(m_parent.notices[0].lParam, reinterpret_cast<LPARAM>(m_slider.GetSafeHwnd()));
}

} // namespace
