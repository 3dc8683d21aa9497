/*
 * Measures loss, attenuation, reflectance or ORL at the graph's markers and shows the result in a
 * panel. Recompute is the centre: it reads the four markers, stores them in m_positions and in the
 * trace's view state, and calls the Show methods for the chosen kind. In the other direction,
 * SetTraceAndMarkers settles on positions for a trace and ApplyMarkersToGraph puts them on the
 * graph when the page is activated. The graph works in display units and sample indices while
 * positions are kept in metres, so values are converted at each crossing.
 */
#include "app/Duve/pages/CPropertyPageMeasure.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CL_GRAPHIC_DUVE.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/pages/CDataPageHost.h"
#include "app/Duve/pages/ChildRect.h"
#include "app/Duve/pages/MeasureTexts.h"
#include "app/Duve/pages/MeasuredAtMarkers.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/pages/SelectionZoom.h"
#include "app/Duve/results/CResultPageHost.h"
#include "app/Duve/results/EventTypeNames.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/com/ComError.h"
#include "platform/controls/DialogApi.h"

#include <cmath>
#include <cstdio>
#include <limits>

using object_calls::Query;

BEGIN_MESSAGE_MAP(CPropertyPageMeasure, CDuveCustomPage)
    ON_BN_CLICKED(IDC_KIND_REFLECTANCE, OnReflectance)
    ON_BN_CLICKED(IDC_KIND_LOSS, OnLoss)
    ON_BN_CLICKED(IDC_KIND_ATTENUATION, OnAttenuation)
    ON_BN_CLICKED(IDC_KIND_ORL, OnOrl)
    ON_BN_CLICKED(IDC_NAVIGATOR_PLACE, OnNavigatorPanel)
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(CDgMarkerNavigator::kNotify, OnNavigatorNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int kBidirectionalWorkingMode = 2;
constexpr int kRadios[] = {IDC_KIND_REFLECTANCE, IDC_KIND_LOSS, IDC_KIND_ATTENUATION, IDC_KIND_ORL};
// The saved view's values the page keeps: markers a, A, B, b in metres, then the two zooms.
constexpr int kViewSubA = 0;
// The markers take entries 0 to 3 and the zooms 8 and 9; the entries between them are left as they
// were.
constexpr int kViewDistanceZoom = 8;
constexpr int kViewLevelZoom = 9;
constexpr double kRangeSlack = std::numeric_limits<double>::epsilon();
// A value at markers outside the trace: shown as missing.
constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();

// The resource text serves as the printf format and unit is its only argument, so the text may
// hold one %s and no other conversion. Longer results are cut at 127 characters.
CString FormatTitle(const CString& format, const char* unit)
{
    char text[128];
    std::snprintf(text, sizeof text, format.GetString(), unit);
    return text;
}

} // namespace

// The navigator starts without graph and trace; OnInitDialog supplies the graph, and
// SetTraceAndMarkers or Recompute the trace.
CPropertyPageMeasure::CPropertyPageMeasure(CWnd* parent, const CDistanceUnit* unit)
    : CDuveCustomPage(IDD_MEASURE_PAGE, parent), m_navigator(nullptr, nullptr, unit), m_info(nullptr), m_pUnit(unit)
{
}

CPropertyPageMeasure::~CPropertyPageMeasure() = default;

BOOL CPropertyPageMeasure::Create(CWnd* parent)
{
    return CDialog::Create(IDD_MEASURE_PAGE, parent);
}

