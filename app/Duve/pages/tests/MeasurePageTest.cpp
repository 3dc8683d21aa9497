// The measurement page over a graph of a measured trace: the kinds chosen with their buttons, the
// values of the general setup's methods in their fields, the marker navigator's arrows, wheel,
// marker buttons and typed positions, and the page following the graph's markers as the main
// frame has it do.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CL_GRAPHIC_DUVE.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/pages/CPropertyPageMeasure.h"
#include "app/Duve/pages/MeasureTexts.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/pages/tests/PageFixtures.h"
#include "app/Duve/results/tests/FakeFrame.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CRect.h"
#include "platform/server/ComApi.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace pages_test;
using results_test::FakeHost;
using results_test::RecordingParent;
using results_test::Sent;
namespace input = duve::testing;

// The main frame's part: a marker moved or placed on the graph has the page measure again.
class Frame : public RecordingParent {
public:
    using RecordingParent::RecordingParent;
    // The callback runs before the message is recorded, and the message is still passed on. While
    // markerMoved is empty, marker messages go straight to the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if ((message == CGraphWnd::kMarkerMoved || message == CGraphWnd::kMarkerPlaced) && markerMoved)
            markerMoved();
        return RecordingParent::WindowProc(message, wParam, lParam);
    }
    // Set at the end of the fixture's SetUp and cleared at the start of its TearDown, so it runs
    // only while the page exists.
    std::function<void()> markerMoved;
};

// The measured trace drawn over twice its range, its second half at the noise floor: another
// wavelength measured over a longer range.
ComPtr<ITrace> LongerTrace()
{
    ComPtr<ITrace> trace = MeasuredTrace();
    auto single = comQuery<ISinglePulseTrace>(trace.get());
    SAFEARRAY* samples = nullptr;
    EXPECT_EQ(single->get_Samples(&samples), S_OK);
    // The upper bound is the last valid index, so the count is one more: a bound of 999 means 1000
    // samples.
    LONG last = -1;
    SafeArrayGetUBound(samples, 1, &last);
    const LONG count = last + 1;
    SAFEARRAY* longer = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(2 * count));
    double* from = nullptr;
    double* to = nullptr;
    // Accessing the data locks both arrays and gives plain pointers, which are valid only until
    // the matching unaccess calls.
    SafeArrayAccessData(samples, reinterpret_cast<void**>(&from));
    SafeArrayAccessData(longer, reinterpret_cast<void**>(&to));
    std::copy(from, from + count, to);
    // The second half repeats the last measured sample: with 1000 samples, places 1000 to 1999
    // take the value at 999.
    std::fill(to + count, to + 2 * count, from[count - 1]);
    // Both locks are released before the array is handed on, and SafeArrayDestroy refuses an array
    // that is still locked.
    SafeArrayUnaccessData(longer);
    SafeArrayUnaccessData(samples);
    EXPECT_EQ(single->put_Samples(longer), S_OK);
    // Both arrays belong to this function: one was returned through an out parameter and the other
    // was created here. Passing an array to put_Samples does not hand over its ownership.
    SafeArrayDestroy(longer);
    SafeArrayDestroy(samples);
    return trace;
}

