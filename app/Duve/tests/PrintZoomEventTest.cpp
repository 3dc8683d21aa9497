// The event a printed report zooms on: the one selected in the event table while a measure page
// shows, as a user selects it (its row tapped, then the measure page's tab tapped); in any other
// view the report zooms on none.

#include "app/Duve/core/CDuveGateway.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/results/CDuveEventGrid.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/results/CXGridListBox.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>


namespace {

namespace input = duve::testing;

// The frame with its print gateway's zoom event in reach.
class PrintingFrame : public CMainWinEnhancedToolBar {
public:
    using CMainWin::SetPrintZoomEvent;
};

class PrintZoomEvent : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }

    // The frame started on the simulated module, its measurement ended.
    PrintingFrame* Measured()
    {
        auto* frame = createFrame<PrintingFrame>();
        if (!frame)
            return nullptr;
        frame->ActivateFrame(SW_SHOW);
        awaitStart();
        if (HasFatalFailure())
            return nullptr;
        measure();
        return HasFatalFailure() ? nullptr : frame;
    }

    // A tap on the data view's tab of the page; false when the view has no such tab.
    bool ShowPage(CWnd* page)
    {
        auto* view = m_frame->GetDataView();
        for (int tab = 0; page && view && tab < view->GetTabCount(); ++tab) {
            if (view->GetTabPage(tab) != page)
                continue;
            input::tap(view->GetTabStrip().m_items[static_cast<std::size_t>(tab)].m_pButton->GetSafeHwnd());
            input::pumpQueued();
            return page->IsWindowVisible();
        }
        return false;
    }

    int ZoomEvent(PrintingFrame& frame)
    {
        CDuveGateway gateway;
        frame.SetPrintZoomEvent(gateway);
        return gateway.m_nSelection;
    }
};

TEST_F(PrintZoomEvent, TheMeasurePagesZoomOnTheSelectedEventAndTheOtherViewsOnNone)
{
    PrintingFrame* frame = Measured();
    ASSERT_TRUE(frame);
    auto* view = dynamic_cast<CDataViewDuve*>(frame->GetDataView());
    ASSERT_TRUE(view);
    CPropertyPageEvent* events = view->GetEventPage();
    ASSERT_TRUE(ShowPage(events));
    ASSERT_GT(::SendMessage(events->GetGrid()->GetList()->GetSafeHwnd(), LB_GETCOUNT, 0, 0), 3) << "the measured trace's events listed";
    constexpr int kRow = 3;
    CRect rect;
    events->GetGrid()->GetList()->GetItemRect(kRow - 1, &rect);
    input::tap(events->GetGrid()->GetList()->GetSafeHwnd(), { rect.left + 30, (rect.top + rect.bottom) / 2 });
    input::pumpQueued();
    ASSERT_EQ(events->GetGrid()->GetCurSel(), kRow);
    const int selected = events->GetCurrentEventIndex();
    ASSERT_EQ(selected, events->RowToEventIndex(kRow));
    EXPECT_EQ(ZoomEvent(*frame), -1) << "the event page's view state is no measure page";

    CWnd* measure = nullptr;
    for (int tab = 0; tab < view->GetTabCount() && !measure; ++tab)
        if (CWnd* page = view->GetTabPage(tab); page && page != events && !dynamic_cast<CPropertyPageEvent*>(page))
            if (ShowPage(page) && frame->GetModeManager().GetViewState() >= 7 && frame->GetModeManager().GetViewState() <= 10)
                measure = page;
    ASSERT_TRUE(measure) << "a measure page shown";
    EXPECT_EQ(ZoomEvent(*frame), selected) << "view state " << frame->GetModeManager().GetViewState();
}

} // namespace