// Puts a child dialog exactly where a placeholder control stood. Area and preceding sibling have
// to be read before the placeholder is destroyed; placing the panel behind that sibling preserves
// the tab order. A placeholder that was the first child has no predecessor, and the panel then
// goes to the top.
void CPropertyPageMeasure::ReplacePlaceholder(CWnd& panel, int placeholder, int id, bool focus)
{
    CWnd* place = GetDlgItem(placeholder);
    const CRect area = ChildRect(*place);
    HWND before = ::GetWindow(place->GetSafeHwnd(), GW_HWNDPREV);
    place->DestroyWindow();
    static_cast<CDialog&>(panel).Create(static_cast<UINT>(id == IDC_MEASURE_INFO ? IDD_MEASURE_INFO : IDD_MARKER_NAVIGATOR), this);
    if (focus)
        panel.SetFocus();
    ::SetWindowLongW(panel.GetSafeHwnd(), GWL_ID, id);
    ::SetWindowPos(panel.GetSafeHwnd(), before ? before : HWND_TOP, area.left, area.top, area.Width(), area.Height(),
        SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

BOOL CPropertyPageMeasure::OnInitDialog()
{
    CDuveCustomPage::OnInitDialog();
    // Titles are stored by kind, so UpdateResultLayout can index them with m_nKind.
    m_titles[Loss] = FormatTitle(LoadResultString(IDS_TITLE_LOSS), "(dB)");
    m_titles[Attenuation] = FormatTitle(LoadResultString(IDS_TITLE_ATTENUATION), "(dB/km)");
    m_titles[Orl] = FormatTitle(LoadResultString(IDS_TITLE_ORL), "(dB)");
    m_titles[Reflectance] = FormatTitle(LoadResultString(IDS_TITLE_REFLECTANCE), "(dB)");
    const std::pair<int, UINT> radioTexts[] = {{IDC_KIND_LOSS, IDS_RADIO_LOSS}, {IDC_KIND_ATTENUATION, IDS_RADIO_ATTENUATION},
        {IDC_KIND_REFLECTANCE, IDS_RADIO_REFLECTANCE}, {IDC_KIND_ORL, IDS_RADIO_ORL}};
    for (const auto& [id, text] : radioTexts)
        GetDlgItem(id)->SetWindowText(LoadResultString(text));
    // Set before the navigator's window is created, so the graph is already known while that
    // dialog initialises.
    m_navigator.m_pGraph = GetGraphWnd();
    ReplacePlaceholder(m_navigator, IDC_NAVIGATOR_PLACE, IDC_NAVIGATOR_PLACE, true);
    ReplacePlaceholder(m_info, IDC_MEASURE_INFO_PLACE, IDC_MEASURE_INFO, false);
    for (int id : kRadios)
        ::CheckDlgButton(m_hWnd, id, BST_UNCHECKED);
    // Any kind other than the three tested falls back to the loss button.
    const int checked = m_nKind == Reflectance ? IDC_KIND_REFLECTANCE
        : m_nKind == Attenuation               ? IDC_KIND_ATTENUATION
        : m_nKind == Orl                       ? IDC_KIND_ORL
                                               : IDC_KIND_LOSS;
    ::CheckDlgButton(m_hWnd, checked, BST_CHECKED);
    return TRUE;
}

void CPropertyPageMeasure::OnDestroy()
{
    CDuveCustomPage::OnDestroy();
    // The panels are members and outlive their windows, so only the windows are destroyed here.
    // The handle tests cover a panel that was never created.
    if (m_navigator.m_hWnd)
        m_navigator.DestroyWindow();
    if (m_info.m_hWnd)
        m_info.DestroyWindow();
}

// Attenuation and ORL share a mode because they are measured between A and B alone. Reflectance
// also uses a, and four-point loss uses all four markers.
int CPropertyPageMeasure::NavigatorMode(int kind)
{
    switch (kind) {
    case Reflectance: return 4;
    case Loss: return 2;
    default: return 1;
    }
}

int CPropertyPageMeasure::ApplicationMode(int kind)
{
    switch (kind) {
    case Reflectance: return 8;
    case Loss: return 9;
    case Attenuation: return 7;
    case Orl: return 10;
    default: return 0;
    }
}

void CPropertyPageMeasure::SendModeToParent(int applicationMode)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(kPageShown, static_cast<WPARAM>(applicationMode), 0);
}

// The kind is stored first because Recompute and the layout read it, and the marker mode is set
// before Recompute reads the markers.
void CPropertyPageMeasure::ChooseKind(int kind)
{
    m_nKind = kind;
    m_navigator.SetMarkerMode(NavigatorMode(kind));
    SendModeToParent(ApplicationMode(kind));
    Recompute();
}

// 0 is the four-point loss, 1 the LSA loss and 2 both side by side. Without a setup the four-point
// loss is used.
int CPropertyPageMeasure::LossMethod() const
{
    return m_pGeneral ? static_cast<int>(m_pGeneral->GetLossMethods()) : 0;
}

// Numbered the other way round from the loss methods: 0 is LSA, 1 is two-point and 2 is both, with
// two-point on the left.
int CPropertyPageMeasure::AttenuationMethod() const
{
    return m_pGeneral ? static_cast<int>(m_pGeneral->GetAttenuationMethods()) : 0;
}

int CPropertyPageMeasure::Decimals(int kind) const
{
    // Without a setup the decimals of a default-constructed one apply.
    CSrzSetupGeneral defaults;
    const CSrzSetupGeneral& general = m_pGeneral ? *m_pGeneral : defaults;
    switch (kind) {
    case Reflectance: return static_cast<int>(general.GetReflectanceDecimals());
    case Loss: return static_cast<int>(general.GetLossDecimals());
    case Attenuation: return static_cast<int>(general.GetAttenuationDecimals());
    default: return static_cast<int>(general.GetOrlDecimals());
    }
}

void CPropertyPageMeasure::UpdateResultLayout()
{
    const auto text = [](UINT id) { return LoadResultString(id); };
    // A single result goes to the centre field, two results to left and right. The Show methods
    // choose their field by the same method numbers, so a change here must be repeated there.
    bool single = true;
    CString second;
    CString third;
    const int method = m_nKind == Loss ? LossMethod() : m_nKind == Attenuation ? AttenuationMethod() : 0;
    switch (m_nKind) {
    case Reflectance:
        second = text(IDS_THREE_POINT_REFLECTANCE);
        break;
    case Loss:
        if (method == 0)
            second = text(IDS_FOUR_POINT_LOSS);
        else if (method == 1)
            second = text(IDS_LSA_LOSS);
        else if (method == 2)
            single = false, second = text(IDS_FOUR_POINT_LOSS), third = text(IDS_LSA_LOSS);
        break;
    case Attenuation:
        if (method == 0)
            second = text(IDS_LSA_ATTENUATION);
        else if (method == 1)
            second = text(IDS_TWO_POINT_ATTENUATION);
        else if (method == 2)
            single = false, second = text(IDS_TWO_POINT_ATTENUATION), third = text(IDS_LSA_ATTENUATION);
        break;
    case Orl:
        single = false, second = text(IDS_AB_ORL), third = text(IDS_SPAN_ORL);
        break;
    default:
        break;
    }
    // The range test keeps an unknown kind from indexing outside the four titles; it gets the loss
    // title.
    if (m_info.m_hWnd)
        m_info.SetLayout(single, m_titles[m_nKind >= 0 && m_nKind < 4 ? m_nKind : Loss], second, third);
}

bool CPropertyPageMeasure::CanCompute() const
{
    CGraphWnd* graph = GetGraphWnd();
    return graph && graph->GetEngine() && graph->GetEngine()->GetCurveCount() > 0 && m_pTraceInfo
        && m_pTraceInfo->GetIndex() >= 0;
}

CPropertyPageMeasure::Positions CPropertyPageMeasure::PositionsFromGraph() const
{
    // The graph gives A and B as distances, but a and b only as offsets from them. Markers of 10,
    // 12, 0.5 and 0.7 in kilometres give 9500, 10000, 12000 and 12700 metres, in the order a, A,
    // B, b.
    const auto markers = GetGraphWnd()->GetMarkerDistances();
    return {m_pUnit->DisplayToMeters(markers[0] - markers[2]), m_pUnit->DisplayToMeters(markers[0]),
        m_pUnit->DisplayToMeters(markers[1]), m_pUnit->DisplayToMeters(markers[1] + markers[3])};
}

ITraceMeasurements& CPropertyPageMeasure::Measurements() const
{
    // Turns a missing object into a COM error instead of a null dereference. Recompute does not
    // get this far without one, because its length then stays at -1.
    if (!m_spMeasurements)
        throwIfFailed(E_POINTER);
    return *m_spMeasurements;
}

void CPropertyPageMeasure::Recompute()
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph)
        return;
    double length = -1.0;
    if (m_spMeasurements)
        throwIfFailed(m_spMeasurements->get_AcquisitionLength(&length), m_spMeasurements.get());
    // Runs before the checks, so titles and fields match the chosen kind even when nothing can be
    // computed.
    UpdateResultLayout();
    // Written as a negated comparison so that a NaN length is rejected along with zero and
    // negative ones.
    if (!CanCompute() || !(length > 1e-12))
        return;
    m_navigator.m_pTraceInfo = m_pTraceInfo;
    // The two-point attenuation takes its levels from the navigator, so these have to be refreshed
    // before any result is computed.
    m_navigator.RefreshMarkerA();
    m_navigator.RefreshMarkerB();
    m_navigator.RefreshDifference();
    m_positions = PositionsFromGraph();
    // The whole state is read, changed in part and stored again, which preserves the values this
    // page does not handle.
    CTraceInfo::ViewState view = m_pTraceInfo->GetViewState();
    for (int i = 0; i < 4; ++i)
        view.values[kViewSubA + i] = m_positions[i];
    view.values[kViewDistanceZoom] = graph->GetDistanceZoom();
    view.values[kViewLevelZoom] = graph->GetLevelZoom();
    m_pTraceInfo->SetViewState(view, m_pUnit, true);
    m_navigator.m_bTypingAllowed = true;
    switch (m_nKind) {
    case Reflectance:
        ShowReflectance();
        break;
    case Loss:
        // Two separate tests instead of an else, so that method 2 fills both fields.
        if (LossMethod() == 0 || LossMethod() == 2)
            ShowFourPointLoss();
        if (LossMethod() == 1 || LossMethod() == 2)
            ShowLsaLoss();
        break;
    case Attenuation:
        if (AttenuationMethod() == 1 || AttenuationMethod() == 2)
            ShowTwoPointAttenuation();
        if (AttenuationMethod() == 0 || AttenuationMethod() == 2)
            ShowLsaAttenuation();
        break;
    case Orl:
        ShowOrl();
        ShowSpanOrl();
        break;
    default:
        break;
    }
}