// The page, the graph and the parent frame work in a loop: the page or its navigator moves a
// marker on the graph, the graph reports to m_view, and m_view has the page measure again.
// Expected texts are calculated from the markers where they really stand, by asking m_measurements
// directly, so the tests need no fixed values in dB.
class MeasurePage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterServers(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_view.create(900, 600));
        m_trace = MeasuredTrace();
        m_record.SetTrace(m_trace.get());
        m_graph.SetDistanceUnit(&m_unit);
        ASSERT_TRUE(m_graph.Create(&m_view, CRect(0, 0, 900, 330), 1));
        m_graph.CreateGraph({30, 5, 5, 17}, 3, 3, 0);
        m_graph.CreateMarkerManager(3);
        // The owner is the window that receives the graph's marker messages, here the Frame that
        // passes them on to the page.
        m_graph.SetOwner(m_view.GetSafeHwnd());
        const int curve = m_graph.AddTrace(0, 1, RGB(0, 0, 255), &m_record, 0);
        ASSERT_EQ(curve, 0);
        m_record.SetIndex(curve);
        m_graph.SetCurrentTrace(curve);
        ASSERT_EQ(createInstance(CLSID_TraceMeasurements, m_measurements), S_OK);
        m_measurements->put_Trace(m_trace.get());

        m_page = std::make_unique<CPropertyPageMeasure>(&m_view, &m_unit);
        m_page->SetHost(&m_host);
        m_page->SetDataHost(&m_dataHost);
        m_page->SetGeneralSetup(&m_general);
        m_page->SetGraphWnd(&m_graph);
        ASSERT_TRUE(m_page->Create(&m_view));
        m_page->MoveWindow(0, 340, 650, 250);
        m_page->ShowWindow(SW_SHOW);
        m_page->SetTraceMeasurements(m_measurements.get());
        // The four positions are in metres and in the order a, A, B, b; the outer two stand 100 m
        // outside A and B.
        m_page->SetTraceAndMarkers(&m_record, 4900.0, 5000.0, 12000.0, 12100.0, 0);
        m_page->EnableControls(true);
        m_page->OnActivatePage();
        // Connected only now that the page has its graph, trace and measurements, so no marker
        // message of the setup makes a half-prepared page measure. The pump below then handles
        // what is still queued.
        m_view.markerMoved = [this] { m_page->Recompute(); };
        input::pumpQueued();
    }
    void TearDown() override
    {
        // The callback dereferences m_page, so it is removed before the page goes; a late marker
        // message would otherwise reach a null pointer.
        m_view.markerMoved = nullptr;
        m_page.reset();
        m_graph.DestroyWindow();
        m_view.DestroyWindow();
    }

    // Looks on the page itself first and then in its navigator, so tests can use one id whichever
    // window owns the control. The result is null if neither has it; the result panel is not
    // searched here.
    CWnd* Item(int id) const
    {
        if (CWnd* item = m_page->GetDlgItem(id))
            return item;
        return m_page->GetNavigator().GetDlgItem(id);
    }
    // Falls back to the result panel for ids that Item does not find. The id must exist in one of
    // the three windows, as the last lookup is not checked.
    CString Text(int id) const
    {
        CWnd* item = Item(id);
        if (!item)
            item = m_page->GetResultPanel().GetDlgItem(id);
        CString text;
        item->GetWindowText(text);
        return text;
    }
    void Tap(int id)
    {
        input::tap(Item(id)->GetSafeHwnd());
        input::pumpQueued();
    }
    // Asks the result panel first, the reverse of Text. IsWindowVisible also reports false when a
    // parent window is hidden, so the answer holds for what is really on screen.
    bool Visible(int id) const
    {
        CWnd* item = m_page->GetResultPanel().GetDlgItem(id);
        return (item ? item : Item(id))->IsWindowVisible() != FALSE;
    }
    // Markers 1 to 4 are A, B, a and b. The graph gives A and B as positions but a and b as
    // distances from them: with A at 5 km and the third value 0.1, a is at 4.9 km, or 4900 m. The
    // sum is made in display units and then converted.
    double Metres(int marker) const
    {
        const auto markers = m_graph.GetMarkerDistances();
        switch (marker) {
        case 1: return m_unit.DisplayToMeters(markers[0]);
        case 2: return m_unit.DisplayToMeters(markers[1]);
        case 3: return m_unit.DisplayToMeters(markers[0] - markers[2]);
        default: return m_unit.DisplayToMeters(markers[1] + markers[3]);
        }
    }
    // The arguments go in order along the fibre, a, A, B, b, which is why marker 3 comes first.
    // The result is formatted as text so that it can be compared with the field as shown.
    CString FourPointLoss() const
    {
        double loss = 0.0;
        m_measurements->SpliceLoss(Metres(3), Metres(1), Metres(2), Metres(4), &loss);
        return measure_text::Loss(loss, 3);
    }
    // Uses A and B alone; the outer markers have no part in this loss.
    CString LsaLoss() const
    {
        double loss = 0.0;
        m_measurements->Loss(Metres(1), Metres(2), &loss);
        return measure_text::Loss(loss, 3);
    }

    // Two kinds of message are recorded in one list, so tests interested in only one of them
    // filter the list before comparing.
    Frame m_view{{CPropertyPageMeasure::kPageShown, CPropertyPageMeasure::kMarkerTyped}};
    FakeHost m_host;
    FakeDataHost m_dataHost;
    CDistanceUnit m_unit;
    CSrzSetupGeneral m_general;
    CGraphWnd m_graph;
    ComPtr<ITrace> m_trace;
    ComPtr<ITraceMeasurements> m_measurements;
    // Shared, as the data manager holds its records.
    std::shared_ptr<CTraceInfo> m_sharedRecord = std::make_shared<CTraceInfo>();
    // Must stay below m_sharedRecord, whose object it refers to from construction on.
    CTraceInfo& m_record = *m_sharedRecord;
    // A member and not a local of the one test that uses it, so the record is still there when
    // TearDown destroys the graph that draws it.
    std::shared_ptr<CTraceInfo> m_longerRecord = std::make_shared<CTraceInfo>();
    std::unique_ptr<CPropertyPageMeasure> m_page;
};

