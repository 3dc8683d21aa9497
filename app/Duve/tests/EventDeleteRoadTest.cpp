// An event deleted from a measured trace as a user deletes it: its row of the event table tapped,
// Delete tapped and agreed to; the table on screen no longer lists it and keeps the others. Then
// an insertion left open when Start replaces the changed trace.

#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/results/CButtonScrollBar.h"
#include "app/Duve/results/CDuveEventGrid.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/results/CXGridListBox.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/framework/CWinApp.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace input = duve::testing;
using frame_testing::pumpUntil;

constexpr int kLocationColumn = 2;
constexpr const char* kProgramName = "Duve";
constexpr LONG kKeptRoles = EndOfFiber | LaunchLevel | SpanStart | SpanEnd;

class EventDeleteRoad : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }
    int answerBox(const std::string& text) override
    {
        if (text.find("delete this event") != std::string::npos)
            return IDYES;
        return m_declineOthers ? IDNO : IDOK;
    }
    // The edit panel's event type button, while a panel shows it.
    HWND eventTypeButton() const
    {
        HWND found = nullptr;
        EnumChildWindows(m_window, [](HWND child, LPARAM param) {
            if (GetDlgCtrlID(child) == IDC_EVENT_TYPE_BUTTON && IsWindowVisible(child))
                *reinterpret_cast<HWND*>(param) = child;
            return TRUE;
        }, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // Its row tapped, Delete tapped and agreed to.
    void deleteRow(CPropertyPageEvent& page, int row)
    {
        CRect rect;
        page.GetGrid()->GetList()->GetItemRect(row - 1, &rect);
        input::tap(page.GetGrid()->GetList()->GetSafeHwnd(), {rect.left + 30, (rect.top + rect.bottom) / 2});
        input::pumpQueued();
        ASSERT_EQ(page.GetGrid()->GetCurSel(), row);
        input::tap(page.GetDlgItem(IDC_EVENT_DELETE)->GetSafeHwnd());
        input::pumpQueued();
    }
    bool m_declineOthers = false;
    CPropertyPageEvent* showEventPage()
    {
        auto* view = dynamic_cast<CDataViewDuve*>(m_frame->GetDataView());
        CPropertyPageEvent* page = view ? view->GetEventPage() : nullptr;
        for (int tab = 0; page && tab < view->GetTabCount() && !page->IsWindowVisible(); ++tab) {
            if (view->GetTabPage(tab) != page)
                continue;
            input::tap(view->GetTabStrip().m_items[static_cast<std::size_t>(tab)].m_pButton->GetSafeHwnd());
            input::pumpQueued();
        }
        return page && page->IsWindowVisible() ? page : nullptr;
    }
    // The location cell of each row the list shows, the heading row left out.
    static std::vector<std::string> shownLocations(CPropertyPageEvent& page)
    {
        CDuveEventGrid& grid = *page.GetGrid();
        const auto rows = ::SendMessage(grid.GetList()->GetSafeHwnd(), LB_GETCOUNT, 0, 0);
        std::vector<std::string> locations;
        for (int row = 1; row <= rows; ++row) {
            CString text;
            grid.GetCell(kLocationColumn, row, &text, nullptr, nullptr);
            locations.emplace_back(text.GetString());
        }
        return locations;
    }
    // Each row's physical event, or null for a fibre section.
    static std::vector<ComPtr<IPhysicalEvent>> rowEvents(CPropertyPageEvent& page)
    {
        ComPtr<IEventCollection> table;
        page.GetTraceInfo()->GetTrace()->get_EventTable(table.put());
        std::vector<ComPtr<IPhysicalEvent>> events;
        for (int row = 1; table && row < page.GetGrid()->GetRowCount(); ++row) {
            ComPtr<IEvent> event;
            table->get_Item(page.RowToEventIndex(row), event.put());
            events.push_back(object_calls::Query<IPhysicalEvent>(event.get()));
        }
        return events;
    }
    // The first row of an event the user may delete: a plain event, none of the trace's marks.
    static int deletableRow(const std::vector<ComPtr<IPhysicalEvent>>& events)
    {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (!events[i])
                continue;
            EEventType type = PositiveSplice;
            LONG status = 0;
            events[i]->get_Type(&type);
            events[i]->get_Status(&status);
            if (!(type & 4) && !(status & kKeptRoles))
                return static_cast<int>(i) + 1;
        }
        return -1;
    }
};

// The locations of the rows that list an event (a section's row shows its length there).
std::vector<std::string> eventLocations(
    const std::vector<std::string>& locations, const std::vector<ComPtr<IPhysicalEvent>>& events)
{
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < locations.size() && i < events.size(); ++i) {
        if (events[i])
            shown.push_back(locations[i]);
    }
    return shown;
}

TEST_F(EventDeleteRoad, ADeletedEventLeavesTheTableOnScreen)
{
    // The program as its start names it: the question has no caption of its own and shows this.
    CWinApp program(kProgramName);
    ASSERT_NO_FATAL_FAILURE(startFrame());
    ASSERT_NO_FATAL_FAILURE(measure());
    CPropertyPageEvent* page = showEventPage();
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> rowsBefore = shownLocations(*page);
    const auto events = rowEvents(*page);
    ASSERT_EQ(events.size(), rowsBefore.size());
    const int row = deletableRow(events);
    ASSERT_GT(row, 0) << "the measured link has a plain event";
    const std::string deleted = rowsBefore[static_cast<std::size_t>(row - 1)];
    std::vector<std::string> expected = eventLocations(rowsBefore, events);
    ASSERT_EQ(std::count(expected.begin(), expected.end(), deleted), 1) << "one event at " << deleted;
    expected.erase(std::find(expected.begin(), expected.end(), deleted));

    ASSERT_NO_FATAL_FAILURE(deleteRow(*page, row));

    const std::vector<std::string> rowsAfter = shownLocations(*page);
    EXPECT_LT(rowsAfter.size(), rowsBefore.size());
    EXPECT_EQ(eventLocations(rowsAfter, rowEvents(*page)), expected) << "the other events listed as before";
    ASSERT_EQ(m_boxes.size(), 1u) << testing::PrintToString(m_boxes);
    EXPECT_EQ(m_boxCaptions, std::vector<std::string> {kProgramName}) << "a question, no error";
}

// An event's insertion open on the changed trace, then Start, the changes not saved: the trace
// and its curve go, and so does the panel that stood on them; nothing of it takes taps.
TEST_F(EventDeleteRoad, AnInsertionLeftOpenEndsWhenStartReplacesItsTrace)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    ASSERT_NO_FATAL_FAILURE(measure());
    CPropertyPageEvent* page = showEventPage();
    ASSERT_NE(page, nullptr);
    const int row = deletableRow(rowEvents(*page));
    ASSERT_GT(row, 0) << "the measured link has a plain event";
    ASSERT_NO_FATAL_FAILURE(deleteRow(*page, row));
    input::tap(page->GetDlgItem(IDC_EVENT_INSERT)->GetSafeHwnd());
    input::pumpQueued();
    ASSERT_NE(eventTypeButton(), nullptr) << "the insertion's panel is open";
    m_declineOthers = true;
    tapSideButton(side_bar::kStart);
    ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring(); }));
    EXPECT_EQ(eventTypeButton(), nullptr) << "boxes: " << testing::PrintToString(m_boxes);
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
}

} // namespace
