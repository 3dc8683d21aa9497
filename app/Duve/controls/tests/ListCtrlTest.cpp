// The pages' list as a user and a page use it: rows tapped and chosen by the page, one selected
// row in a single-selection list, the focus state only with the keyboard focus, and columns that
// keep their widths when a finger drags a divider.

#include "app/Duve/controls/CXListCtrl.h"
#include "app/Duve/results/tests/RecordingParent.h"

#include "platform/framework/CRect.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace input = duve::testing;

class ListCtrl : public ::testing::Test {
protected:
    void make(DWORD extraStyle)
    {
        ASSERT_TRUE(m_parent.create());
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | extraStyle, CRect(10, 10, 310, 210), &m_parent, 7));
        m_list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
        m_list.InsertColumn(1, "Value", LVCFMT_LEFT, 100);
        for (const char* row : {"first", "second", "third", "fourth"})
            m_list.InsertItem(m_list.GetItemCount(), row);
    }
    std::vector<int> selectedRows() const
    {
        std::vector<int> rows;
        for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
            rows.push_back(row);
        return rows;
    }
    bool focused(int row) const { return (m_list.GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) != 0; }
    POINT middleOf(int row) const
    {
        CRect cell;
        m_list.GetItemRect(row, &cell, LVIR_BOUNDS);
        return POINT{cell.left + 20, (cell.top + cell.bottom) / 2};
    }

    results_test::RecordingParent m_parent{{}};
    CXListCtrl m_list;
};

TEST_F(ListCtrl, NothingSelectedGivesMinusOne)
{
    make(LVS_SINGLESEL);
    EXPECT_EQ(m_list.GetCurSel(), -1);
}

struct SelectionCase {
    const char* name;
    DWORD style;
    std::vector<int> afterTapAndChoice;
};

class ListSelection : public ListCtrl, public ::testing::WithParamInterface<SelectionCase> { };

// A row tapped by the user, then another chosen by the page.
TEST_P(ListSelection, ThePagesChoiceAfterATap)
{
    make(GetParam().style);
    input::tap(m_list.m_hWnd, middleOf(1));
    input::pumpQueued();
    ASSERT_EQ(m_list.GetCurSel(), 1);
    EXPECT_TRUE(m_list.SetCurSel(3));
    EXPECT_EQ(selectedRows(), GetParam().afterTapAndChoice);
}

INSTANTIATE_TEST_SUITE_P(Styles, ListSelection,
    ::testing::Values(SelectionCase{"SingleSelection", LVS_SINGLESEL, {3}},
        SelectionCase{"MultipleSelection", 0, {1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListCtrl, TheChosenRowTakesTheFocusStateOnlyWithTheKeyboardFocus)
{
    make(LVS_SINGLESEL);
    ::SetFocus(m_parent.m_hWnd);
    m_list.SetCurSel(2);
    EXPECT_FALSE(focused(2));
    m_list.SetFocus();
    m_list.SetCurSel(0);
    EXPECT_TRUE(focused(0));
    EXPECT_FALSE(focused(2)) << "the former row gives up its focus state too";
}

TEST_F(ListCtrl, DraggingAColumnDividerKeepsTheWidths)
{
    make(LVS_SINGLESEL);
    // The divider between the two columns, in the header row.
    input::drag(m_list.m_hWnd, POINT{122, 8}, POINT{200, 8});
    input::pumpQueued();
    EXPECT_EQ(m_list.GetColumnWidth(0), 120);
    EXPECT_EQ(m_list.GetColumnWidth(1), 100);
}

} // namespace