TEST_F(MeasurePage, ActivationPutsTheMarkersOnTheGraphAndShowsTheFourPointLoss)
{
    // A marker stands on a sample, so a position given in metres comes back with a small
    // deviation, here allowed up to 5 m.
    EXPECT_NEAR(Metres(1), 5000.0, 5.0);
    EXPECT_NEAR(Metres(2), 12000.0, 5.0);
    EXPECT_EQ(m_page->GetKind(), CPropertyPageMeasure::Loss);
    EXPECT_EQ(m_view.sent.front(), (Sent{CPropertyPageMeasure::kPageShown, 9, 0}));
    EXPECT_EQ(Text(IDC_INFO_TITLE), CString("Loss (dB)"));
    EXPECT_EQ(Text(IDC_CAPTION_CENTRE), CString("4-pt. Ev. Loss"));
    EXPECT_EQ(Text(IDC_VALUE_CENTRE), FourPointLoss());
    // Without this check the comparison above would also pass if both sides had no value to show.
    EXPECT_NE(Text(IDC_VALUE_CENTRE), CString(measure_text::kMissing));
    // The navigator shows A and B in the display unit and their distance in it too.
    EXPECT_EQ(Text(IDC_NAV_UNIT_A), CString("km"));
    // The field holds 4 decimals of a kilometre, so rounding costs at most 0.00005, inside the
    // tolerance of 0.0001.
    EXPECT_NEAR(std::strtod(Text(IDC_NAV_POSITION_A).GetString(), nullptr), Metres(1) / 1000.0, 1e-4);
    EXPECT_NEAR(std::strtod(Text(IDC_NAV_DISTANCE).GetString(), nullptr), (Metres(2) - Metres(1)) / 1000.0, 1e-3);
    // The record keeps the positions for the next time the trace is shown.
    EXPECT_NEAR(m_record.GetViewState().values[1], Metres(1), 1e-9);
    // The values are kept in the order a, A, B, b, so index 2 is B.
    EXPECT_NEAR(m_record.GetViewState().values[2], Metres(2), 1e-9);
}

