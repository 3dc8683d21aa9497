// Duve's grid: rows counted with the header, column edges from the weights, the selection kept
// across insertions and deletions, and taps, double taps and keys reported to the parent.

#include "app/Duve/results/CXGrid.h"
#include "app/Duve/results/tests/RecordingParent.h"

#include "platform/framework/CRect.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

namespace {

using results_test::RecordingParent;
using results_test::Sent;
namespace input = duve::testing;

// The grid is a child of the recording parent, so the parent window is created first, and
// destroying it in TearDown takes the grid's window along while both C++ objects still exist. The
// grid starts with three columns and one row, the header.
class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create());
        ASSERT_TRUE(m_grid.Create(&m_parent, CRect(0, 0, 300, 333), 3, 1, WS_VISIBLE, 77, TRUE));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Adds data rows below the header: rows(3) brings GetRowCount to 4.
    void rows(int count)
    {
        for (int i = 0; i < count; ++i)
            m_grid.InsertRow(-1);
    }
    // The middle of a grid row, in the list's client coordinates.
    POINT rowPoint(int row) const
    {
        CRect rect;
        // Grid rows count the header as row 0, while the list inside numbers its items from the
        // first data row. Grid row 3 is therefore list item 2.
        m_grid.GetList()->GetItemRect(row - 1, &rect);
        return {rect.left + 20, (rect.top + rect.bottom) / 2};
    }
    HWND list() const { return m_grid.GetList()->GetSafeHwnd(); }

    RecordingParent m_parent{{1532, 1534, 1535, 1536, 1537}};
    CXGrid m_grid;
};

TEST_F(Grid, AGridOfOneRowHasOnlyItsHeaderAndNoSelection)
{
    EXPECT_EQ(m_grid.GetRowCount(), 1);
    EXPECT_EQ(m_grid.GetCurSel(), 0);
    EXPECT_EQ(m_grid.GetColumnCount(), 3);
    EXPECT_NE(m_grid.GetHeaderCell(2), nullptr);
    EXPECT_EQ(m_grid.GetHeaderCell(2)->GetDlgCtrlID(), 2002);
}

TEST_F(Grid, TheFirstRowIsSelectedWithoutTellingTheParent)
{
    rows(1);
    EXPECT_EQ(m_grid.GetCurSel(), 1);
    // Pumping first gives a posted notification the chance to arrive, so an empty record really
    // means that none was sent.
    input::pumpQueued();
    EXPECT_TRUE(m_parent.sent.empty());
}

TEST_F(Grid, InsertingBeforeTheSelectedRowKeepsThatRowSelected)
{
    rows(3);
    m_grid.SetCurSel(2);
    // The 42 tags the selected row: after the insertion at row 1 both the selection and the tag
    // are expected at row 3, which shows that the same row was followed and not just its number.
    m_grid.SetCellData(0, 2, 42);
    m_grid.InsertRow(1);
    EXPECT_EQ(m_grid.GetCurSel(), 3);
    EXPECT_EQ(m_grid.GetCellData(0, 3), 42u);
    // The count is 1 header + 3 rows + 1 inserted row = 5, so this call has added nothing.
    m_grid.InsertRow(0);
    EXPECT_EQ(m_grid.GetRowCount(), 5) << "row 0 is the header: nothing is inserted there";
}

TEST_F(Grid, DeletingTheSelectedLastRowSelectsTheNewLastAndDeletingAllLeavesNone)
{
    rows(3);
    m_grid.SetCurSel(3);
    // This call goes to the inner list with its own numbering: item 2 is grid row 3, the selected
    // last row.
    m_grid.GetList()->DeleteRow(2);
    EXPECT_EQ(m_grid.GetCurSel(), 2);
    m_grid.DeleteAllRows();
    EXPECT_EQ(m_grid.GetCurSel(), 0);
    EXPECT_EQ(m_grid.GetRowCount(), 1);
}

