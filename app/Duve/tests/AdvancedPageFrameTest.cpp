// The advanced acquisition page inside Duve's main window on the simulated platform, with real
// taps: a measurement locks the wavelengths, the check boxes and "Auto" until it ends; the page,
// shown again, zooms the graph on the selected event when the graph follows it.

#include "app/Duve/controls/CXSelButton.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CPropertyPageDuveAdvanced.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace input = duve::testing;
using Selector = CPropertyPageDuveAdvanced::Selector;

class AdvancedPageFrame : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }

    // Duve's main window on the default module, shown, with its advanced page of the single-mode
    // group on the data view's first tab.
    void start()
    {
        showFrame();
        ASSERT_TRUE(frame_testing::pumpUntil([this] { return page() != nullptr && page()->IsWindowVisible(); }));
    }
    CDataViewDuve& view() { return *dynamic_cast<CDataViewDuve*>(m_frame->GetDataView()); }
    CPropertyPageDuveAdvanced* page()
    {
        auto* duve = dynamic_cast<CDataViewDuve*>(m_frame->GetDataView());
        return duve ? dynamic_cast<CPropertyPageDuveAdvanced*>(duve->GetAcquisitionPage(false, 0)) : nullptr;
    }
    CXSelButton& selector(Selector which) { return *page()->GetSelector(which); }
    bool enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(page()->GetSafeHwnd(), id)) != FALSE; }
    void tapKnob(Selector which)
    {
        input::tap(selector(which).GetSafeHwnd(), selector(which).Centre());
        input::pumpQueued();
    }
    // A touch on a label of a selector, which chooses it when it may be chosen.
    void tapLabel(Selector which, int position)
    {
        input::tap(selector(which).GetSafeHwnd(), selector(which).LabelCentre(position));
        input::pumpQueued();
    }
    void tapTab(int index)
    {
        input::tap(view().GetTabStrip().m_items[static_cast<size_t>(index)].m_pButton->GetSafeHwnd());
        input::pumpQueued();
    }
    void pressStart() { tapSideButton(side_bar::kStart); }
};

TEST_F(AdvancedPageFrame, AMeasurementLocksTheWavelengthsAndAutoUntilItEnds)
{
    start();
    tapKnob(Selector::Pulse);
    ASSERT_EQ(selector(Selector::Distance).GetSelection(), 1) << "a pulse chosen takes the first range that suits it";
    struct Case {
        const char* state;
        bool free;
    };
    const auto check = [&](const Case& c) {
        for (const int id : { IDC_ADVANCED_WAVELENGTHS, IDC_APPLY_TO_ALL, IDC_HIGH_RESOLUTION })
            EXPECT_EQ(enabled(id), c.free) << c.state << ", control " << id;
        tapLabel(Selector::Distance, 0);
        EXPECT_EQ(selector(Selector::Distance).GetSelection() == 0, c.free) << c.state << ": Auto tapped";
    };
    pressStart();
    ASSERT_FALSE(idle());
    check({ "measuring", false });
    ASSERT_TRUE(frame_testing::pumpUntil([this] { return idle(); }));
    check({ "ended", true });
}

// A document saved with the graph following its selected event: shown again, the page zooms the
// graph on that event and puts the markers around it.
TEST_F(AdvancedPageFrame, ShownAgainThePageZoomsOnTheSelectedEventWhenTheGraphFollowsIt)
{
    start();
    pressStart();
    ASSERT_TRUE(frame_testing::pumpUntil([this] { return idle(); }));
    CFiberInfo* fiber = m_frame->GetDataManager().GetCurrentFiberInfo();
    ASSERT_NE(fiber, nullptr);
    for (int i = 0; i < fiber->GetTraceCount(); ++i)
        fiber->GetTraceInfo(i)->SetZoomOnEvent(1);
    CTraceInfo* record = m_frame->GetDataManager().GetCurrentTraceInfo();
    ASSERT_NE(record, nullptr);
    record->SetEventTableSelectedItemIndex(2);
    CGraphWnd* graph = m_frame->GetGraphWnd();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetDistanceZoom(), 1.0);
    tapTab(1);
    tapTab(0);
    EXPECT_GT(graph->GetDistanceZoom(), 1.0) << "zoomed on the event";
    const auto& markers = m_frame->GetDataManager().GetSavedViewState().values;
    EXPECT_GT(markers[1], 0.0) << "marker A on the event";
    EXPECT_LT(markers[0], markers[1]);
    EXPECT_LT(markers[1], markers[2]);
    EXPECT_LT(markers[2], markers[3]);
}

} // namespace