void CPropertyPageMeasure::ShowFourPointLoss()
{
    if (!m_pTraceInfo)
        return;
    GetGraphWnd()->SetMarkerCurve(m_pTraceInfo->GetIndex());
    const Positions p = PositionsFromGraph();
    double loss = 0.0;
    // When the markers can't be measured, loss is replaced by NaN so that the 0.0 it started with
    // is not shown as a result.
    if (!MeasuredAtMarkers(Measurements().SpliceLoss(p[0], p[1], p[2], p[3], &loss), m_spMeasurements.get()))
        loss = kNotMeasured;
    m_info.SetValue(LossMethod() == 2 ? CDlgMeasureInfo::Left : CDlgMeasureInfo::Centre,
        measure_text::Loss(loss, Decimals(Loss)));
}

void CPropertyPageMeasure::ShowLsaLoss()
{
    if (!m_pTraceInfo)
        return;
    GetGraphWnd()->SetMarkerCurve(m_pTraceInfo->GetIndex());
    const Positions p = PositionsFromGraph();
    double loss = 0.0;
    // Uses only A and B; the sub-markers a and b play no part in the LSA loss.
    if (!MeasuredAtMarkers(Measurements().Loss(p[1], p[2], &loss), m_spMeasurements.get()))
        loss = kNotMeasured;
    m_info.SetValue(LossMethod() == 2 ? CDlgMeasureInfo::Right : CDlgMeasureInfo::Centre,
        measure_text::Loss(loss, Decimals(Loss)));
}

