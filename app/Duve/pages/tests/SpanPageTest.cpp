// The span page over a graph of a measured trace: marker A placed on the span events, moved by
// the arrows and event jumps, placed by a typed distance, and "Set Span Event" tapped: the span
// start sent rounded to the shown resolution, a span end before the span start refused.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CL_GRAPHIC_DUVE.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/pages/CPropertyPageSpan.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/pages/SpanRules.h"
#include "app/Duve/pages/tests/PageFixtures.h"
#include "app/Duve/results/tests/FakeFrame.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/framework/CRect.h"
#include "platform/server/ComApi.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace pages_test;
using results_test::FakeHost;
using results_test::RecordingParent;
using results_test::Sent;
namespace input = duve::testing;

// Fetches the event table at each call, so it shows what the page has just changed. The cursor
// starts at -1, which is no sample index, so a value that was never filled in does not pass for
// one.
LONG CursorOfSpan(ITrace* trace, bool end)
{
    auto table = EventTable(trace);
    ComPtr<IPhysicalEvent> event;
    if (end)
        table->get_SpanEndEvent(event.put());
    else
        table->get_SpanStartEvent(event.put());
    LONG cursor = -1;
    event->get_CursorA(&cursor);
    return cursor;
}

// Gives the position in metres, which moves when the span start does, even if the event's cursor
// stays. SetSpanSendsTheSpanStartRoundedToTheShownResolution relies on this.
double PositionOfSpan(ITrace* trace, bool end)
{
    auto table = EventTable(trace);
    ComPtr<IPhysicalEvent> event;
    if (end)
        table->get_SpanEndEvent(event.put());
    else
        table->get_SpanStartEvent(event.put());
    double position = 0.0;
    event->get_Position(&position);
    return position;
}

// Page, graph and measurements all work on the one trace in m_trace, so a test can change it
// through the page and check it through the graph or the event table. Every test gets its own
// newly analysed trace.
class SpanPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterServers(); }

    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps gtest from running the test body, which would otherwise
        // use windows that do not exist.
        ASSERT_TRUE(m_view.create(900, 600));
        m_trace = MeasuredTrace();
        m_record.SetTrace(m_trace.get());
        m_graph.SetDistanceUnit(&m_unit);
        ASSERT_TRUE(m_graph.Create(&m_view, CRect(0, 0, 900, 330), 1));
        m_graph.CreateGraph({30, 5, 5, 17}, 3, 3, 0);
        m_graph.CreateMarkerManager(1);
        m_graph.CreateTickManager();
        const int curve = m_graph.AddTrace(0, 1, RGB(0, 0, 255), &m_record, 0);
        ASSERT_EQ(curve, 0);
        // The record has to carry the number of its curve, which is known only once AddTrace has
        // returned.
        m_record.SetIndex(curve);
        m_graph.SetCurrentTrace(curve);
        ASSERT_EQ(createInstance(CLSID_TraceMeasurements, m_measurements), S_OK);
        m_measurements->put_Trace(m_trace.get());

        m_page = std::make_unique<CPropertyPageSpan>(&m_unit, &m_view, 0);
        m_page->SetHost(&m_host);
        m_page->SetDataHost(&m_dataHost);
        m_page->SetGeneralSetup(&m_general);
        m_page->SetGraphWnd(&m_graph);
        ASSERT_TRUE(m_page->Create(&m_view));
        m_page->MoveWindow(0, 340, 650, 250);
        m_page->ShowWindow(SW_SHOW);
        m_page->SetTraceAB(&m_record);
        m_page->SetTraceMeasurements(m_measurements.get());
        // Activation comes last because it places marker A on the span start, and for that the
        // page needs its graph, trace and measurements.
        m_page->OnActivatePage();
        input::pumpQueued();
    }
    void TearDown() override
    {
        // The page goes first, as it was given the addresses of the graph and the view; the graph
        // goes before the view that is its parent.
        m_page.reset();
        m_graph.DestroyWindow();
        m_view.DestroyWindow();
    }
    // Sends real input to the control, so the page has to be shown and in place. The queue is
    // emptied before returning, so a test can check the result at once.
    void Tap(UINT id)
    {
        input::tap(m_page->GetDlgItem(static_cast<int>(id))->GetSafeHwnd());
        input::pumpQueued();
    }
    CString PositionText() const
    {
        CString text;
        m_page->GetDlgItem(IDC_SPAN_POSITION)->GetWindowText(text);
        return text;
    }
    // Takes the distance from the graph's engine and not from the page, which makes it an
    // independent source for the text the page should show.
    double MarkerDistance() const
    {
        return m_graph.GetEngine()->SampleToDistance(m_graph.GetMarkerSample(1), 0);
    }

    RecordingParent m_view{{CPropertyPageSpan::kPageShown, CPropertyPageSpan::kSpanChanged}};
    FakeHost m_host;
    FakeDataHost m_dataHost;
    CDistanceUnit m_unit;
    CSrzSetupGeneral m_general;
    CGraphWnd m_graph;
    ComPtr<ITrace> m_trace;
    ComPtr<ITraceMeasurements> m_measurements;
    // Shared, as the data manager holds its records.
    std::shared_ptr<CTraceInfo> m_sharedRecord = std::make_shared<CTraceInfo>();
    // Bound to the shared record, so m_sharedRecord must be declared before it: members are
    // initialised in the order of their declaration.
    CTraceInfo& m_record = *m_sharedRecord;
    std::unique_ptr<CPropertyPageSpan> m_page;
};