TEST_F(MeasurePage, EachKindButtonSetsItsModesAndItsResultLayout)
{
    // Loss comes last because the page opens with it: each tap then changes the kind, and the
    // final one checks the way back.
    const struct {
        int radio;
        int kind;
        WPARAM applicationMode;
        int navigatorMode;
        // Kinds with two values use the left and right fields and hide the centre one; the others
        // do the opposite.
        bool twoValues;
        const char* title;
        const char* caption; // the centre's or the left one's
    } cases[] = {
        {IDC_KIND_REFLECTANCE, CPropertyPageMeasure::Reflectance, 8, 4, false, "Reflectance (dB)", "3-pt. Reflectance"},
        {IDC_KIND_ATTENUATION, CPropertyPageMeasure::Attenuation, 7, 1, false, "Attenuation (dB/km)", "A-B LSA Att."},
        {IDC_KIND_ORL, CPropertyPageMeasure::Orl, 10, 1, true, "ORL (dB)", "A-B ORL"},
        {IDC_KIND_LOSS, CPropertyPageMeasure::Loss, 9, 2, false, "Loss (dB)", "4-pt. Ev. Loss"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison below proves that a tap sends the message
        // exactly once and with this kind's mode.
        m_view.sent.clear();
        Tap(c.radio);
        EXPECT_EQ(m_page->GetKind(), c.kind) << c.title;
        EXPECT_EQ(m_view.sent, (std::vector<Sent>{{CPropertyPageMeasure::kPageShown, c.applicationMode, 0}})) << c.title;
        EXPECT_EQ(m_page->GetNavigator().GetMarkerMode(), c.navigatorMode) << c.title;
        EXPECT_EQ(Text(IDC_INFO_TITLE), CString(c.title));
        EXPECT_EQ(Visible(IDC_VALUE_LEFT), c.twoValues) << c.title;
        EXPECT_EQ(Visible(IDC_VALUE_CENTRE), !c.twoValues) << c.title;
        EXPECT_EQ(Text(c.twoValues ? IDC_CAPTION_LEFT : IDC_CAPTION_CENTRE), CString(c.caption));
        // Attenuation and ORL work with A and B only: the panel shows A, B and AB.
        EXPECT_EQ(Item(IDC_NAV_TWO_AB)->IsWindowVisible() != FALSE, c.navigatorMode == 1) << c.title;
    }
}

TEST_F(MeasurePage, LossMethodTwoShowsBothLossesSideBySide)
{
    // The page has a pointer to this setup, and the new method shows once Recompute has run.
    m_general.SetLossMethods(2);
    m_page->Recompute();
    EXPECT_EQ(Text(IDC_CAPTION_LEFT), CString("4-pt. Ev. Loss"));
    EXPECT_EQ(Text(IDC_CAPTION_RIGHT), CString("A-B LSA Loss"));
    EXPECT_EQ(Text(IDC_VALUE_LEFT), FourPointLoss());
    EXPECT_EQ(Text(IDC_VALUE_RIGHT), LsaLoss());
    // Method 1 returns to a single value in the centre field, now the LSA loss in place of the
    // four-point loss.
    m_general.SetLossMethods(1);
    m_page->Recompute();
    EXPECT_EQ(Text(IDC_VALUE_CENTRE), LsaLoss());
}

TEST_F(MeasurePage, AttenuationIsShownPerKilometreWhateverTheDistanceUnit)
{
    // Method 2 shows both results, the two-point one on the left and the LSA one on the right.
    m_general.SetAttenuationMethods(2);
    Tap(IDC_KIND_ATTENUATION);
    const CString km = Text(IDC_VALUE_RIGHT);
    const CString twoPointKm = Text(IDC_VALUE_LEFT);
    EXPECT_NE(km, CString(measure_text::kMissing));
    double attenuation = 0.0;
    m_measurements->Attenuation(Metres(1), Metres(2), &attenuation);
    // The measurement is per metre and the field per kilometre, hence the factor: 0.0002 dB/m is
    // shown as 0.2 dB/km.
    EXPECT_EQ(km, CString(measure_text::Attenuation(attenuation * 1000.0, 3)));
    // The two-point value is taken from two places of a noisy curve, so it is only required to
    // come close to the LSA value.
    EXPECT_NEAR(std::strtod(twoPointKm.GetString(), nullptr), attenuation * 1000.0, 0.05);
    // After the change of unit the graph is given the unit again and the markers are put back,
    // since its distances are in display units.
    m_unit.SetSystem("Miles");
    m_graph.SetDistanceUnit(&m_unit);
    m_page->ApplyMarkersToGraph();
    m_page->Recompute();
    EXPECT_EQ(Text(IDC_INFO_TITLE), CString("Attenuation (dB/km)"));
    // A value wrongly converted to miles would be about 1.6 times as large, 0.32 in place of 0.2,
    // far outside the tolerance. The tolerance leaves room for markers that land on a neighbouring
    // sample.
    EXPECT_NEAR(std::strtod(Text(IDC_VALUE_RIGHT).GetString(), nullptr), std::strtod(km.GetString(), nullptr), 0.01);
}

TEST_F(MeasurePage, TheArrowsMoveTheSelectedMarkerAndThePageMeasuresAgain)
{
    const int a = m_graph.GetMarkerSample(1);
    const int b = m_graph.GetMarkerSample(2);
    const CString before = Text(IDC_NAV_POSITION_A);
    Tap(IDC_NAV_RIGHT);
    // Only the direction of the move is checked, not its size, so the test does not depend on the
    // arrow's step.
    EXPECT_GT(m_graph.GetMarkerSample(1), a);
    EXPECT_EQ(m_graph.GetMarkerSample(2), b);
    EXPECT_NE(Text(IDC_NAV_POSITION_A), before);
    // The expected loss is calculated from the marker's new place, so a page that had not measured
    // again would be noticed if the loss changed.
    EXPECT_EQ(Text(IDC_VALUE_CENTRE), FourPointLoss());
    EXPECT_NEAR(std::strtod(Text(IDC_NAV_POSITION_A).GetString(), nullptr), Metres(1) / 1000.0, 1e-4);
    // B chosen with its button: the arrows move B now.
    Tap(IDC_NAV_B);
    EXPECT_EQ(m_page->GetNavigator().GetSelectedMarker(), 2);
    Tap(IDC_NAV_LEFT);
    EXPECT_LT(m_graph.GetMarkerSample(2), b);
    EXPECT_EQ(Text(IDC_VALUE_CENTRE), FourPointLoss());
}

TEST_F(MeasurePage, TheWheelTurnedForwardMovesTheSelectedMarkerLeft)
{
    const int a = m_graph.GetMarkerSample(1);
    CRect rect;
    m_page->GetClientRect(&rect);
    // The wheel is turned over a point 5 pixels inside the lower right corner of the page, so the
    // page has to act on it without the pointer being over the navigator's arrows. Here false is
    // the forward turn.
    input::wheel(m_page->GetSafeHwnd(), {rect.right - 5, rect.bottom - 5}, false);
    input::pumpQueued();
    const int left = m_graph.GetMarkerSample(1);
    EXPECT_LT(left, a);
    input::wheel(m_page->GetSafeHwnd(), {rect.right - 5, rect.bottom - 5}, true);
    input::pumpQueued();
    // Compared with the place reached by the first turn and not with the start, as the two turns
    // need not cancel out exactly.
    EXPECT_GT(m_graph.GetMarkerSample(1), left);
}

TEST_F(MeasurePage, TheLinkedMarkersMoveTogetherAndIgnoreAnotherSelection)
{
    // The button that links A and B is shown only for kinds that work with these two markers, so
    // attenuation is chosen first.
    Tap(IDC_KIND_ATTENUATION);
    Tap(IDC_NAV_TWO_AB);
    ASSERT_TRUE(m_graph.GetMarkerManager()->IsLinked());
    // Selection 5 stands for the linked pair. Choosing a single marker, as the next line does,
    // must leave it in place while the link lasts.
    EXPECT_EQ(m_page->GetNavigator().GetSelectedMarker(), 5);
    m_page->GetNavigator().SelectMarker(2);
    EXPECT_EQ(m_page->GetNavigator().GetSelectedMarker(), 5);
    const int a = m_graph.GetMarkerSample(1);
    const int b = m_graph.GetMarkerSample(2);
    Tap(IDC_NAV_RIGHT);
    EXPECT_GT(m_graph.GetMarkerSample(1), a);
    // The distance is compared in samples, so it must be exactly the same after the move.
    EXPECT_EQ(m_graph.GetMarkerSample(2) - m_graph.GetMarkerSample(1), b - a);
    // Back to loss: the four markers move alone again.
    Tap(IDC_KIND_LOSS);
    // Choosing loss both removes the link and selects a single marker, A, again.
    EXPECT_FALSE(m_graph.GetMarkerManager()->IsLinked());
    EXPECT_EQ(m_page->GetNavigator().GetSelectedMarker(), 1);
}

TEST_F(MeasurePage, ATypedPositionIsKeptOnItsSideOfTheOtherMarker)
{
    // Read before the loop, because the second case moves B. The cases build on each other: A
    // typed as 20 stops 0.01 before B at about 12, so at 11.99; B typed as 1 then stops on A
    // there; and A typed as 3 is free to go to 3.
    const double graphB = m_graph.GetMarkerDistances()[1];
    const struct {
        int edit;
        const char16_t* typed;
        int marker;
        // A value of 0.0 marks the cases whose place depends on the other marker and is worked out
        // inside the loop.
        double expected; // display units
        LPARAM which;
    } cases[] = {
        {IDC_NAV_POSITION_A, u"20", 1, 0.0, 1},  // beyond B: just before B
        {IDC_NAV_POSITION_B, u"1", 2, 0.0, 2},   // before A: on A
        {IDC_NAV_POSITION_A, u"3", 1, 3.0, 1},   // a plain place
    };
    for (const auto& c : cases) {
        m_view.sent.clear();
        CWnd* edit = Item(c.edit);
        edit->SetFocus();
        input::pumpQueued();
        // The field is emptied first, otherwise the typed digits would be added to the position
        // already shown.
        edit->SetWindowText("");
        input::typeText(c.typed);
        // The user turns to the button of the marker typed for: the edit loses the focus.
        Tap(c.marker == 1 ? IDC_NAV_A : IDC_NAV_B);
        const double placed = m_graph.GetMarkerDistances()[c.marker - 1];
        const double expected = c.marker == 1 && c.expected == 0.0 ? graphB - 0.01
            : c.marker == 2                                      ? m_graph.GetMarkerDistances()[0]
                                                                 : c.expected;
        // The width of one sample in display units is the tolerance, since a typed position ends
        // on a sample near it.
        const double sampleWidth = m_graph.GetEngine()->SampleToDistance(1, 0) - m_graph.GetEngine()->SampleToDistance(0, 0);
        EXPECT_NEAR(placed, expected, sampleWidth) << c.marker;
        // Other messages are dropped, leaving the proof that one edit is reported once, with the
        // marker's number.
        std::erase_if(m_view.sent, [](const Sent& s) { return s.message != CPropertyPageMeasure::kMarkerTyped; });
        EXPECT_EQ(m_view.sent, (std::vector<Sent>{{CPropertyPageMeasure::kMarkerTyped, static_cast<WPARAM>(c.which), 0}}))
            << c.marker;
        EXPECT_EQ(Text(IDC_VALUE_CENTRE), FourPointLoss()) << c.marker;
    }
}

// The edit shows A rounded to 4 decimals: read back, it would move A off its sample.
TEST_F(MeasurePage, AFocusPassingThroughAnUntouchedEditMovesNothing)
{
    // Three samples further on, A's exact distance need not fit into 4 decimals, which is the
    // situation where reading the text back could move it.
    m_graph.SetMarkerPosition(1, m_graph.GetMarkerSample(1) + 3, 0, TRUE);
    // Brings the field up to date with the marker just moved, so the edit holds A's rounded
    // position before it gets the focus.
    m_page->Recompute();
    const int a = m_graph.GetMarkerSample(1);
    m_view.sent.clear();
    Item(IDC_NAV_POSITION_A)->SetFocus();
    input::pumpQueued();
    // Takes the focus away from the edit through the button, the same way in which a typed value
    // is accepted in the test above.
    Tap(IDC_NAV_A);
    EXPECT_EQ(m_graph.GetMarkerSample(1), a);
    std::erase_if(m_view.sent, [](const Sent& s) { return s.message != CPropertyPageMeasure::kMarkerTyped; });
    EXPECT_TRUE(m_view.sent.empty());
}

TEST_F(MeasurePage, AnInactivePageBlanksEveryValueAndKeepsOrlOffUntilATraceCame)
{
    m_page->EnableControls(false);
    for (int id : {IDC_NAV_POSITION_A, IDC_NAV_POSITION_B, IDC_NAV_DISTANCE, IDC_NAV_LEVEL_A, IDC_NAV_LEVEL_B,
             IDC_NAV_LEVEL_DIFFERENCE, IDC_VALUE_LEFT, IDC_VALUE_CENTRE, IDC_VALUE_RIGHT})
        EXPECT_EQ(Text(id), CString("- - -")) << id;
    EXPECT_FALSE(Item(IDC_NAV_RIGHT)->IsWindowEnabled());
    m_page->EnableControls(true);
    // The page has had its trace since SetUp, so enabling it brings ORL back; the new page below
    // has been given none.
    EXPECT_TRUE(Item(IDC_KIND_ORL)->IsWindowEnabled());

    CPropertyPageMeasure fresh(&m_view, &m_unit);
    fresh.SetGraphWnd(&m_graph);
    ASSERT_TRUE(fresh.Create(&m_view));
    fresh.EnableControls(true);
    EXPECT_FALSE(fresh.GetDlgItem(IDC_KIND_ORL)->IsWindowEnabled());
    EXPECT_TRUE(fresh.GetDlgItem(IDC_KIND_LOSS)->IsWindowEnabled());
    // The window is destroyed while its parent still exists and before the local page object goes
    // out of scope.
    fresh.DestroyWindow();
}

// The graph's current curve is another wavelength measured over a longer range: its marker B stands
// past the end of the page's trace, where no value exists. The page says so for each kind and
// keeps measuring; it raised an error box, whose focus change measured again and ended Duve.
TEST_F(MeasurePage, MarkersPastTheEndOfThePagesTraceShowMissingValues)
{
    ComPtr<ITrace> longer = LongerTrace();
    m_longerRecord->SetTrace(longer.get());
    const int curve = m_graph.AddTrace(0, 1, RGB(255, 0, 0), m_longerRecord.get(), 0);
    ASSERT_EQ(curve, 1);
    m_longerRecord->SetIndex(curve);
    LONG samples = 0;
    // The limits are taken from the page's own trace, not from the longer curve: the last sample
    // has index samples - 1, and `end` is its distance.
    comQuery<ISinglePulseTrace>(m_trace.get())->get_NumberOfSamples(&samples);
    double end = 0.0;
    m_measurements->IndexToDistance(samples - 1, &end);

    // ORL is read from the left field because it shows two values; the other kinds have theirs in
    // the centre.
    const struct {
        int radio;
        int value;
    } kinds[] = {{IDC_KIND_REFLECTANCE, IDC_VALUE_CENTRE}, {IDC_KIND_ATTENUATION, IDC_VALUE_CENTRE},
        {IDC_KIND_ORL, IDC_VALUE_LEFT}, {IDC_KIND_LOSS, IDC_VALUE_CENTRE}};
    for (const auto& kind : kinds) {
        // The page brings the markers back onto its trace once it has measured: put B out again.
        m_graph.SetCurrentTrace(curve);
        // With 1000 samples B goes to sample 1500: beyond 999, the last of the page's trace, but
        // still on the longer curve, which ends at 1999.
        m_graph.SetMarkerPosition(2, samples * 3 / 2, curve, TRUE);
        // Confirms that B is really out, as the checks below would mean nothing with B inside the
        // trace.
        ASSERT_GT(Metres(2), end);
        Tap(kind.radio);
        EXPECT_EQ(Text(kind.value), CString(measure_text::kMissing)) << kind.radio;
        EXPECT_EQ(Text(IDC_NAV_LEVEL_B), CString("- - -")) << kind.radio;
        EXPECT_EQ(Text(IDC_NAV_LEVEL_DIFFERENCE), CString("- - -")) << kind.radio;
        // A is still within the trace, so its level has to be shown even though B and the
        // difference have none.
        EXPECT_NE(Text(IDC_NAV_LEVEL_A), CString("- - -")) << kind.radio;
    }
    // Back inside the trace, the values return.
    m_graph.SetMarkerPosition(2, samples / 2, curve, TRUE);
    // The arrow makes the page measure again. Loss was the last kind chosen in the loop, so the
    // centre field holds the four-point loss.
    Tap(IDC_NAV_RIGHT);
    EXPECT_EQ(Text(IDC_VALUE_CENTRE), FourPointLoss());
    EXPECT_NE(Text(IDC_NAV_LEVEL_B), CString("- - -"));
}

TEST_F(MeasurePage, TheRecordsCursorsWinWhenTheGraphFollowsTheSelectedEvent)
{
    auto view = m_record.GetViewState();
    // These four cursors differ from the positions passed to SetTraceAndMarkers below, so the
    // result shows which of the two sets was used.
    view.values[0] = 1900.0;
    view.values[1] = 2000.0;
    view.values[2] = 3000.0;
    view.values[3] = 3100.0;
    m_record.SetViewState(view, &m_unit, true);
    // Following an event is what gives the record's cursors precedence; it is switched off for the
    // second half of the test.
    m_record.SetZoomOnEvent(2);
    m_page->SetTraceAndMarkers(&m_record, 4900.0, 5000.0, 12000.0, 12100.0, 0);
    int kind = 0;
    double a = 0, A = 0, B = 0, b = 0;
    m_page->GetMeasureState(kind, a, A, B, b);
    // Compared without a tolerance: the stored cursors must come back unchanged and not moved onto
    // a sample.
    EXPECT_EQ((std::array<double, 4>{a, A, B, b}), (std::array<double, 4>{1900.0, 2000.0, 3000.0, 3100.0}));
    // An unset a: the graph's markers are taken.
    m_record.SetZoomOnEvent(0);
    // The -1.0 marks the outer position as unset, so the other three arguments are passed over as
    // well and the state must match the graph's markers.
    m_page->SetTraceAndMarkers(&m_record, -1.0, 5000.0, 12000.0, 12100.0, 0);
    m_page->GetMeasureState(kind, a, A, B, b);
    EXPECT_NEAR(A, Metres(1), 1e-9);
    EXPECT_NEAR(a, Metres(3), 1e-9);
}

} // namespace
