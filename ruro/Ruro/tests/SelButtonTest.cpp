// The selection knob: where its positions lie, how clicks, drags, Space and the wheel turn it,
// what its setters accept, and the message each change sends to the parent.

#include "ruro/Ruro/CSelButton.h"
#include "ruro/Ruro/tests/ControlTestSupport.h"

#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using ruro::testing::NoticeLog;

constexpr int kId = 31;

// A 200 x 200 knob: its centre at (100, 100), the knob about 42 pixels across each way.
class SelButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create());
        ASSERT_TRUE(m_knob.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &m_parent, kId));
        ASSERT_TRUE(m_knob.SetItemData(m_items.data(), 4, 0));
        m_knob.UpdateWindow();
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    void down(int x, int y) { m_knob.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void move(int x, int y) { m_knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
    void up(int x, int y) { m_knob.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    void click(int x, int y)
    {
        down(x, y);
        up(x, y);
    }
    void wheel(short delta) { m_knob.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0); }
    std::vector<UINT> reportedSelections() const
    {
        std::vector<UINT> selections;
        for (const auto& notice : m_parent.notices) {
            EXPECT_EQ(notice.wParam, static_cast<WPARAM>(kId));
            selections.push_back(static_cast<UINT>(notice.lParam));
        }
        return selections;
    }
    CPoint labelCentre(int index) const { return CRect(m_items[static_cast<std::size_t>(index)].rcHit).CenterPoint(); }

    std::array<structSelButtonItem, 4> m_items{{{"0", 1, {}}, {"1", 1, {}}, {"2", 1, {}}, {"3", 1, {}}}};
    NoticeLog m_parent{{CSelButton::kSelectionChanged}};
    CSelButton m_knob;
};

TEST_F(SelButtonTest, PositionZeroIsAtTheTopAndTheOthersFollowClockwise)
{
    CPoint top = labelCentre(0);
    CPoint right = labelCentre(1);
    CPoint bottom = labelCentre(2);
    CPoint left = labelCentre(3);
    EXPECT_NEAR(top.x, 100, 2);
    EXPECT_LT(top.y, 60);
    EXPECT_GT(right.x, 140);
    EXPECT_NEAR(right.y, 100, 2);
    EXPECT_GT(bottom.y, 140);
    EXPECT_LT(left.x, 60);
}

TEST_F(SelButtonTest, AngleZeroPutsPositionZeroAtTheRight)
{
    m_knob.ChangeAngleSelection(0);
    m_knob.UpdateWindow();
    EXPECT_GT(labelCentre(0).x, 140);
    EXPECT_NEAR(labelCentre(0).y, 100, 2);
}

TEST_F(SelButtonTest, ClickOffTheKnobSelectsThePositionInThatDirection)
{
    struct Case {
        POINT at;
        UINT selection;
        const char* why;
    };
    const Case cases[] = {
        {{190, 100}, 1, "right"},
        {{100, 195}, 2, "bottom"},
        {{5, 100}, 3, "left"},
        {{180, 60}, 1, "up and right, nearer the right"},
        {{100, 5}, 0, "top"},
    };
    for (const auto& c : cases) {
        m_parent.notices.clear();
        UINT before = m_knob.GetSelection();
        click(c.at.x, c.at.y);
        EXPECT_EQ(m_knob.GetSelection(), c.selection) << c.why;
        EXPECT_EQ(m_parent.notices.size(), before == c.selection ? 0u : 1u) << c.why;
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << c.why << ": no tracking after a click off the knob";
    }
}

TEST_F(SelButtonTest, ClickOnTheKnobStepsToTheNextEnabledPosition)
{
    m_knob.ChangeItemState(1, FALSE);
    click(100, 100);
    EXPECT_EQ(m_knob.GetSelection(), 2u) << "the disabled position is skipped";
    click(100, 100);
    EXPECT_EQ(m_knob.GetSelection(), 3u);
    click(100, 100);
    EXPECT_EQ(m_knob.GetSelection(), 0u) << "wraps after the last";
    EXPECT_EQ(reportedSelections(), (std::vector<UINT>{2, 3, 0}));
}

TEST_F(SelButtonTest, ClickOnTheKnobDoesNothingWhenTurningOverTheCentre)
{
    m_knob.SetMoveOnCenter(TRUE);
    click(100, 100);
    EXPECT_EQ(m_knob.GetSelection(), 0u);
    EXPECT_TRUE(m_parent.notices.empty());
}

TEST_F(SelButtonTest, DraggingTurnsSkipsDisabledPositionsAndReportsEachChangeOnce)
{
    m_knob.ChangeItemState(2, FALSE);
    down(100, 100);
    EXPECT_EQ(CWnd::GetCapture(), &m_knob);
    move(190, 100);
    move(192, 101);
    move(100, 195);
    move(5, 100);
    up(5, 100);
    EXPECT_EQ(m_knob.GetSelection(), 3u);
    EXPECT_EQ(reportedSelections(), (std::vector<UINT>{1, 3})) << "the same place twice and the disabled bottom send nothing";
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(SelButtonTest, SpaceStepsLikeAClickOnTheKnob)
{
    m_knob.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(m_knob.GetSelection(), 1u);
    EXPECT_EQ(reportedSelections(), (std::vector<UINT>{1}));
}

TEST_F(SelButtonTest, WheelMovesOneEnabledPositionAndWrapsUnlessBounded)
{
    struct Case {
        UINT start;
        short delta;
        bool bounded;
        int disabled;
        UINT expected;
        const char* why;
    };
    const Case cases[] = {
        {3, -120, false, -1, 0, "towards the user past the last wraps to the first"},
        {3, -120, true, -1, 3, "bounded: stays at the last"},
        {0, 120, false, -1, 3, "away from the user past the first wraps to the last"},
        {0, 120, true, -1, 0, "bounded: stays at the first"},
        {1, -120, false, 2, 3, "a disabled position is skipped"},
        {2, 120, false, -1, 1, "away from the user: the lower index"},
    };
    for (const auto& c : cases) {
        for (UINT i = 0; i < 4; ++i)
            m_knob.ChangeItemState(i, static_cast<int>(i) != c.disabled);
        ASSERT_TRUE(m_knob.SetSelection(c.start));
        m_knob.EnableMWRespectBounds(c.bounded);
        m_parent.notices.clear();
        wheel(c.delta);
        EXPECT_EQ(m_knob.GetSelection(), c.expected) << c.why;
        EXPECT_EQ(m_parent.notices.size(), c.start == c.expected ? 0u : 1u) << c.why;
    }
}

TEST_F(SelButtonTest, WheelWithEveryOtherPositionDisabledChangesNothing)
{
    for (UINT i = 1; i < 4; ++i)
        m_knob.ChangeItemState(i, FALSE);
    wheel(120);
    wheel(-120);
    EXPECT_EQ(m_knob.GetSelection(), 0u);
    EXPECT_TRUE(m_parent.notices.empty());
}

TEST_F(SelButtonTest, SettersRefuseWhatTheyCannotShow)
{
    EXPECT_FALSE(m_knob.SetSelection(4)) << "past the last position";
    m_knob.ChangeItemState(2, FALSE);
    EXPECT_FALSE(m_knob.SetSelection(2)) << "a disabled position";
    EXPECT_TRUE(m_knob.SetSelection(3));
    EXPECT_FALSE(m_knob.ChangeItemState(4, TRUE));
    EXPECT_FALSE(m_knob.SetItemData(nullptr, 4, 0));
    EXPECT_FALSE(m_knob.SetItemData(m_items.data(), 0, 0)) << "no positions at all";
    EXPECT_FALSE(m_knob.SetItemData(m_items.data(), 4, 4)) << "a selection past the positions";
    EXPECT_EQ(m_knob.GetSelection(), 3u);
    EXPECT_TRUE(m_parent.notices.empty()) << "changes made by the program are not reported";
}

TEST_F(SelButtonTest, DisablingTheSelectedPositionLeavesItSelected)
{
    ASSERT_TRUE(m_knob.SetSelection(2));
    EXPECT_TRUE(m_knob.ChangeItemState(2, FALSE));
    EXPECT_EQ(m_knob.GetSelection(), 2u);
    EXPECT_FALSE(m_knob.GetItemState(2));
}

TEST_F(SelButtonTest, NextEnabledSearchEndsWhenNothingElseIsEnabled)
{
    for (UINT i = 0; i < 4; ++i)
        m_knob.ChangeItemState(i, FALSE);
    EXPECT_EQ(m_knob.FindNextEnabledItem(), 0);
    m_knob.ChangeItemState(2, TRUE);
    EXPECT_EQ(m_knob.FindNextEnabledItem(), 2);
}

TEST_F(SelButtonTest, PostedNotificationArrivesOnlyThroughTheQueue)
{
    m_knob.SetPostNotification(TRUE);
    click(190, 100);
    EXPECT_TRUE(m_parent.notices.empty());
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
    EXPECT_EQ(reportedSelections(), (std::vector<UINT>{1}));
}

TEST(SelButtonAttributes, BlockIsCopiedInAndOutWhole)
{
    CSelButton knob;
    structSelButtonAttrib attrib;
    knob.GetAttrib(&attrib);
    EXPECT_EQ(attrib.nKnobRadius, 850u);
    EXPECT_EQ(attrib.rgbMark, RGB(192, 192, 192));
    attrib.nKnobRadius = 600;
    attrib.nCrossSize = 5;
    knob.ChangeAttrib(&attrib);
    knob.ChangeAttrib(nullptr);
    structSelButtonAttrib back;
    knob.GetAttrib(&back);
    EXPECT_EQ(back.nKnobRadius, 600u);
    EXPECT_EQ(back.nCrossSize, 5u);
    EXPECT_EQ(knob.GetSelection(), 0u);
    EXPECT_EQ(knob.GetMarkSize(), 120);
}

} // namespace
