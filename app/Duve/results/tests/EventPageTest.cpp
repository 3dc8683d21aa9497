// The event table page: which item each row shows, the buttons a trace and the frame's state
// allow, the cells coloured by the verdict, the markers a tapped row places, and the refusals.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/results/CEventBitmap.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/Duve/results/tests/FakeFrame.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/Duve/results/tests/ResultFixtures.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"

#include "platform/framework/CClientDC.h"
#include "platform/framework/CRect.h"
#include "platform/server/ComApi.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace results_test;
namespace input = duve::testing;
using E = CSerializableSetupEventTable;
using S = CSerializableSetupAcceptance;

// Launch level, a splice, a connector and the fibre end, with sections between.
std::vector<EventRow> FourEvents()
{
    // The fields after the type and status are the position, loss, reflectance and the two cursor
    // samples; NAN stands for a value that does not exist. The four events become items 0, 2, 4
    // and 6 of the event table, with the sections at 1, 3 and 5, and many row and index checks
    // below count on this.
    return {{Reflection, SpanStart | LaunchLevel, 0.0, NAN, -50.0, 0, 20},
        {NegativeSplice, 0, 1000.0, 0.2, 0.0, 100, 110}, {Reflection, 0, 2000.0, 0.4, -35.0, 200, 210},
        {Reflection, SpanEnd | EndOfFiber, 3000.0, NAN, -20.0, 300, 310}};
}

class EventPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterDataModel(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(700, 300));
        m_acceptance.Set(S::FailActive, 1);
        // With this limit the connector's -35 dB fails, since it is higher than -40, which the
        // colour test relies on.
        m_acceptance.GetFailThreshold(7).m_reflectance = -40.0;
        m_record.SetTrace(m_trace.get());
        m_record.SetIndex(0);
    }
    void TearDown() override
    {
        // The page goes first, while its parent window still exists.
        m_page.reset();
        m_parent.DestroyWindow();
    }
    // Builds a new page on each call and drops the one before, so a test changes the setups, the
    // host or the trace first and then calls this. The helpers are handed over before the window
    // is created, and the table is filled last, when the page has both its window and its trace. A
    // value of 1 shows the trace in the reversed direction.
    CPropertyPageEvent& Page(BYTE reversed = 0)
    {
        m_page = std::make_unique<CPropertyPageEvent>(reversed, &m_parent);
        m_page->SetHost(&m_host);
        m_page->SetGraph(&m_graph);
        m_page->SetFormatter(&m_formatter);
        m_page->SetEventTableSetup(&m_eventTable);
        m_page->SetAcceptanceSetup(&m_acceptance);
        m_page->SetDistanceUnit(&m_unit);
        EXPECT_TRUE(m_page->Create(&m_parent));
        m_page->MoveWindow(0, 0, 650, 250);
        m_page->ShowWindow(SW_SHOW);
        m_page->SetTraceInfo(&m_record);
        m_page->FillTable();
        return *m_page;
    }
    // Reads the item index stored in column 0 of each data row. The row count includes the header,
    // so the loop starts at 1.
    std::vector<DWORD> RowItems() const
    {
        std::vector<DWORD> items;
        for (int row = 1; row < m_page->GetGrid()->GetRowCount(); ++row)
            items.push_back(m_page->GetGrid()->GetCellData(0, row));
        return items;
    }
    // Takes the column first and then the row. Null is passed for the outputs that are not wanted.
    CString Cell(int column, int row) const
    {
        CString text;
        m_page->GetGrid()->GetCell(column, row, &text, nullptr, nullptr);
        return text;
    }
    bool Enabled(UINT id) const { return m_page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Converts the grid row to the list's index, which does not count the header, and handles the
    // queued messages before returning, so that the page has reacted by the time a test checks it.
    void TapRow(int row)
    {
        CRect rect;
        m_page->GetGrid()->GetList()->GetItemRect(row - 1, &rect);
        input::tap(m_page->GetGrid()->GetList()->GetSafeHwnd(), {rect.left + 30, (rect.top + rect.bottom) / 2});
        input::pumpQueued();
    }

    RecordingParent m_parent{{CPropertyPageEvent::kPageShown}};
    FakeHost m_host;
    FakeGraph m_graph;
    CSerializableSetupAcceptance m_acceptance;
    CSerializableSetupEventTable m_eventTable;
    CSrzSetupGeneral m_general;
    CDistanceUnit m_unit;
    // Works on the same acceptance, general setup and unit objects that the tests change, so a
    // changed setting reaches the page and the formatter alike.
    CEventRowFormatter m_formatter{&m_acceptance, &m_general, &m_unit};
    ComPtr<ITrace> m_trace = MakeTrace(FourEvents());
    // Shared, as the data manager holds its records.
    std::shared_ptr<CTraceInfo> m_sharedRecord = std::make_shared<CTraceInfo>();
    CTraceInfo& m_record = *m_sharedRecord;
    // Declared last and so destroyed first, before the setups, host and graph it has been given
    // pointers to.
    std::unique_ptr<CPropertyPageEvent> m_page;
};

