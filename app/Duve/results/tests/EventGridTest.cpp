// The event grids: the note a held row shows and follows, the wheel stepping the selection, the
// type names and help topics of the events the rows index.

#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/results/CDuveBidirEventGrid.h"
#include "app/Duve/results/CDuveEventGrid.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/Duve/results/tests/ResultFixtures.h"

#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"
#include "platform/server/ComApi.h"
#include "platform/testing/HangLimit.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace results_test;
namespace input = duve::testing;

// Handles what is queued through the windows' pre-translation, as the program's loop does.
void Pump()
{
    AfxPumpQueuedMessages();
}

class EventGrid : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterDataModel(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(600, 400));
        ASSERT_TRUE(m_grid.Create(&m_parent, CRect(0, 0, 300, 300), 2, 1, WS_VISIBLE, 1500, TRUE));
        // The record gets its trace before the grid gets the record, so the grid never sees a
        // record without a trace in these tests.
        m_record.SetTrace(m_trace.get());
        m_grid.SetTraceInfo(&m_record);
    }
    // Destroying the parent also destroys the grid's window, its child, while the grid object
    // itself is still alive.
    void TearDown() override { m_parent.DestroyWindow(); }

    // Rows for items 0 (splice), 2 (reflection) and 4 (end).
    void Rows(int count)
    {
        // Row 0 of the grid is the header, so data rows start at 1. Each row stores the index of
        // its event table item in column 0: row 1 holds item 0, row 2 item 2 and row 3 item 4. The
        // odd items are the sections between the events.
        for (int i = 0; i < count; ++i) {
            m_grid.InsertRow(-1);
            m_grid.SetCellData(0, i + 1, static_cast<DWORD>(2 * i));
        }
    }
    // Takes a grid row, counted from 1 below the header, while the list counts its items from 0.
    // The point lies 20 pixels into the row and halfway down, in the list's own coordinates.
    POINT RowPoint(int row) const
    {
        CRect rect;
        m_grid.GetList()->GetItemRect(row - 1, &rect);
        return {rect.left + 20, (rect.top + rect.bottom) / 2};
    }
    HWND List() const { return m_grid.GetList()->GetSafeHwnd(); }
    // The note comes with the grid's timer; waits for it as the user holding the row does, however
    // late a loaded machine gives the timer.
    bool WaitForNote()
    {
        // The steady clock cannot jump when the system time is set, so the limit holds. The loop
        // ends as soon as the note exists, and the limit only matters when it never comes.
        const auto giveUp = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
        while (!m_grid.GetNote() && std::chrono::steady_clock::now() < giveUp) {
            // Timer messages reach the grid only while the queue is handled, so sleeping alone
            // would never bring the note.
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return m_grid.GetNote() != nullptr;
    }

    // The message number to record; it is the one the wheel test expects when the selection moves.
    RecordingParent m_parent{{1536}};
    CDuveEventGrid m_grid;
    // Three events give five items: the events at 0, 2 and 4, and sections at 1 and 3. The first
    // is marked as added and the second carries both echo bits, which the note texts below depend
    // on.
    ComPtr<ITrace> m_trace = MakeTrace({{NegativeSplice, AddedByUser, 0.0}, {Reflection, Echo | PossibleEcho, 1000.0},
        {EndOfAnalysis, 0, 2000.0}});
    // Shared, as the data manager holds its records.
    std::shared_ptr<CTraceInfo> m_sharedRecord = std::make_shared<CTraceInfo>();
    // Bound to the object of the member above, so it has to be declared after it: members are
    // initialised in the order of their declaration.
    CTraceInfo& m_record = *m_sharedRecord;
};

TEST_F(EventGrid, AQuickTapShowsNoNote)
{
    Rows(3);
    // Press and release arrive together, before the grid's timer can bring the note, but the tap
    // must still select the row.
    input::tap(List(), RowPoint(2));
    Pump();
    EXPECT_EQ(m_grid.GetNote(), nullptr);
    EXPECT_EQ(m_grid.GetCurSel(), 2);
}

TEST_F(EventGrid, AHeldRowShowsItsEventsNoteBesideTheListUntilTheRelease)
{
    Rows(3);
    // Presses without releasing; the note appears only while the row is held.
    input::press(List(), RowPoint(2));
    ASSERT_TRUE(WaitForNote());
    // Row 2 holds item 2, which has both Echo and PossibleEcho, and the possible echo is the one
    // named.
    EXPECT_EQ(m_grid.GetNote()->GetText(), "Reflective Fault (Possible Echo)");
    EXPECT_TRUE(m_grid.GetNote()->IsWindowVisible());
    CRect list, note;
    m_grid.GetList()->GetWindowRect(&list);
    m_grid.GetNote()->GetWindowRect(&note);
    EXPECT_EQ(note.left, list.right + 6);
    input::drag(List(), RowPoint(2), RowPoint(3));
    Pump();
    EXPECT_EQ(m_grid.GetNote(), nullptr) << "the drag ends with the release";
}

