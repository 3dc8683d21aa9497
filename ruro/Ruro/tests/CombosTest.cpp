// Combo boxes: the dropped list's height kept in proportion to the parent and to the items, and
// the numeric combo whose settings and validation live in its numeric edit part.

#include "ruro/Ruro/CNumericCombo.h"
#include "ruro/Ruro/tests/ControlTestSupport.h"

#include "platform/framework/CRect.h"

#include <gtest/gtest.h>

namespace {

using ruro::testing::NoticeLog;

class ResizeableComboTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(400, 300));
        // Dropped, the list reaches 150 pixels: half the parent's height.
        ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 200, 160), &m_parent, 4));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // The combo box with its list dropped: the box stays one field high, the height it is given
    // being its list's.
    int droppedHeight()
    {
        m_combo.SendMessage(CB_SHOWDROPDOWN, TRUE);
        CRect rect;
        m_combo.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect));
        CRect field;
        m_combo.GetWindowRect(&field);
        EXPECT_EQ(field.Height(), editHeight() + 2 * 2 + 2) << "the field alone";
        m_combo.SendMessage(CB_SHOWDROPDOWN, FALSE);
        return rect.Height();
    }
    int itemHeight() { return static_cast<int>(m_combo.SendMessage(CB_GETITEMHEIGHT, 0)); }
    int editHeight() { return static_cast<int>(m_combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1))); }

    NoticeLog m_parent{{}};
    CResizeableCombo m_combo;
};

TEST_F(ResizeableComboTest, RatioIsTakenFromTheDroppedHeightAndTheParent)
{
    CRect parent;
    m_parent.GetWindowRect(&parent);
    EXPECT_NEAR(m_combo.GetDropRatio(), 150.0 / parent.Height(), 0.01);
}

TEST_F(ResizeableComboTest, DroppedListFitsItsItemsUpToTheProportionalLimit)
{
    EXPECT_EQ(droppedHeight(), editHeight() + itemHeight() + 8) << "an empty list shows room for one item";
    for (const char* item : {"1310 nm", "1550 nm", "1625 nm"})
        m_combo.AddString(item);
    EXPECT_EQ(droppedHeight(), editHeight() + 3 * itemHeight() + 8);
    for (int i = 0; i < 40; ++i)
        m_combo.AddString("more");
    CRect parent;
    m_parent.GetWindowRect(&parent);
    EXPECT_EQ(droppedHeight(), static_cast<int>(parent.Height() * m_combo.GetDropRatio())) << "never past the limit";
    CRect placed;
    m_combo.GetWindowRect(&placed);
    m_parent.ScreenToClient(&placed);
    EXPECT_EQ(placed.TopLeft(), CPoint(10, 10)) << "the combo stays in place";
}

TEST(NumericCombo, SettingsAndValidationLiveInTheNumericEditPart)
{
    CValidateNumericCombo combo;
    combo.SetFormat(CNumericEdit::Decimal);
    combo.SetMaxDecimal(2);
    combo.SetMinValue(1.5);
    combo.SetMaxValue(10);
    combo.SetPeriodFormat(CNumericEdit::kPeriodComma);
    EXPECT_EQ(combo.field().GetFormat(), static_cast<UINT>(CNumericEdit::Decimal));
    EXPECT_EQ(combo.GetMaxDecimal(), 2);
    EXPECT_EQ(combo.GetPeriodFormat(), static_cast<UINT>(CNumericEdit::kPeriodComma));
    CString minimum;
    combo.GetMinValue(minimum);
    EXPECT_FALSE(minimum.IsEmpty());
    CString tooHigh("12,00");
    EXPECT_FALSE(combo.IsValidValue(tooHigh, FALSE));
    CString inside("2,50");
    EXPECT_TRUE(combo.IsValidValue(inside, FALSE));
    combo.SetDateFormat(3);
    EXPECT_EQ(combo.GetDateFormatA(), 3u);
}

} // namespace