TEST_F(EventPage, RowsMapToTheItemsOfTheEventTableWithOrWithoutSections)
{
    // With the sections shown, rows 1 to 7 map to items 0 to 6. Without them only four rows remain
    // and the index jumps by two, so row 3 stands for item 4. Code must never take a row number
    // for an item index.
    const struct {
        LONG showSections;
        std::vector<DWORD> items;
    } cases[] = {{1, {0, 1, 2, 3, 4, 5, 6}}, {0, {0, 2, 4, 6}}};
    for (const auto& c : cases) {
        m_eventTable.Set(E::ShowFiberSections, c.showSections);
        Page();
        EXPECT_EQ(RowItems(), c.items) << "sections " << c.showSections;
        for (int row = 1; row <= static_cast<int>(c.items.size()); ++row)
            EXPECT_EQ(m_page->RowToEventIndex(row), static_cast<int>(c.items[row - 1])) << row;
    }
}

TEST_F(EventPage, ATrailingFibreSectionIsNotListed)
{
    ComPtr<IEventCollection> table;
    m_trace->get_EventTable(table.put());
    ComPtr<IFiberSection> section;
    ASSERT_EQ(createInstance(CLSID_FiberSection, section), S_OK);
    // Appends the section as item 7, behind the fibre end. The expected rows still stop at item 6;
    // the sections between events stay listed because the setup shows them by default.
    table->Add(section.get());
    Page();
    EXPECT_EQ(RowItems(), (std::vector<DWORD>{0, 1, 2, 3, 4, 5, 6}));
}

// The 0 dB of a non-reflective event is no reflectance; a value over the threshold is marked by its colour.
TEST_F(EventPage, CellsShowNumbersLocationsLossesAndReflectancesColouredByTheVerdict)
{
    m_eventTable.Set(E::ShowFiberSections, 0);
    Page();
    // Four events and the header row.
    ASSERT_EQ(m_page->GetGrid()->GetRowCount(), 5);
    EXPECT_EQ(Cell(1, 2), "2");
    // The position 1000.0 appears as 1.0000 in the default unit, with four decimals.
    EXPECT_EQ(Cell(2, 2), "1.0000");
    EXPECT_EQ(Cell(3, 2), " 0.200 ");
    EXPECT_EQ(Cell(4, 3), " -35.0 ") << "above the -40 dB threshold, not saturated";
    EXPECT_EQ(Cell(4, 2), "") << "a non-reflective event, its 0 dB as another maker's file gives it";
    // The list's records are counted from 0 without the header, so index 2 here is grid row 3, the
    // connector. The column number is the same in both.
    const CXCellData* failed = m_page->GetGrid()->GetList()->GetCellRecord(4, 2);
    EXPECT_EQ(failed->backColor, RGB(255, 0, 0));
    EXPECT_EQ(failed->textColor, RGB(255, 255, 255));
    // The loss cell of the same row keeps its normal colours: the verdict colours single cells,
    // not whole rows.
    const CXCellData* passed = m_page->GetGrid()->GetList()->GetCellRecord(3, 2);
    EXPECT_EQ(passed->backColor, RGB(255, 255, 255));
    EXPECT_EQ(passed->textColor, RGB(0, 0, 0));
    CBitmap* picture = nullptr;
    m_page->GetGrid()->GetCell(0, 1, nullptr, &picture, nullptr);
    EXPECT_NE(picture, nullptr);
}