void CPropertyPageMeasure::ShowReflectance()
{
    if (!m_pTraceInfo)
        return;
    GetGraphWnd()->SetMarkerCurve(m_pTraceInfo->GetIndex());
    const Positions p = PositionsFromGraph();
    double reflectance = 0.0;
    if (!MeasuredAtMarkers(Measurements().Reflectance(p[0], p[1], p[2], &reflectance), m_spMeasurements.get())) {
        m_info.SetValue(CDlgMeasureInfo::Centre, measure_text::kMissing);
        return;
    }
    bool saturated = false;
    ComPtr<ITrace> trace;
    throwIfFailed(m_spMeasurements->get_Trace(trace.put()), m_spMeasurements.get());
    // Only a single pulse trace offers a saturation level, so for other traces the reflectance is
    // never marked as saturated.
    if (auto single = Query<ISinglePulseTrace>(trace.get())) {
        double level = 0.0;
        double saturation = 0.0;
        throwIfFailed(m_spMeasurements->CurveLevelValue(p[2], &level), m_spMeasurements.get());
        throwIfFailed(single->get_SaturationLevel(&saturation), single.get());
        // A level equal to the saturation level counts as saturated, and so does a NaN on either
        // side, since the comparison is then false.
        saturated = !(level < saturation);
    }
    m_info.SetValue(CDlgMeasureInfo::Centre, measure_text::Reflectance(reflectance, Decimals(Reflectance), saturated));
}

