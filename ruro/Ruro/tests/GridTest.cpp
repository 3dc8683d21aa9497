// The grid: rows counted with the header, relative column widths, header buttons that follow the
// rows and report clicks, arrow buttons and keys reported to the parent, cells checked by index.

#include "ruro/Ruro/CGrid.h"
#include "ruro/Ruro/tests/OwnerDrawnSupport.h"

#include "platform/framework/CRect.h"

#include <gtest/gtest.h>

namespace {

using ruro::ownerdrawn::Picture;
using ruro::ownerdrawn::RecordingHost;
using ruro::ownerdrawn::Sent;

// The grid starts with three columns and only its header row. It is a child of the host, which
// records the six messages listed below.
class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.create(500, 400));
        ASSERT_TRUE(m_grid.Create(&m_host, CRect(0, 0, 400, 300), 3, 1, WS_VISIBLE, 77, 1, TRUE));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    // Minus one appends. The header is row 0, so the rows added to a new grid are 1 to count.
    void rows(int count)
    {
        for (int i = 0; i < count; ++i)
            m_grid.AddRow(-1);
    }
    // Sends the command that a click on an arrow button would cause, so no mouse is needed.
    void arrow(UINT id) { m_grid.SendMessage(WM_COMMAND, id, 0); }
    // Expected column positions are worked out from the list's client width, since frames or
    // scroll bars can make it less than the grid's 400 pixels.
    long listWidth() const
    {
        CRect client;
        m_grid.GetListControl()->GetClientRect(&client);
        return client.Width();
    }

    RecordingHost m_host{{RURO_WM_GRID_DBLCLK, RURO_WM_GRID_DELETE, RURO_WM_GRID_ENTER, RURO_WM_GRID_ROWCHANGE,
        RURO_WM_GRID_HELP, RURO_WM_GRID_HEADER}};
    CGrid m_grid;
};

TEST_F(Grid, RowsCountTheHeaderAndTheFirstAddedRowIsSelected)
{
    EXPECT_EQ(m_grid.GetRowCount(), 1);
    EXPECT_EQ(m_grid.GetSelectedRow(), 0) << "nothing selected";
    m_grid.AddRow(-1);
    EXPECT_EQ(m_grid.GetSelectedRow(), 1);
    // Row 0 is the header's place and cannot be inserted at, so after these two calls the count is
    // still the header and one row.
    m_grid.AddRow(0);
    m_grid.AddRow(-5);
    EXPECT_EQ(m_grid.GetRowCount(), 2) << "row 0 and rows below -1 are refused";
}

// The selectedAfter value serves twice, as the row expected to be selected and as the wParam of
// the report.
struct GridArrowCase {
    const char* name;
    long selected;
    UINT button;
    long selectedAfter;
    bool reported;
};

class GridArrows : public Grid, public ::testing::WithParamInterface<GridArrowCase> { };