// Only the first message is compared, so later ones do not matter here. The BA radio button must
// stay hidden because the page is in its AB mode.
TEST_F(SpanPage, ActivationPutsMarkerAOnTheSpanStart)
{
    EXPECT_EQ(m_graph.GetMarkerSample(1), CursorOfSpan(m_trace.get(), false));
    EXPECT_EQ(m_view.sent.front(), (Sent{CPropertyPageSpan::kPageShown, CPropertyPageSpan::kModeAB, 0}));
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.4f", MarkerDistance());
    // A marker a hair before zero prints as "-0.0000", for example -0.00001 with four decimals;
    // the page is expected to drop that sign.
    EXPECT_EQ(PositionText(), CString(std::string(expected) == "-0.0000" ? "0.0000" : expected));
    EXPECT_EQ(m_dataHost.zoomClears, 1);
    EXPECT_FALSE(m_page->GetDlgItem(IDC_CHOICE_SPAN_START_BA)->IsWindowVisible());
}

TEST_F(SpanPage, TheSpanEndRadioMovesTheMarkerToTheSpanEnd)
{
    Tap(IDC_CHOICE_SPAN_END);
    EXPECT_EQ(m_page->GetChoice(), CPropertyPageSpan::SpanEnd);
    EXPECT_EQ(m_graph.GetMarkerSample(1), CursorOfSpan(m_trace.get(), true));
}

// The expected text is worked out from the marker after the step, so the test does not depend on
// the step's size, only on its direction and on the left arrow undoing the right one exactly.
TEST_F(SpanPage, ArrowsStepTheMarkerAndTheTextFollows)
{
    const int start = m_graph.GetMarkerSample(1);
    Tap(IDC_STEP_RIGHT);
    const int right = m_graph.GetMarkerSample(1);
    EXPECT_GT(right, start);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.4f", MarkerDistance());
    EXPECT_EQ(PositionText(), CString(expected));
    Tap(IDC_STEP_LEFT);
    EXPECT_EQ(m_graph.GetMarkerSample(1), start);
}

TEST_F(SpanPage, EventJumpsGoToTheNeighbouringPhysicalEvents)
{
    const LONG spanStart = CursorOfSpan(m_trace.get(), false);
    // The first argument of FindEventAB selects the direction, true meaning backwards, and the
    // second is the sample to search from. Coming back to spanStart afterwards also shows that no
    // event between the two was skipped.
    const int next = m_page->FindEventAB(false, spanStart);
    ASSERT_GT(next, spanStart);
    Tap(IDC_NEXT_EVENT);
    EXPECT_EQ(m_graph.GetMarkerSample(1), next);
    Tap(IDC_PREVIOUS_EVENT);
    EXPECT_EQ(m_graph.GetMarkerSample(1), spanStart);
    // Nothing before the first event: the marker stays.
    m_graph.SetMarkerPosition(1, 0, 0, TRUE);
    // The search answers -1 when there is no event on that side. The page must not take this for a
    // sample, so the marker is expected to remain at 0.
    EXPECT_EQ(m_page->FindEventAB(true, 0), -1);
    Tap(IDC_PREVIOUS_EVENT);
    EXPECT_EQ(m_graph.GetMarkerSample(1), 0);
}

TEST_F(SpanPage, ATypedDistancePlacesTheMarkerWhenTheEditLosesTheFocus)
{
    input::tap(m_page->GetDlgItem(IDC_SPAN_POSITION)->GetSafeHwnd());
    input::pumpQueued();
    // The old text is cleared once the edit has the focus, so what is typed becomes the whole text
    // and is not added to the former position.
    m_page->GetDlgItem(IDC_SPAN_POSITION)->SetWindowText("");
    input::typeText(u"5.0000");
    input::pumpQueued();
    EXPECT_EQ(PositionText(), CString("5.0000"));
    // The focus leaves the edit for ">>": the typed place first, then the jump from there.
    LONG typed = 0;
    // The edit shows kilometres and the measurements take metres, hence 5000.0 for "5.0000". The
    // target is searched from this typed place, not from where the marker stood before.
    m_measurements->DistanceToIndex(5000.0, &typed);
    const int next = m_page->FindEventAB(false, typed);
    ASSERT_GT(next, typed);
    Tap(IDC_NEXT_EVENT);
    EXPECT_EQ(m_graph.GetMarkerSample(1), next);
}