void CPropertyPageMeasure::ShowLsaAttenuation()
{
    if (!m_pTraceInfo)
        return;
    GetGraphWnd()->SetMarkerCurve(m_pTraceInfo->GetIndex());
    const Positions p = PositionsFromGraph();
    double attenuation = 0.0;
    if (!MeasuredAtMarkers(Measurements().Attenuation(p[1], p[2], &attenuation), m_spMeasurements.get()))
        attenuation = kNotMeasured;
    // The scaling from metres to kilometres turns 0.0002 into 0.2. A NaN stays NaN through it, so
    // a missing value is still recognised.
    m_info.SetValue(AttenuationMethod() == 2 ? CDlgMeasureInfo::Right : CDlgMeasureInfo::Centre,
        measure_text::Attenuation(attenuation * 1000.0, Decimals(Attenuation)));
}

void CPropertyPageMeasure::ShowTwoPointAttenuation()
{
    const auto markers = GetGraphWnd()->GetMarkerDistances();
    // Computed from the markers and the navigator's levels without the measurements object. A
    // marker distance of 2500 metres becomes 2.5 km, and it is negative when B lies before A.
    const double km = m_pUnit->DisplayToMeters(markers[1] - markers[0]) * 0.001;
    m_info.SetValue(AttenuationMethod() == 2 ? CDlgMeasureInfo::Left : CDlgMeasureInfo::Centre,
        measure_text::TwoPointAttenuation(m_navigator.GetLevelA(), m_navigator.GetLevelB(), km, Decimals(Attenuation)));
}

void CPropertyPageMeasure::ShowOrl()
{
    if (!m_pTraceInfo)
        return;
    GetGraphWnd()->SetMarkerCurve(m_pTraceInfo->GetIndex());
    const Positions p = PositionsFromGraph();
    double orl = 0.0;
    if (!MeasuredAtMarkers(Measurements().Orl(p[1], p[2], &orl), m_spMeasurements.get()))
        orl = kNotMeasured;
    m_info.SetValue(CDlgMeasureInfo::Left, measure_text::Orl(orl, Decimals(Orl)));
}

// Shows the total of the trace, which does not depend on the markers. OnActivatePage can therefore
// call it before the markers are in place.
void CPropertyPageMeasure::ShowSpanOrl()
{
    if (!m_pTraceInfo)
        return;
    ITrace* trace = m_pTraceInfo->GetTrace();
    if (!trace)
        throwIfFailed(E_POINTER);
    throwIfFailed(trace->get_TotalOrl(&m_dSpanOrl), trace);
    m_info.SetValue(CDlgMeasureInfo::Right, measure_text::Orl(m_dSpanOrl, Decimals(Orl)));
}