TEST_P(GridArrows, StepTheRowWithinTheBody)
{
    rows(4);
    // Selecting by call is not reported, so the log holds nothing but the arrow's own step, and
    // stays empty when the arrow cannot move.
    m_grid.SelectRow(GetParam().selected);
    arrow(GetParam().button);
    EXPECT_EQ(m_grid.GetSelectedRow(), GetParam().selectedAfter);
    std::vector<Sent> expected;
    if (GetParam().reported)
        expected.push_back({RURO_WM_GRID_ROWCHANGE, static_cast<WPARAM>(GetParam().selectedAfter), 0});
    EXPECT_EQ(m_host.sent, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GridArrows,
    ::testing::Values(GridArrowCase{"UpOnTheFirstRowDoesNothing", 1, CGrid::kUpButtonId, 1, false},
        GridArrowCase{"DownOnTheLastRowDoesNothing", 4, CGrid::kDownButtonId, 4, false},
        GridArrowCase{"DownMovesAndReports", 2, CGrid::kDownButtonId, 3, true},
        GridArrowCase{"UpMovesAndReports", 3, CGrid::kUpButtonId, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Grid, ColumnsAlwaysKeepOne)
{
    // Removing every column leaves one, and that last one cannot be removed by index either.
    m_grid.RemoveAllCol();
    EXPECT_EQ(m_grid.GetColCount(), 1);
    m_grid.RemoveCol(0);
    EXPECT_EQ(m_grid.GetColCount(), 1);
    EXPECT_NE(m_grid.GetHeaderButton(0), nullptr);
    EXPECT_EQ(m_grid.GetHeaderButton(1), nullptr);
}

TEST_F(Grid, RelativeWidthsFillTheListByTheirShareOfOneHundredEach)
{
    // Each column counts for 100, so three share 300. The widths 50, 100 and 150 add up to 300 and
    // fill the list, and column 1 starts at 50 / 300, a sixth of the width.
    const long widths[] = {50, 100, 150};
    for (long col = 0; col < 3; ++col)
        m_grid.SetColWidth(col, widths[col]);
    EXPECT_EQ(m_grid.GetColRightPt(2), listWidth());
    EXPECT_EQ(m_grid.GetColLeftPt(1), 50 * listWidth() / 300);
    for (long col = 0; col < 3; ++col)
        m_grid.SetColWidth(col, 50);
    // Three widths of 50 cover 150 of 300, half the list: the measure is 100 for each column, not
    // the sum of the widths.
    EXPECT_EQ(m_grid.GetColRightPt(2), 150 * listWidth() / 300);
}

TEST_F(Grid, VisibilityChangesOnlyWhenItDiffers)
{
    auto* list = m_grid.GetListControl();
    EXPECT_EQ(list->GetTotalWidth(), 300);
    m_grid.SetColVisible(1, TRUE);
    EXPECT_EQ(list->GetTotalWidth(), 300);
    m_grid.SetColVisible(1, FALSE);
    // Hiding the same column again must not subtract its width twice: the total stays 200 and does
    // not drop to 100.
    m_grid.SetColVisible(1, FALSE);
    EXPECT_EQ(list->GetTotalWidth(), 200);
    EXPECT_FALSE(m_grid.GetHeaderButton(1)->IsWindowVisible());
    EXPECT_EQ(m_grid.GetColLeftPt(2), m_grid.GetColRightPt(0)) << "a hidden column takes no room";
}

TEST_F(Grid, HeaderButtonsStayDisabledWithoutRows)
{
    // The wish to enable is kept although there is no row yet. It takes effect when the first row
    // comes and is suspended when the last one goes.
    m_grid.SetAllHeaderButtonState(TRUE);
    EXPECT_FALSE(m_grid.GetHeaderButton(0)->IsWindowEnabled());
    rows(1);
    EXPECT_TRUE(m_grid.GetHeaderButton(0)->IsWindowEnabled());
    m_grid.RemoveRow(1);
    EXPECT_FALSE(m_grid.GetHeaderButton(0)->IsWindowEnabled());
}

TEST_F(Grid, AHeaderClickLeavesOnlyThatButtonDownAndReportsItsColumn)
{
    rows(1);
    m_grid.SetAllHeaderButtonState(TRUE);
    // Pushing a button by call is not reported; only the click that follows is. A header button's
    // command id is kFirstHeaderId plus its column, so this one stands for column 2.
    m_grid.PushHeaderButton(0);
    m_grid.SendMessage(WM_COMMAND, CGrid::kFirstHeaderId + 2, 0);
    EXPECT_FALSE(m_grid.GetHeaderButton(0)->GetState() & CBasicButton::kDown);
    EXPECT_TRUE(m_grid.GetHeaderButton(2)->GetState() & CBasicButton::kDown);
    EXPECT_EQ(m_host.sent, (std::vector<Sent>{{RURO_WM_GRID_HEADER, 2, 0}}));
}

TEST_F(Grid, EnterDeleteAndDoubleClickReachTheParentWithTheSelectedRow)
{
    rows(3);
    m_grid.SelectRow(2);
    auto* list = m_grid.GetListControl();
    // The keys go to the list, which passes them to the grid. The double click goes to the grid
    // with zero parameters, and the grid fills in the selected row before telling its parent.
    list->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    list->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    m_grid.SendMessage(RURO_WM_GRID_DBLCLK, 0, 0);
    EXPECT_EQ(m_host.sent, (std::vector<Sent>{{RURO_WM_GRID_ENTER, 2, 0}, {RURO_WM_GRID_DELETE, 2, 0},
                               {RURO_WM_GRID_DBLCLK, 2, 0}}));
}

TEST_F(Grid, TheWheelMovesOneRowAndReports)
{
    rows(3);
    m_grid.SelectRow(1);
    // The wheel distance is the signed high word of wParam. Minus 360 is three notches of 120
    // towards the user, yet the selection moves by a single row, from 1 to 2.
    m_grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-360)), 0);
    EXPECT_EQ(m_grid.GetSelectedRow(), 2);
    ASSERT_FALSE(m_host.sent.empty());
    EXPECT_EQ(m_host.sent.back(), (Sent{RURO_WM_GRID_ROWCHANGE, 2, 0}));
}

TEST_F(Grid, AHelpRequestIsAnsweredByTheParent)
{
    m_grid.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5, 6));
    EXPECT_EQ(m_host.sent, (std::vector<Sent>{{RURO_WM_GRID_HELP, 0, MAKELPARAM(5, 6)}}));
}