TEST_F(EventGrid, APressOnAnEmptyGridShowsNothing)
{
    input::press(List(), {20, 20});
    Pump();
    input::release(List(), {20, 20});
    Pump();
    EXPECT_EQ(m_grid.GetNote(), nullptr);
}

struct WheelCase {
    const char* what;
    int rows;
    int selected;
    bool down;
    int selectedAfter;
    // Whether the parent must be told: only when the selection really moves.
    bool told;
};

TEST_F(EventGrid, TheWheelStepsTheSelectionOneRowAndNeverScrollsTheList)
{
    const WheelCase cases[] = {
        {"down from the first row", 3, 1, true, 2, true},
        {"up from the last row", 3, 3, false, 2, true},
        {"down at the last row", 3, 3, true, 3, false},
        {"up at the first row", 3, 1, false, 1, false},
        {"a single row", 1, 1, true, 1, false},
    };
    for (const auto& c : cases) {
        // The cases share one grid, so each starts by removing the rows of the one before.
        m_grid.DeleteAllRows();
        Rows(c.rows);
        m_grid.SetCurSel(c.selected);
        m_grid.GetList()->SetFocus();
        // Cleared after the selection has been set up, so that only what the wheel sends is
        // counted.
        m_parent.sent.clear();
        // The pointer is over row 1 in each case, but the step starts from the selected row: "up
        // from the last row" goes from 3 to 2, whatever row lies under the pointer.
        input::wheel(List(), RowPoint(1), c.down);
        Pump();
        EXPECT_EQ(m_grid.GetCurSel(), c.selectedAfter) << c.what;
        EXPECT_EQ(m_parent.sent.size(), c.told ? 1u : 0u) << c.what;
        if (c.told && !m_parent.sent.empty()) {
            // The new row travels in the first message parameter, and the second is 0.
            EXPECT_EQ(m_parent.sent[0], (Sent{1536, static_cast<WPARAM>(c.selectedAfter), 0})) << c.what;
        }
    }
}

TEST_F(EventGrid, NotesNameTheEventTypeAndItsMark)
{
    // Changes the event inside the trace that the record already holds, so the grid needs no new
    // trace to show the mark.
    auto changed = [this](int index) { EventAt(m_trace.get(), index).as<IEventState>()->put_EventChanged(VARIANT_TRUE); };
    changed(0);
    changed(1);
    // Item 0 was added by the user and is now changed too, so its note names both. Item 1 is only
    // changed. Items 2 and 4 have no mark and get no second line. Index 9 lies past the last item,
    // 4, and gives an empty text, not an error.
    const struct {
        int index;
        const char* text;
    } cases[] = {
        {0, "Non-Reflective Fault\r\n* : Added and modified"},
        {1, "Fiber Section\r\n* : Modified"},
        {2, "Reflective Fault (Possible Echo)"},
        {4, "End of Analysis"},
        {9, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_grid.GetRowTip(c.index), c.text) << c.index;
}

TEST_F(EventGrid, ALaunchLevelEventIsNamedSoWhateverItsType)
{
    auto launch = MakeTrace({{NegativeSplice, LaunchLevel, 0.0}});
    // Only the record is given the new trace. The grid looks the event up through the record at
    // each call, so it follows without being told.
    m_record.SetTrace(launch.get());
    EXPECT_EQ(m_grid.GetRowTip(0), "Launch Level");
}

TEST_F(EventGrid, HelpTopicsFollowTheEventSymbolsAndASectionDiffersByGrid)
{
    // A help id is 0x120000 plus a number that depends on the type, here 162 for the splice and
    // 164 for the reflection. A section of a single trace adds nothing.
    EXPECT_EQ(m_grid.GetRowHelpId(0), 0x120000u + 162);
    EXPECT_EQ(m_grid.GetRowHelpId(1), 0x120000u) << "a section of a single trace";
    EXPECT_EQ(m_grid.GetRowHelpId(2), 0x120000u + 164);
    // This grid never gets a window; looking up help ids and notes works without one.
    CDuveBidirEventGrid bidir;
    EXPECT_EQ(bidir.GetRowHelpId(0), 0x120000u) << "no collection";
    auto pair = MakeBidirTrace({{NegativeSplice, 0, 0.0}, {Reflection, 0, 1000.0}});
    ComPtr<IBidirectionalEventCollection> events;
    pair->get_EventTable(events.put());
    ComPtr<IBidirectionalFiberSection> section;
    ASSERT_EQ(createInstance(CLSID_BidirectionalFiberSection, section), S_OK);
    // The two events of this trace stand at 0 and 1 with no section between them, so the added
    // section becomes item 2.
    events->Add(section.get());
    bidir.SetBidirEvents(events.get());
    EXPECT_EQ(bidir.GetRowHelpId(1), 0x120000u + 164);
    EXPECT_EQ(bidir.GetRowHelpId(2), 0x120000u + 1019) << "a section of a bidirectional trace";
    EXPECT_EQ(bidir.GetRowTip(2), "Fiber Section");
}

} // namespace
