// The merged table of a bidirectional pair built from two copies of a measured trace: one row
// per event (and section when shown) in 8 columns, a tapped row's comment edited, the markers on
// the event, and the selected item kept when the table is filled again.

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/pages/CPropertyPageBidirTable.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/pages/tests/PageFixtures.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CXGridListBox.h"
#include "app/Duve/results/tests/FakeFrame.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/com/Bstr.h"
#include "platform/framework/CRect.h"
#include "platform/server/ComApi.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace pages_test;
using results_test::FakeHost;
using results_test::RecordingParent;
namespace input = duve::testing;
using E = CSerializableSetupEventTable;

// The trace the tests read from is the first one of the fibre that the data manager holds, so an
// edit made through the page can be checked on m_trace. The graph draws the first direction's
// record of the same entry and supplies the markers.
class BidirTablePage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterServers(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(900, 600));
        m_fiber = MeasuredPair();
        ComPtr<IBidirectionalTraceCollection> traces;
        m_fiber->get_BidirectionalTraces(traces.put());
        traces->get_Item(0, m_trace.put());
        m_data.AddBidirInfo(m_fiber.get());
        // Both lookups are asserted before the entry is used, since the lines below dereference it
        // without a check.
        ASSERT_TRUE(m_data.GetCurrentBidirInfo());
        ASSERT_TRUE(m_data.GetCurrentBidirInfo()->GetCurrentBidirTrace());
        CBidirTraceEntry* entry = m_data.GetCurrentBidirInfo()->GetCurrentBidirTrace();
        m_graph.SetDistanceUnit(&m_unit);
        ASSERT_TRUE(m_graph.Create(&m_parent, CRect(0, 0, 900, 300), 1));
        m_graph.CreateGraph({30, 5, 5, 17}, 3, 3, 0);
        m_graph.CreateMarkerManager(3);
        // The curve number returned by the graph is stored in the record, which ties the record to
        // its curve.
        entry->traceAB->SetIndex(m_graph.AddTrace(0, 1, RGB(0, 0, 255), entry->traceAB.get(), 0));
        ASSERT_EQ(createInstance(CLSID_BidirectionalTraceMeasurements, m_measurements), S_OK);
        m_measurements->put_BidirectionalTrace(m_trace.get());
    }
    void TearDown() override
    {
        // The page was given the graph and the parent, so it is released before either window is
        // destroyed.
        m_page.reset();
        m_graph.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Builds the page anew, replacing an earlier one, and fills it before activating it. Settings
    // in m_eventTable are made before this call so that the first fill already sees them. Creation
    // is checked with EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    CPropertyPageBidirTable& Page()
    {
        m_page = std::make_unique<CPropertyPageBidirTable>(&m_parent);
        m_page->SetHost(&m_host);
        m_page->SetFormatter(&m_formatter);
        m_page->SetEventTableSetup(&m_eventTable);
        m_page->SetGraphWnd(&m_graph);
        EXPECT_TRUE(m_page->Create(&m_parent));
        m_page->MoveWindow(0, 300, 800, 280);
        m_page->ShowWindow(SW_SHOW);
        m_page->SetBidirDataManager(&m_data);
        m_page->SetBidirMeasurements(m_measurements.get());
        m_page->FillTable();
        m_page->OnActivatePage();
        return *m_page;
    }
    // The count comes from the trace and not from the page, so it is an independent measure for
    // the rows. Events and the sections between them both count as items.
    LONG ItemCount() const
    {
        ComPtr<IBidirectionalEventCollection> events;
        m_trace->get_EventTable(events.put());
        LONG count = 0;
        events->get_Count(&count);
        return count;
    }
    // Rows are counted as the grid does, with the header as row 0, while the list starts at the
    // first data row: row 2 is list item 1. The tap lands 30 pixels from the row's left edge, at
    // half its height.
    void TapRow(int row)
    {
        CRect rect;
        m_page->GetGrid()->GetList()->GetItemRect(row - 1, &rect);
        input::tap(m_page->GetGrid()->GetList()->GetSafeHwnd(), {rect.left + 30, (rect.top + rect.bottom) / 2});
        input::pumpQueued();
    }

    RecordingParent m_parent{{CPropertyPageBidirTable::kPageShown}};
    FakeHost m_host;
    CDistanceUnit m_unit;
    CSrzSetupGeneral m_general;
    CSerializableSetupAcceptance m_acceptance;
    CSerializableSetupEventTable m_eventTable;
    // Declared after the three objects whose addresses it takes, so they exist when it is
    // constructed.
    CEventRowFormatter m_formatter{&m_acceptance, &m_general, &m_unit};
    CBidirDataManager m_data;
    CGraphWnd m_graph;
    ComPtr<IBidirectionalFiber> m_fiber;
    ComPtr<IBidirectionalTrace> m_trace;
    ComPtr<IBidirectionalTraceMeasurements> m_measurements;
    std::unique_ptr<CPropertyPageBidirTable> m_page;
};