TEST_F(Grid, ColumnsShareTheWidthByTheirWeights)
{
    // The three weights start at 100 each, and on a grid 300 pixels wide one unit of weight is one
    // pixel. With weight 50 the first column covers 0 to 50, the next two keep their 100 pixels
    // and move left, and 250 to 300 stays empty.
    const struct {
        int weight0;
        int edges[3][2];
    } cases[] = {
        {100, {{0, 100}, {100, 200}, {200, 300}}},
        {50, {{0, 50}, {50, 150}, {150, 250}}}, // the total keeps 300: a gap at the right
    };
    for (const auto& c : cases) {
        m_grid.SetColumnWidth(0, c.weight0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(m_grid.GetColumnLeft(k), c.edges[k][0]) << c.weight0 << " column " << k;
            EXPECT_EQ(m_grid.GetColumnRight(k), c.edges[k][1]) << c.weight0 << " column " << k;
        }
    }
}

TEST_F(Grid, AHeaderHeightOfZeroLetsTheListFillTheGrid)
{
    m_grid.SetRowHeight(0, 0);
    CRect list, grid;
    m_grid.GetList()->GetWindowRect(&list);
    m_grid.GetWindowRect(&grid);
    EXPECT_EQ(list.top, grid.top);
    EXPECT_EQ(list.Height(), grid.Height());
}

TEST_F(Grid, OutOfRangeCellsAreIgnored)
{
    rows(1);
    // With three columns and two rows, column 5 and row 9 do not exist. The calls must return
    // without touching a cell.
    m_grid.SetCell(5, 1, "x");
    m_grid.SetCell(0, 9, "x");
    m_grid.SetCellTextColor(0, 9, RGB(1, 2, 3));
    // The preset text tells an output that was left alone from one overwritten with an empty
    // string.
    CString text = "unchanged";
    m_grid.GetCell(5, 1, &text, nullptr, nullptr);
    EXPECT_EQ(text, "unchanged");
    m_grid.SetCell(1, 0, "Loss");
    m_grid.GetCell(1, 0, &text, nullptr, nullptr);
    EXPECT_EQ(text, "Loss");
}

TEST_F(Grid, ATapOnARowSelectsItAndTellsTheParentWithTheGridRow)
{
    rows(4);
    input::tap(list(), rowPoint(3));
    input::pumpQueued();
    EXPECT_EQ(m_grid.GetCurSel(), 3);
    ASSERT_FALSE(m_parent.sent.empty());
    // Checking the front requires the selection message to be the first one recorded, with the
    // grid row, not the list item, in wParam.
    EXPECT_EQ(m_parent.sent.front(), (Sent{1536, 3, 0}));
}

TEST_F(Grid, ADoubleTapIsReportedAsADoubleClickOnTheRow)
{
    rows(4);
    input::doubleTap(list(), rowPoint(2));
    input::pumpQueued();
    // A double tap may report other watched messages as well, so the double click is accepted at
    // any place in the record.
    EXPECT_NE(std::find(m_parent.sent.begin(), m_parent.sent.end(), Sent{1532, 2, 0}), m_parent.sent.end());
}

TEST_F(Grid, EnterAndDeleteInTheListAreReportedWithTheSelectedRow)
{
    rows(3);
    // The tap selects row 2 and puts the focus in the list. The keys are pressed without naming a
    // window, so they depend on that focus.
    input::tap(list(), rowPoint(2));
    input::pumpQueued();
    // Drops what the tap itself reported, leaving the messages caused by the keys.
    m_parent.sent.clear();
    const struct {
        int key;
        UINT message;
    } keys[] = {{VK_RETURN, 1535}, {VK_DELETE, 1534}};
    for (const auto& k : keys) {
        input::pressKey(k.key);
        input::pumpQueued();
        EXPECT_NE(std::find(m_parent.sent.begin(), m_parent.sent.end(), Sent{k.message, 2, 0}), m_parent.sent.end())
            << k.key;
    }
}

} // namespace