// Four decimals send the start to 0.1 m, two decimals to 10 m.
TEST_F(SpanPage, SetSpanSendsTheSpanStartRoundedToTheShownResolution)
{
    const struct {
        int decimals;
    } cases[] = {{4}, {2}};
    for (const auto& c : cases) {
        m_general.SetDistanceDecimals(c.decimals);
        // Forty samples past the present span start, which the previous round has already moved,
        // so each round really asks for a new place.
        const LONG target = CursorOfSpan(m_trace.get(), false) + 40;
        m_graph.SetMarkerPosition(1, target, 0, TRUE);
        double distance = 0.0;
        m_measurements->IndexToDistance(target, &distance);
        // Positions are counted from the span start: where it went shows in the span end's.
        const double endBefore = PositionOfSpan(m_trace.get(), true);
        m_view.sent.clear();
        Tap(IDC_SET_SPAN);
        // When the start moves on by some distance, the end's position shrinks by the same amount:
        // an end at 25000 m that reads 24960 m afterwards means the start was sent to 40 m.
        const double sent = endBefore - PositionOfSpan(m_trace.get(), true);
        EXPECT_NEAR(sent, span_rules::RoundToResolution(distance, c.decimals), 1e-6) << c.decimals;
        EXPECT_EQ(m_view.sent, (std::vector<Sent>{{CPropertyPageSpan::kSpanChanged, 0, 0}}));
        // Rounding can shift the start away from where the marker was put, so the marker must be
        // moved to the event's final cursor.
        EXPECT_EQ(m_graph.GetMarkerSample(1), CursorOfSpan(m_trace.get(), false));
        EXPECT_TRUE(m_host.messages.empty());
    }
}

// Unlike the test above, this one expects a refusal: the message about the order appears, the end
// keeps its position to the last bit, and the marker returns to the old span end instead of
// staying on the refused place.
TEST_F(SpanPage, ASpanEndOnTheSpanStartIsRefusedInTheBidirectionalMode)
{
    m_host.workingMode = 2;
    Tap(IDC_CHOICE_SPAN_END);
    const double end = PositionOfSpan(m_trace.get(), true);
    m_graph.SetMarkerPosition(1, CursorOfSpan(m_trace.get(), false), 0, TRUE);
    Tap(IDC_SET_SPAN);
    EXPECT_EQ(m_host.messages, (std::vector<UINT>{IDS_SPAN_ORDER}));
    EXPECT_EQ(PositionOfSpan(m_trace.get(), true), end);
    EXPECT_EQ(m_graph.GetMarkerSample(1), CursorOfSpan(m_trace.get(), true));
}

TEST_F(SpanPage, AWheelNotchStepsTheMarker)
{
    const int start = m_graph.GetMarkerSample(1);
    // The wheel is turned over a point 5 pixels inside the lower right corner of the page itself.
    CRect rect;
    m_page->GetClientRect(&rect);
    input::wheel(m_page->GetSafeHwnd(), {rect.right - 5, rect.bottom - 5}, true);
    input::pumpQueued();
    EXPECT_GT(m_graph.GetMarkerSample(1), start);
}

// Shown only with an acquisition setup; a tap asks the host with the launch event's and the span
// end's positions in the distance unit.
TEST_F(SpanPage, UpdateSpanPositionAsksWithTheSpanOfTheShownTrace)
{
    EXPECT_FALSE(m_page->GetDlgItem(IDC_UPDATE_SPAN_POSITION)->IsWindowVisible());
    CSrzSetupAcquisition acquisition;
    m_page->SetSpanPositionSetup(&acquisition);
    ASSERT_TRUE(m_page->GetDlgItem(IDC_UPDATE_SPAN_POSITION)->IsWindowVisible());
    Tap(IDC_UPDATE_SPAN_POSITION);
    // The expected end is formatted by the same unit object with four decimals. The launch event
    // lies at zero, and FakeDataHost joins both texts with " / ".
    std::string end;
    m_unit.FormatDistance(PositionOfSpan(m_trace.get(), true), end, true, true, false, 4);
    EXPECT_EQ(m_dataHost.spanTexts, std::vector<std::string>{"0.0000 km / " + end});
}

} // namespace