TEST_F(BidirTablePage, RowsMapToTheMergedItemsWithOrWithoutSections)
{
    const LONG items = ItemCount();
    ASSERT_GE(items, 3);
    // Events and sections alternate, starting and ending with an event. Of 5 items, 5 rows show
    // with sections and (5 + 1) / 2 = 3 without, and those three stand for items 0, 2 and 4, hence
    // the step of 2.
    const struct {
        LONG showSections;
        int rows;
        int step;
    } cases[] = {{1, static_cast<int>(items), 1}, {0, static_cast<int>(items + 1) / 2, 2}};
    for (const auto& c : cases) {
        m_eventTable.Set(E::ShowFiberSections, c.showSections);
        Page();
        // The grid's row count includes the header, so it is one more than the rows expected.
        ASSERT_EQ(m_page->GetGrid()->GetRowCount(), c.rows + 1) << c.showSections;
        EXPECT_EQ(m_page->GetGrid()->GetColumnCount(), CPropertyPageBidirTable::kColumnCount);
        for (int row = 1; row <= c.rows; ++row) {
            // The number stored in the row's first cell and the page's own mapping must both give
            // the item index, which differs from the row number.
            EXPECT_EQ(static_cast<int>(m_page->GetGrid()->GetCellData(0, row)), (row - 1) * c.step);
            EXPECT_EQ(m_page->RowToEventIndex(row), (row - 1) * c.step);
        }
    }
    CString header;
    m_page->GetGrid()->GetCell(6, 0, &header, nullptr, nullptr);
    EXPECT_EQ(header, CString("A to B Loss"));
}

// The pair of one trace and its copy merges losses that differ by less than the last decimal
// (some a little under zero): no cell shows a signed zero such as "-0.000".
TEST_F(BidirTablePage, NoCellShowsANegativeZero)
{
    m_eventTable.Set(E::ShowFiberSections, 1);
    Page();
    auto& grid = *m_page->GetGrid();
    int zeros = 0;
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        for (int column = 0; column < grid.GetColumnCount(); ++column) {
            CString text;
            grid.GetCell(column, row, &text, nullptr, nullptr);
            std::string cell = text.GetString();
            // True for text that has a 0 and no other digit: "0.000" and "-0.000" qualify,
            // "10.000" does not, and neither does an empty cell.
            const bool allZero = cell.find_first_of("0") != std::string::npos
                && cell.find_first_of("123456789") == std::string::npos;
            EXPECT_FALSE(allZero && cell.find('-') != std::string::npos) << "row " << row << " column " << column
                                                                         << ": \"" << cell << "\"";
            // Zeros from column 6 on are counted so that the test cannot pass merely because no
            // zero was ever shown.
            zeros += allZero && column >= 6;
        }
    }
    EXPECT_GT(zeros, 0) << "the directions' zero losses are shown, as 0";
}

TEST_F(BidirTablePage, ATappedRowsCommentIsEditedAndItsMarkersPlaced)
{
    // With the sections hidden, row 2 stands for item 2, which is the index read back at the end.
    m_eventTable.Set(E::ShowFiberSections, 0);
    m_eventTable.Set(E::InsertEventComments, 1);
    Page();
    TapRow(2);
    EXPECT_EQ(m_page->GetGrid()->GetCurSel(), 2);
    // Tapping the row must have moved marker 1 away from the start of the curve.
    EXPECT_GT(m_graph.GetMarkerSample(1), 0);
    CWnd* edit = m_page->GetDlgItem(IDC_BIDIR_COMMENT);
    input::tap(edit->GetSafeHwnd());
    input::pumpQueued();
    input::typeText(u"splice box");
    input::pumpQueued();
    // Another row is tapped before the comment is read, so the edit has been left and the text
    // must have reached the trace.
    TapRow(1);
    ComPtr<IBidirectionalEventCollection> events;
    m_trace->get_EventTable(events.put());
    ComPtr<IBidirectionalEvent> item;
    events->get_Item(2, item.put());
    Bstr comment;
    item->get_Comment(comment.put());
    EXPECT_EQ(comment.utf8(), "splice box");
}

TEST_F(BidirTablePage, TheSelectedItemIsKeptWhenTheTableIsFilledAgain)
{
    m_eventTable.Set(E::ShowFiberSections, 1);
    Page();
    TapRow(3);
    // The same page is filled again; calling Page() would build a new one and lose the selection
    // under test.
    m_page->FillTable();
    EXPECT_EQ(m_page->GetGrid()->GetCurSel(), 3);
}

} // namespace