struct ButtonCase {
    const char* what;
    bool busy;
    bool realTime;
    long permission;
    bool events;
    // comment, change, insert, delete, analyze
    bool enabled[5];
};

// The permission cases show that the lowest bit works the other way round from the rest: 31
// differs from 30 only in that bit and loses the comment button, while 0 keeps the comment and
// loses all the others. A running measurement or a real-time trace disables all five whatever the
// rights. Without events there is nothing to edit, so only the analysis stays.
const ButtonCase kButtonCases[] = {
    {"all rights", false, false, 30, true, {true, true, true, true, true}},
    {"no right at all", false, false, 0, true, {true, false, false, false, false}},
    {"only the comment is refused", false, false, 31, true, {false, true, true, true, true}},
    {"edit and analyse only", false, false, 6, true, {true, true, false, false, true}},
    {"no event: only analysis", false, false, 30, false, {false, false, false, false, true}},
    {"a measurement runs", true, false, 30, true, {false, false, false, false, false}},
    {"a real-time trace", false, true, 30, true, {false, false, false, false, false}},
};

TEST_F(EventPage, TheButtonsFollowTheTraceTheRightsAndTheFrame)
{
    // Must keep the order of the enabled array, since both are read with the same index.
    const UINT ids[5] = {IDC_EVENT_COMMENT, IDC_EVENT_CHANGE, IDC_EVENT_INSERT, IDC_EVENT_DELETE, IDC_EVENT_ANALYZE};
    for (const auto& c : kButtonCases) {
        m_host.busy = c.busy;
        m_host.permission = c.permission;
        m_trace = MakeTrace(c.events ? FourEvents() : std::vector<EventRow>{});
        m_trace.as<IAcquisitionSettings>()->put_RealTime(c.realTime ? VARIANT_TRUE : VARIANT_FALSE);
        // The trace has just been replaced, so the record has to be given the new one before the
        // page is built.
        m_record.SetTrace(m_trace.get());
        Page();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Enabled(ids[i]), c.enabled[i]) << c.what << ", control " << ids[i];
    }
}