// Chooses the positions in three steps: the trace's saved view if its zoom on event is set,
// otherwise the ones passed in, and finally the graph's present markers if those are rejected. The
// outcome is also given to the host, whichever step supplied it.
void CPropertyPageMeasure::SetTraceAndMarkers(CTraceInfo* record, double a, double A, double B, double b, BYTE)
{
    m_pTraceInfo = SharedRecord(record);
    m_navigator.m_pTraceInfo = m_pTraceInfo;
    CGraphWnd* graph = GetGraphWnd();
    if (!graph)
        return;
    Positions candidates{a, A, B, b};
    bool valid = false;
    if (record) {
        if (record->GetZoomOnEvent() != 0) {
            const auto& v = record->GetViewState().values;
            candidates = {v[kViewSubA], v[kViewSubA + 1], v[kViewSubA + 2], v[kViewSubA + 3]};
        }
        // Positions slightly before zero are accepted for a and A, while B and b must be above
        // zero: -0.5, 0, 100 and 120 pass, but a B of 0 does not.
        valid = candidates[0] > -1 && candidates[1] > -1 && candidates[2] > 0 && candidates[3] > 0;
        if (valid)
            m_positions = candidates;
    }
    // Positions of another trace that lie outside this one's curve are not kept.
    if (m_spMeasurements && CanCompute()) {
        double start = 0.0;
        double end = 0.0;
        graph->GetEngine()->GetCurveRange(m_pTraceInfo->GetIndex(), start, end);
        const double low = m_pUnit->DisplayToMeters(start) - kRangeSlack;
        const double high = m_pUnit->DisplayToMeters(end) + kRangeSlack;
        if (high > 1e-12) {
            // One position outside the curve rejects all four. This loop can only withdraw
            // validity, so candidates refused above are not accepted again.
            for (double p : m_positions) {
                if (p < low || p > high) {
                    valid = false;
                    break;
                }
            }
        }
    }
    if (!valid && graph->GetEngine() && graph->GetEngine()->GetCurveCount() > 0)
        m_positions = PositionsFromGraph();
    if (m_pHost)
        m_pHost->StoreMarkerPositions(m_positions[0], m_positions[1], m_positions[2], m_positions[3]);
}

void CPropertyPageMeasure::ApplyMarkersToGraph()
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph || !m_pTraceInfo || m_pTraceInfo->GetIndex() < 0)
        return;
    const int curve = m_pTraceInfo->GetIndex();
    graph->SetMarkerCurve(curve);
    int samples[4];
    for (int i = 0; i < 4; ++i) {
        const float display = m_pUnit->MetersToDisplay(static_cast<float>(m_positions[i]));
        samples[i] = graph->ComputeSampleOfDistance(display, curve);
    }
    // Marker numbers differ from the array order: markers 1 and 2 are A and B, 3 and 4 are a and
    // b. Validation waits until all four are placed, since a half-moved set would mix old and new
    // positions.
    graph->SetMarkerPosition(1, samples[1], curve, TRUE);
    graph->SetMarkerPosition(2, samples[2], curve, TRUE);
    graph->SetMarkerPosition(3, samples[0], curve, TRUE);
    graph->SetMarkerPosition(4, samples[3], curve, TRUE);
    graph->ValidateMarkers(true);
}

void CPropertyPageMeasure::GetMeasureState(int& kind, double& a, double& A, double& B, double& b) const
{
    kind = m_nKind;
    a = m_positions[0];
    A = m_positions[1];
    B = m_positions[2];
    b = m_positions[3];
}

void CPropertyPageMeasure::SetTraceMeasurements(ITraceMeasurements* measurements)
{
    if (measurements == m_spMeasurements.get())
        return;
    m_spMeasurements = measurements;
    // The navigator is given the same object, so its readings and the page's results come from one
    // source.
    m_navigator.SetTraceMeasurements(measurements);
}

void CPropertyPageMeasure::EnableControls(bool enable)
{
    const BYTE flag = enable ? 1 : 0;
    // The first call goes through even when the flag equals its initial value, so the controls are
    // brought into a known state once.
    if (flag == m_bEnabled && !m_bFirstEnable)
        return;
    if (m_hWnd) {
        for (int id : {IDC_MEASURE_SEPARATOR_LEFT, IDC_MEASURE_SEPARATOR_RIGHT, IDC_KIND_LOSS, IDC_KIND_ATTENUATION,
                 IDC_KIND_REFLECTANCE})
            GetDlgItem(id)->EnableWindow(enable);
        // ORL needs permission of its own in addition to the general flag; OnActivatePage grants
        // it once there is a trace.
        GetDlgItem(IDC_KIND_ORL)->EnableWindow(enable && m_bOrlAllowed == 1);
    }
    m_navigator.SetActive(enable);
    m_info.SetActive(enable);
    m_bEnabled = flag;
    m_bFirstEnable = 0;
}