TEST_F(Grid, RemovingTheSelectedLastRowSelectsTheOneBefore)
{
    rows(3);
    m_grid.SelectRow(3);
    // Row 3 was both selected and last, so row 2 takes over. With the body empty, the selection
    // reads 0, which stands for none.
    m_grid.RemoveRow(3);
    EXPECT_EQ(m_grid.GetSelectedRow(), 2);
    m_grid.RemoveAllRow();
    EXPECT_EQ(m_grid.GetRowCount(), 1);
    EXPECT_EQ(m_grid.GetSelectedRow(), 0);
}

TEST_F(Grid, CellsKeepTheirDataAndTheHeaderItsTexts)
{
    rows(2);
    // The second text is dropped in a body cell, while a header cell keeps both and shows them as
    // two strings on its button.
    m_grid.SetCellDataTwoLines(1, 1, "first", "second");
    CString text;
    CString text2;
    ASSERT_TRUE(m_grid.GetCellDataTwoLines(1, 1, &text, &text2, nullptr, nullptr));
    EXPECT_EQ(text, CString("first"));
    EXPECT_EQ(text2, CString()) << "a body cell keeps one line";

    m_grid.SetCellDataTwoLines(0, 0, "Distance", "km");
    ASSERT_TRUE(m_grid.GetCellDataTwoLines(0, 0, &text, &text2, nullptr, nullptr));
    EXPECT_EQ(text, CString("Distance"));
    EXPECT_EQ(text2, CString("km"));
    EXPECT_EQ(m_grid.GetHeaderButton(0)->shownItems().strings.size(), 2U);

    // The alignment is set before there is any text, and the text set afterwards must still take
    // it on.
    m_grid.SetCellAligment(2, 0, 1);
    m_grid.SetCellData(2, 0, "Loss");
    EXPECT_EQ(m_grid.GetHeaderButton(2)->shownItems().strings.front()->m_flags, 0x12U);
}

TEST_F(Grid, CellCallsOutsideTheGridAreIgnored)
{
    rows(1);
    m_grid.SetCellExtraData(1, 1, 42);
    // The calls with a column or row out of range must change nothing, so the 42 in cell (1, 1)
    // has to survive them. Reading outside the grid gives 0 or FALSE.
    m_grid.SetCellExtraData(9, 1, 7);
    m_grid.SetCellExtraData(1, 9, 7);
    m_grid.SetCellBgColor(-1, 1, RGB(1, 1, 1));
    m_grid.SetCellTextColor(1, -4, RGB(1, 1, 1));
    m_grid.CopyCellData(1, 1, 5, 5);
    EXPECT_EQ(m_grid.GetCellExtraData(1, 1), 42U);
    EXPECT_EQ(m_grid.GetCellExtraData(9, 1), 0U);
    EXPECT_FALSE(m_grid.GetCellData(7, 1, nullptr, nullptr, nullptr));
}

TEST_F(Grid, ASelectedRowIsDrawnInTheSelectionColours)
{
    rows(1);
    // The column comes first, then the row: this is the first column of the first body row, which
    // is item 0 in the list.
    m_grid.SetCellData(0, 1, "x");
    auto* list = m_grid.GetListControl();
    // The list is asked directly to draw one item into a memory picture, so the result does not
    // depend on what is on the screen.
    Picture picture(listWidth(), 26);
    auto request = picture.drawRequest(list->m_hWnd, ODS_SELECTED);
    request.CtlType = ODT_LISTBOX;
    request.itemID = 0;
    list->DrawItem(&request);
    // Three pixels from the right edge and halfway down lies far from the "x" in the first column,
    // so this reads the background. The second drawing must cover the selection colour in the same
    // place.
    EXPECT_EQ(picture.at(listWidth() - 3, 13), RGB(0, 0, 128));
    request.itemState = 0;
    list->DrawItem(&request);
    EXPECT_EQ(picture.at(listWidth() - 3, 13), RGB(255, 255, 255));
}

} // namespace
namespace {
TEST_F(Grid, HeaderButtonsCoverTheirColumnsAboveTheList)
{
    CRect header;
    m_grid.GetHeaderButton(1)->GetWindowRect(&header);
    m_grid.ScreenToClient(&header);
    // Both sides are in the grid's coordinates. The button shares its column's left and right
    // edges and fills the top 33 pixels.
    EXPECT_EQ(header, CRect(m_grid.GetColLeftPt(1), 0, m_grid.GetColRightPt(1), 33));
    EXPECT_TRUE(m_grid.GetHeaderButton(1)->IsWindowVisible());
}
} // namespace