TEST_F(EventPage, AModuleThatForbidsEditingDisablesEveryEditingControl)
{
    ComPtr<IModuleOrcaInformation> module;
    ASSERT_EQ(createInstance(CLSID_ModuleOrcaInformation, module), S_OK);
    module->put_ModelNumber(45);
    // Only the trace's module information changes; the host keeps its defaults, with which the
    // change button works in a later test. The refusal therefore comes from the module.
    m_trace->put_ModuleInformation(module.get());
    Page();
    for (UINT id : {IDC_EVENT_COMMENT, IDC_EVENT_CHANGE, IDC_EVENT_INSERT, IDC_EVENT_DELETE, IDC_EVENT_ANALYZE})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(EventPage, InTheAutomaticModeOnlyTheGridShows)
{
    // Set before the page is built, so that the page is laid out for this mode from the start.
    m_host.measurementMode = 2;
    Page();
    for (UINT id : {IDC_EVENT_CHANGE, IDC_EVENT_INSERT, IDC_EVENT_DELETE, IDC_EVENT_ANALYZE, IDC_EVENT_COMMENT})
        EXPECT_FALSE(m_page->GetDlgItem(id)->IsWindowVisible()) << id;
    CRect grid, page;
    m_page->GetGrid()->GetWindowRect(&grid);
    m_page->GetWindowRect(&page);
    // With the buttons hidden, the grid takes the full width of the page.
    EXPECT_EQ(grid.Width(), page.Width());
}

TEST_F(EventPage, ATappedRowPlacesMarkerAOnTheEventAndRemembersTheSelection)
{
    m_eventTable.Set(E::ShowFiberSections, 0);
    Page();
    TapRow(3);
    EXPECT_EQ(m_page->GetCurrentEventIndex(), 4);
    // The selection is also stored in the trace record, as an item index: row 3 without sections
    // is item 4.
    EXPECT_EQ(m_record.GetEventTableSelectedItemIndex(), 4);
    // Marker A goes to the event's first cursor sample, 200, and its sub-marker to 190, ten
    // samples before it. Marker B stays hidden, since a single event needs only one visible
    // marker.
    EXPECT_EQ(m_graph.markers[CEventPageGraph::MarkerA].index, 200);
    EXPECT_TRUE(m_graph.markers[CEventPageGraph::MarkerA].visible);
    EXPECT_FALSE(m_graph.markers[CEventPageGraph::MarkerB].visible);
    EXPECT_EQ(m_graph.markers[CEventPageGraph::SubMarkerA].index, 190);
    EXPECT_GE(m_host.documentRefreshes, 1);
}

TEST_F(EventPage, InTheReversedDirectionTheEventIsMarkedAtTheMirroredSample)
{
    // Mirroring needs the number of samples, and the trace of the fixture is given them only here.
    AddSamples(m_trace.get(), 1000);
    m_eventTable.Set(E::ShowFiberSections, 0);
    Page(1);
    TapRow(3);
    // CursorA 200 and CursorB 210 of 1000 samples: B takes 999 - 200, A 999 - 210.
    EXPECT_EQ(m_graph.markers[CEventPageGraph::MarkerB].index, 799);
    // The markers swap their roles: B now stands on the event and is the visible one, while A is
    // hidden.
    EXPECT_TRUE(m_graph.markers[CEventPageGraph::MarkerB].visible);
    EXPECT_EQ(m_graph.markers[CEventPageGraph::MarkerA].index, 789);
    EXPECT_FALSE(m_graph.markers[CEventPageGraph::MarkerA].visible);
}

TEST_F(EventPage, EventsTheAnalysisOwnsCannotBeDeletedOrChanged)
{
    m_eventTable.Set(E::ShowFiberSections, 0);
    Page();
    // Row 1 is the launch event and row 4 the fibre end. The buttons stay usable for these rows,
    // and the refusal comes as a message after the tap.
    const struct {
        int row;
        UINT button;
        UINT message;
    } cases[] = {{1, IDC_EVENT_DELETE, IDS_CANNOT_DELETE}, {4, IDC_EVENT_DELETE, IDS_CANNOT_DELETE},
        {4, IDC_EVENT_CHANGE, IDS_CANNOT_EDIT}};
    for (const auto& c : cases) {
        // Emptied for each case, so that exactly one message is accepted per tap.
        m_host.messages.clear();
        TapRow(c.row);
        input::tap(m_page->GetDlgItem(c.button)->GetSafeHwnd());
        input::pumpQueued();
        EXPECT_EQ(m_host.messages, std::vector<UINT>{c.message}) << "row " << c.row;
    }
    EXPECT_TRUE(m_host.dialogs.empty());
}

TEST_F(EventPage, ChangeOpensTheEventDialogOnTheSelectedEvent)
{
    m_eventTable.Set(E::ShowFiberSections, 0);
    Page();
    TapRow(2);
    input::tap(m_page->GetDlgItem(IDC_EVENT_CHANGE)->GetSafeHwnd());
    input::pumpQueued();
    // Row 2 without sections is item 2. Exactly one dialog may open, so a tap handled twice would
    // fail here.
    EXPECT_EQ(m_host.dialogs, (std::vector<FakeHost::Dialog>{{1, 2}}));
}

TEST_F(EventPage, TheInjectionLevelShowsOnlyStrictlyBetweenZeroAndSixtyFourDecibels)
{
    m_eventTable.Set(E::ShowFiberSections, 0);
    // Both limits are excluded: 0.0 and 64.0 leave the cell empty, while 39.74 is shown with one
    // decimal as 39.7. With the setting off the cell shows dashes instead, so an empty cell and a
    // switched-off value can be told apart.
    const struct {
        LONG showInjection;
        double level;
        const char* cell;
    } cases[] = {{1, 39.74, "@39.7dB"}, {1, 0.0, ""}, {1, 64.0, ""}, {0, 39.74, "- - -"}};
    for (const auto& c : cases) {
        m_eventTable.Set(E::ShowInjectionLevel, c.showInjection);
        EventAt(m_trace.get(), 0).as<IPhysicalEvent>()->put_CurveLevel(c.level);
        Page();
        EXPECT_EQ(Cell(5, 1), c.cell) << c.showInjection << " " << c.level;
    }
}

TEST_F(EventPage, AMergedEventGetsALineAndARowHeightPerSubEvent)
{
    m_eventTable.Set(E::ShowFiberSections, 0);
    m_eventTable.Set(E::ShowMergedEvents, 1);
    ComPtr<ISubEventCollection> list;
    ASSERT_EQ(createInstance(CLSID_SubEventCollection, list), S_OK);
    // One sub-event of each kind: status 1 is written as "e", 2 as "pe", and 0 without a prefix.
    const LONG statuses[3] = {1, 2, 0};
    for (LONG status : statuses) {
        ComPtr<ISubEvent> sub;
        ASSERT_EQ(createInstance(CLSID_SubEvent, sub), S_OK);
        sub->put_Status(status);
        list->Add(sub.get());
    }
    EventAt(m_trace.get(), 4).as<IPhysicalEvent>()->put_SubEvents(list.get());
    Page();
    // Item 4 is row 3 and the third event. Its number comes first, followed by one line for each
    // sub-event with its place among the three, so the cell has four lines.
    EXPECT_EQ(Cell(1, 3), "3\r\ne(1/3)\r\npe(2/3)\r\n(3/3)");
    CRect row;
    m_page->GetGrid()->GetList()->GetItemRect(2, &row);
    CClientDC dc(m_page->GetGrid()->GetList());
    // Text metrics belong to the font selected in the device context, so the page's font has to be
    // selected before measuring and the former one put back after.
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), m_page->GetFontHandle());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.GetSafeHdc(), &metrics);
    ::SelectObject(dc.GetSafeHdc(), old);
    const int line = metrics.tmHeight + metrics.tmExternalLeading;
    // Four lines less 2 pixels, but never under 24. A line of 16 gives 62; a line of 6 would give
    // 22 and be raised to 24.
    EXPECT_EQ(row.Height(), std::max(4 * line - 2, 24));
}

TEST_F(EventPage, ClosingAPageKeepsThePicturesOtherTablesStillDraw)
{
    Page();
    CBitmap* picture = nullptr;
    m_page->GetGrid()->GetCell(0, 1, nullptr, &picture, nullptr);
    ASSERT_NE(picture, nullptr);
    // Counted after the first page has drawn its pictures, so any picture dropped by the closing
    // pages would lower it.
    const size_t cached = CEventBitmap::Shared().GetCachedCount();
    CPropertyPageEvent other(0, &m_parent);
    other.SetFormatter(&m_formatter);
    ASSERT_TRUE(other.Create(&m_parent));
    // Closes a page that had a window, while the block below covers one that never got a window.
    // The braces make its destructor run before the checks.
    other.DestroyWindow();
    {
        CPropertyPageEvent closed(0, &m_parent);
    }
    EXPECT_EQ(CEventBitmap::Shared().GetCachedCount(), cached);
    BITMAP info{};
    EXPECT_TRUE(picture->GetBitmap(&info)) << "the first page's picture is still alive";
}

} // namespace