void CPropertyPageMeasure::SelectMarker(int marker)
{
    if (m_pDataHost)
        m_pDataHost->ClearZoomOnEvent();
    m_navigator.SelectMarker(marker);
    Recompute();
}

int CPropertyPageMeasure::OnActivatePage()
{
    if (m_pTraceInfo) {
        if (m_hWnd)
            GetDlgItem(IDC_KIND_ORL)->EnableWindow(m_bEnabled != 0);
        m_bOrlAllowed = 1;
        if (m_spMeasurements)
            ShowSpanOrl();
    }
    m_navigator.SetMarkerMode(NavigatorMode(m_nKind));
    // The navigator's two-marker choice is applied again on activation, for the two kinds that
    // measure between A and B.
    if ((m_nKind == Attenuation || m_nKind == Orl) && m_navigator.m_hWnd
        && ::IsDlgButtonChecked(m_navigator.GetSafeHwnd(), IDC_NAV_TWO_AB) == BST_CHECKED) {
        if (CGraphWnd* graph = GetGraphWnd(); graph && graph->GetMarkerManager())
            graph->GetMarkerManager()->SetLinked(true);
    }
    SendModeToParent(ApplicationMode(m_nKind));
    // The markers are settled first, by zoom or from the stored positions, because Recompute reads
    // them back from the graph and would overwrite m_positions with stale ones.
    if (m_pHost && m_pHost->IsZoomOnEvent())
        ZoomOnSelection();
    else
        ApplyMarkersToGraph();
    Recompute();
    return 1;
}

void CPropertyPageMeasure::ZoomOnSelection()
{
    // Does nothing in the bidirectional working mode.
    if (!GetGraphWnd() || !m_pTraceInfo || (m_pHost && m_pHost->GetWorkingMode() == kBidirectionalWorkingMode))
        return;
    const auto zoom = ZoomOfSelection(*m_pTraceInfo);
    if (!zoom)
        return;
    double distances[4] = {};
    const int samples[4] = {zoom->a, zoom->A, zoom->B, zoom->b};
    // The zoom comes as sample indices, while page, host and view state hold metres, so all four
    // are converted before any of them is stored.
    for (int i = 0; i < 4; ++i)
        throwIfFailed(Measurements().IndexToDistance(samples[i], &distances[i]), m_spMeasurements.get());
    m_positions = {distances[0], distances[1], distances[2], distances[3]};
    if (m_pHost)
        m_pHost->StoreMarkerPositions(distances[0], distances[1], distances[2], distances[3]);
    CTraceInfo::ViewState view = m_pTraceInfo->GetViewState();
    for (int i = 0; i < 4; ++i)
        view.values[kViewSubA + i] = m_positions[i];
    m_pTraceInfo->SetViewState(view, m_pUnit, true);
    if (m_pHost)
        m_pHost->ZoomGraphOnPositions(zoom->centre, zoom->start, zoom->end, m_pTraceInfo->GetIndex());
}

BOOL CPropertyPageMeasure::OnMouseWheel(UINT, short delta, CPoint)
{
    // Only the sign of delta counts, so a fast turn reported as 240 moves one step just like 120.
    if (delta > 0)
        m_navigator.OnLeft();
    else if (delta < 0)
        m_navigator.OnRight();
    return TRUE;
}

LRESULT CPropertyPageMeasure::OnNavigatorNotify(WPARAM what, LPARAM detail)
{
    // Only typed positions are passed on to the parent; other notifications are acknowledged
    // without further action.
    if (what == CDgMarkerNavigator::TypedPosition) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(kMarkerTyped, static_cast<WPARAM>(detail), 0);
    }
    return 1;
}
