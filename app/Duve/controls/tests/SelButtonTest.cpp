// The rotary selector turned as a user turns it: taps on the knob, a drag, Space and the wheel,
// each change told to the parent; and the positions where none or some are enabled.

#include "app/Duve/controls/CXSelButton.h"
#include "app/Duve/results/tests/RecordingParent.h"

#include "platform/framework/CRect.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

#include <array>

namespace {

namespace input = duve::testing;
using results_test::RecordingParent;

// The control's dialog id, which the parent gets back as wParam of WM_NOTIFY.
constexpr UINT kId = 41;

class SelButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create());
        ASSERT_TRUE(m_knob.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 210, 190), &m_parent, kId));
    }
    void TearDown() override
    {
        // The knob is destroyed before its parent, because destroying a parent window takes its
        // child windows with it.
        m_knob.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Fills the table with count enabled positions, at most the four that m_items and m_texts have
    // room for, then disables the listed ones and selects position 0. Every call rewrites the
    // entries it uses, so a position disabled earlier is enabled again unless it is listed anew.
    void items(int count, std::initializer_list<int> disabled = {})
    {
        for (int i = 0; i < count; ++i)
            m_items[static_cast<std::size_t>(i)] = { m_texts[static_cast<std::size_t>(i)], 1, {} };
        for (int i : disabled)
            m_items[static_cast<std::size_t>(i)].enabled = 0;
        ASSERT_TRUE(m_knob.SetItems(m_items.data(), count, 0));
        // Messages still queued from the set-up are delivered before the record is cleared, so
        // notes() counts just what the test does afterwards.
        input::pumpQueued();
        m_parent.sent.clear();
    }
    HWND knob() const { return m_knob.GetSafeHwnd(); }
    POINT centre() const { return m_knob.Centre(); }
    std::size_t notes() const { return m_parent.sent.size(); }

    RecordingParent m_parent { { WM_NOTIFY } };
    CXSelButton m_knob;
    std::array<const char*, 4> m_texts { "1310", "1550", "1625", "1650" };
    std::array<XSelButtonItem, 4> m_items {};
};

TEST_F(SelButton, FourPositionsLieTopRightBottomLeft)
{
    items(4);
    const CPoint c = centre();
    // Position 0 lies at the control's start angle of 4.712 radians, or 270 degrees, which is up
    // where y grows downwards. Four positions are 90 degrees apart, so the next ones follow
    // clockwise, 60 pixels from the centre across and 50 up or down.
    EXPECT_EQ(m_knob.LabelCentre(0), CPoint(c.x, c.y - 50));
    EXPECT_EQ(m_knob.LabelCentre(1), CPoint(c.x + 60, c.y));
    EXPECT_EQ(m_knob.LabelCentre(2), CPoint(c.x, c.y + 50));
    EXPECT_EQ(m_knob.LabelCentre(3), CPoint(c.x - 60, c.y));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_knob.ItemAt(m_knob.LabelCentre(i)), i);
}

TEST_F(SelButton, TapsOnTheKnobSkipADisabledPosition)
{
    items(3, { 1 });
    input::tap(knob(), centre());
    input::pumpQueued();
    // Position 1 is disabled, so the first tap goes from 0 to 2 and the second wraps from 2 to 0,
    // with one note for each.
    EXPECT_EQ(m_knob.GetSelection(), 2);
    input::tap(knob(), centre());
    input::pumpQueued();
    EXPECT_EQ(m_knob.GetSelection(), 0);
    ASSERT_EQ(notes(), 2u);
    EXPECT_EQ(m_parent.sent[0].wParam, kId);
}

TEST_F(SelButton, DraggingToADisabledLabelLeavesThePointer)
{
    items(4, { 2 });
    input::drag(knob(), centre(), m_knob.LabelCentre(2));
    input::pumpQueued();
    // The release must not count as a tap either: a step from 0 would have ended on position 1.
    EXPECT_EQ(m_knob.GetSelection(), 0);
    input::drag(knob(), centre(), m_knob.LabelCentre(1));
    input::pumpQueued();
    EXPECT_EQ(m_knob.GetSelection(), 1);
    EXPECT_EQ(notes(), 1u) << "the drag alone changed it; its release adds no step";
}

TEST_F(SelButton, SpaceAndTheWheelStep)
{
    items(4);
    // The keys go to the focused window of the active one.
    ::SetForegroundWindow(m_parent.GetSafeHwnd());
    m_knob.SetFocus();
    input::pumpQueued();
    input::pressKey(VK_SPACE);
    input::pumpQueued();
    EXPECT_EQ(m_knob.GetSelection(), 1);
    input::wheel(knob(), centre(), true);
    input::pumpQueued();
    EXPECT_EQ(m_knob.GetSelection(), 2) << "a notch towards the user steps forward";
    input::wheel(knob(), centre(), false);
    input::wheel(knob(), centre(), false);
    input::wheel(knob(), centre(), false);
    // Three notches back from 2 pass 1 and 0 and end on 3. With the Space step and the forward
    // notch that makes five changes, hence five notes.
    input::pumpQueued();
    EXPECT_EQ(m_knob.GetSelection(), 3) << "wheel up from the first position wraps to the last";
    EXPECT_EQ(notes(), 5u);
}

TEST_F(SelButton, DisablingTheSelectedPositionMovesOnWithoutANote)
{
    items(4);
    m_knob.EnableItem(0, false);
    // The selection moves to the next enabled position. The change comes from the program, not the
    // user, so the parent hears nothing.
    EXPECT_EQ(m_knob.GetSelection(), 1);
    EXPECT_FALSE(m_knob.SetSelection(0));
    EXPECT_FALSE(m_knob.SetSelection(7));
    input::pumpQueued();
    EXPECT_EQ(notes(), 0u);
}

// With no position enabled nothing is found and nothing turns, and an index outside the table
// never becomes the selection.
TEST_F(SelButton, NoEnabledPositionAndIndexesOutOfRange)
{
    // SetItems accepts selection 0 although that position is disabled, and the inputs below must
    // leave it there.
    items(3, { 0, 1, 2 });
    EXPECT_EQ(m_knob.NextEnabledItem(), -1);
    // The keys go to the focused window of the active one.
    ::SetForegroundWindow(m_parent.GetSafeHwnd());
    m_knob.SetFocus();
    input::pumpQueued();
    input::tap(knob(), centre());
    input::pressKey(VK_SPACE);
    input::wheel(knob(), centre(), true);
    input::pumpQueued();
    EXPECT_EQ(m_knob.GetSelection(), 0);
    EXPECT_EQ(notes(), 0u);
    struct Case {
        int selection;
        int expected;
    };
    for (const Case c : { Case { 3, 0 }, Case { -1, 0 }, Case { 2, 2 } }) {
        // Enables the three positions again and returns the selection to 0 before the case's own
        // index is tried. Index 3 is one past the end.
        items(3);
        ASSERT_TRUE(m_knob.SetItems(m_items.data(), 3, c.selection));
        EXPECT_EQ(m_knob.GetSelection(), c.expected) << c.selection;
    }
    EXPECT_FALSE(m_knob.SetItems(nullptr, 3, 0));
    EXPECT_FALSE(m_knob.SetLayout(nullptr));
}

} // namespace
