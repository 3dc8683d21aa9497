/*
 * Selects the graph's markers, steps them with arrows or moves them to typed distances, and shows
 * their positions, levels and differences. The graph holds the marker positions; after a move they
 * are read back into m_dBase and m_dMetres, the levels are measured at those metres, and the
 * differences use the stored results, so the refreshes run in that order. The selection counts 1
 * for A, 2 for B, 3 and 4 for their sub-markers and 5 for A and B linked. The parent hears of
 * taps, steps and typed positions through Notify.
 */
#include "app/Duve/pages/CDgMarkerNavigator.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CL_GRAPHIC_DUVE.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/pages/MarkerNavigatorRules.h"
#include "app/Duve/pages/MeasuredAtMarkers.h"
#include "app/Duve/pages/PagesResource.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/DataExchange.h"
#include "ruro/Ruro/RuroMessages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

using object_calls::Require;

BEGIN_MESSAGE_MAP(CDgMarkerNavigator, CDialog)
    ON_BN_CLICKED(IDC_NAV_LEFT, OnLeftArrow)
    ON_BN_CLICKED(IDC_NAV_RIGHT, OnRightArrow)
    ON_COMMAND_RANGE(IDC_NAV_A, IDC_NAV_SUB_B, OnMarkerButton)
    ON_COMMAND_RANGE(IDC_NAV_SUB_A, IDC_NAV_TWO_AB, OnMarkerButton)
    ON_EN_SETFOCUS(IDC_NAV_POSITION_A, OnEnterA)
    ON_EN_SETFOCUS(IDC_NAV_POSITION_B, OnEnterB)
    ON_EN_KILLFOCUS(IDC_NAV_POSITION_A, OnLeaveA)
    ON_EN_KILLFOCUS(IDC_NAV_POSITION_B, OnLeaveB)
    ON_MESSAGE(RURO_WM_ENTRY, OnEntry)
END_MESSAGE_MAP()

namespace {

constexpr const char* kBlank = "- - -";
constexpr int kFourButtons[] = {IDC_NAV_SUB_A, IDC_NAV_A, IDC_NAV_SUB_B, IDC_NAV_B};
constexpr int kTwoButtons[] = {IDC_NAV_TWO_A, IDC_NAV_TWO_B, IDC_NAV_TWO_AB};
// Where a typed A below the plot's start goes.
constexpr int kFallbackSample = 50;

int ButtonOfMarker(int marker)
{
    switch (marker) {
    case 1: return IDC_NAV_A;
    case 2: return IDC_NAV_B;
    case 3: return IDC_NAV_SUB_A;
    case 4: return IDC_NAV_SUB_B;
    default: return 0;
    }
}

// A level that does not exist (no sample under the marker) reads blank.
std::string PrintValue(const char* format, double value)
{
    // Catches NaN as well as infinity, so a level difference with one missing level also reads
    // blank.
    if (!std::isfinite(value))
        return kBlank;
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "12.3456 km" into its number and its unit.
std::pair<std::string, std::string> SplitAtBlank(const std::string& text)
{
    // Only the first blank splits; a text without one is all number and has an empty unit.
    const size_t blank = text.find(' ');
    if (blank == std::string::npos)
        return {text, ""};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

} // namespace

CDgMarkerNavigator::CDgMarkerNavigator(CTraceInfo* record, CWnd* parent, const CDistanceUnit* unit)
    : CDialog(IDD_MARKER_NAVIGATOR, parent), m_pTraceInfo(SharedRecord(record)), m_pUnit(unit)
{
}

CDgMarkerNavigator::~CDgMarkerNavigator() = default;

BOOL CDgMarkerNavigator::Create(CWnd* parent)
{
    return CDialog::Create(IDD_MARKER_NAVIGATOR, parent);
}

void CDgMarkerNavigator::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_NAV_POSITION_A, m_positionA);
    DDX_Control(dx, IDC_NAV_POSITION_B, m_positionB);
    DDX_Control(dx, IDC_NAV_LEFT, m_left);
    DDX_Control(dx, IDC_NAV_RIGHT, m_right);
}

BOOL CDgMarkerNavigator::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_left.ChangeDirection(CTriangleButton::Left);
    m_right.ChangeDirection(CTriangleButton::Right);
    m_left.EnableRepeat(500, 1, 0);
    m_right.EnableRepeat(500, 1, 0);
    int integers = 0;
    int decimals = 0;
    CDistanceUnit::GetDefaultPrecision(integers, decimals);
    for (CQvtNumericEdit* edit : {&m_positionA, &m_positionB}) {
        edit->SetFormat(CNumericEdit::Decimal);
        edit->SetMaxInteger(integers);
        edit->SetMaxDecimal(decimals);
        edit->SetMargins(1, 1);
        edit->SetWndForMessage(this);
        edit->EnableWindow(m_bTypingAllowed && m_bActive);
    }
    return TRUE;
}

bool CDgMarkerNavigator::HasCurves() const
{
    // A true result also vouches for the graph and its engine, which callers then use without
    // testing them again.
    return m_pGraph && m_pGraph->GetEngine() && m_pGraph->GetEngine()->GetCurveCount() > 0;
}

bool CDgMarkerNavigator::IsLinked() const
{
    return m_pGraph && m_pGraph->GetMarkerManager() && m_pGraph->GetMarkerManager()->IsLinked();
}

void CDgMarkerNavigator::SetLinked(bool linked)
{
    if (m_pGraph && m_pGraph->GetMarkerManager())
        m_pGraph->GetMarkerManager()->SetLinked(linked);
}

void CDgMarkerNavigator::Notify(WPARAM what, LPARAM detail)
{
    // SendMessage returns only when the parent has handled the notification, so the parent's work
    // is done before the caller's next line runs.
    if (CWnd* parent = GetParent())
        parent->SendMessage(kNotify, what, detail);
}

void CDgMarkerNavigator::SetText(int id, const char* text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

void CDgMarkerNavigator::CheckOnly(std::initializer_list<int> ids, int checked)
{
    // An id that is not in the list, such as the 0 ButtonOfMarker gives for no button, clears the
    // whole group.
    for (int id : ids)
        ::CheckDlgButton(m_hWnd, id, id == checked ? BST_CHECKED : BST_UNCHECKED);
}

void CDgMarkerNavigator::ShowLayout(bool twoMarkers)
{
    // Kept even before the window exists, because SelectMarker picks the button group to check by
    // it.
    m_bTwoMarkerLayout = twoMarkers;
    if (!m_hWnd)
        return;
    for (int id : kFourButtons)
        GetDlgItem(id)->ShowWindow(twoMarkers ? SW_HIDE : SW_SHOW);
    for (int id : kTwoButtons)
        GetDlgItem(id)->ShowWindow(twoMarkers ? SW_SHOW : SW_HIDE);
    if (twoMarkers) {
        const int checked = m_nSelected == 1 ? IDC_NAV_TWO_A : m_nSelected == 2 ? IDC_NAV_TWO_B : 0;
        CheckOnly({IDC_NAV_TWO_A, IDC_NAV_TWO_B, IDC_NAV_TWO_AB}, checked);
    } else {
        CheckOnly({IDC_NAV_SUB_A, IDC_NAV_A, IDC_NAV_SUB_B, IDC_NAV_B}, ButtonOfMarker(m_nSelected));
    }
}

// Fits the buttons, the selection and the link to the mode: 0 leaves only A, 1 and 5 use the
// two-marker layout, 2 and 3 offer all four markers, 4 all but sub-marker B. The selection is
// settled before ShowLayout, which checks the button that belongs to it. Another mode number is
// stored but changes nothing else.
void CDgMarkerNavigator::SetMarkerMode(int mode)
{
    m_nMode = mode;
    const bool live = IsLive();
    auto enable = [&](int id, bool on) {
        if (m_hWnd)
            GetDlgItem(id)->EnableWindow(on && live);
    };
    switch (mode) {
    case 0:
        enable(IDC_NAV_A, true);
        for (int id : {IDC_NAV_SUB_A, IDC_NAV_SUB_B, IDC_NAV_B})
            enable(id, false);
        m_nSelected = 1;
        ShowLayout(false);
        break;
    case 1:
    case 5:
        // This layout has no buttons for the sub-markers, so a selected one falls back to A. A
        // linked pair (5) stays selected.
        if (m_nSelected == 3 || m_nSelected == 4)
            m_nSelected = 1;
        ShowLayout(true);
        break;
    case 2:
    case 3:
        for (int id : kFourButtons)
            enable(id, true);
        // The four-button layout has no button for the linked pair, so the link is undone and A
        // takes over.
        if (IsLinked()) {
            SetLinked(false);
            m_nSelected = 1;
        }
        ShowLayout(false);
        break;
    case 4:
        for (int id : {IDC_NAV_SUB_A, IDC_NAV_A, IDC_NAV_B})
            enable(id, true);
        enable(IDC_NAV_SUB_B, false);
        // Sub-marker B is disabled in this mode, so it cannot stay selected either.
        if (IsLinked() || m_nSelected == 4) {
            SetLinked(false);
            m_nSelected = 1;
        }
        ShowLayout(false);
        break;
    default:
        break;
    }
}

void CDgMarkerNavigator::EnableEdits(bool enable)
{
    if (!m_hWnd)
        return;
    m_positionA.EnableWindow(enable);
    m_positionB.EnableWindow(enable);
}

// Changes the selection, the checked button and the edits, but moves no marker and tells nobody.
// While the markers are linked every call is ignored, so a caller leaving the pair must undo the
// link first.
void CDgMarkerNavigator::SelectMarker(int marker)
{
    if (marker == m_nSelected || IsLinked())
        return;
    if (marker >= 1 && marker <= 4) {
        EnableEdits(m_bTypingAllowed && IsLive());
        m_nSelected = marker;
        if (m_hWnd) {
            if (m_bTwoMarkerLayout)
                CheckOnly({IDC_NAV_TWO_A, IDC_NAV_TWO_B, IDC_NAV_TWO_AB},
                    marker == 1 ? IDC_NAV_TWO_A : marker == 2 ? IDC_NAV_TWO_B : 0);
            else
                CheckOnly({IDC_NAV_SUB_A, IDC_NAV_A, IDC_NAV_SUB_B, IDC_NAV_B}, ButtonOfMarker(marker));
        }
    } else if (marker == 5) {
        // A linked pair cannot be typed, so both edits go off until a single marker is selected.
        EnableEdits(false);
        m_nSelected = 5;
    }
}

void CDgMarkerNavigator::OnMarkerButton(UINT id)
{
    int marker = 0;
    switch (id) {
    case IDC_NAV_SUB_A: marker = 3; break;
    case IDC_NAV_A: case IDC_NAV_TWO_A: marker = 1; break;
    case IDC_NAV_SUB_B: marker = 4; break;
    case IDC_NAV_B: case IDC_NAV_TWO_B: marker = 2; break;
    case IDC_NAV_TWO_AB: marker = 5; break;
    default: return;
    }
    // The radio checks itself before the click arrives: the selection says whether it was already.
    if (marker == m_nSelected)
        return;
    // Sent while the old selection still stands, and sent even when no graph is set.
    Notify(MarkerButton, 0);
    if (!m_pGraph)
        return;
    if (id == IDC_NAV_TWO_AB) {
        CheckOnly({IDC_NAV_TWO_A, IDC_NAV_TWO_B, IDC_NAV_TWO_AB}, IDC_NAV_TWO_AB);
        // The selection comes before the link, since SelectMarker does nothing once the markers
        // are linked.
        SelectMarker(5);
        SetLinked(true);
        return;
    }
    if (id == IDC_NAV_TWO_A || id == IDC_NAV_TWO_B) {
        CheckOnly({IDC_NAV_TWO_A, IDC_NAV_TWO_B, IDC_NAV_TWO_AB}, static_cast<int>(id));
        // Without this SelectMarker would refuse the single marker and 5 would stay selected.
        if (m_nSelected == 5)
            SetLinked(false);
    }
    SelectMarker(marker);
}

// Moves the selected marker by a number of samples that depends on whether the arrow is repeating
// and on how many samples one screen column covers; direction gives the sign. The parent is
// notified even when there is no curve or no marker to move.
void CDgMarkerNavigator::Step(CTriangleButton& arrow, int direction, Notification notification)
{
    Notify(notification, 0);
    if (!HasCurves() || m_pGraph->GetMarkerCurve() < 0)
        return;
    const int curve = m_pGraph->GetMarkerCurve();
    const int step = m_repeat.Next(arrow.m_hWnd && arrow.IsInRepeatMode(), m_pGraph->GetEngine()->GetSamplesPerColumn(curve));
    const int marker = marker_navigator::MarkerToMove(m_nSelected, m_nMode);
    if (marker == marker_navigator::None)
        return;
    m_pGraph->MoveMarker(marker, direction * step);
    // Both positions are read back whichever marker moved, so the difference rests on current
    // values.
    RefreshMarkerA();
    RefreshMarkerB();
    RefreshDifference();
}

// Reads one marker from the graph and stores it twice: the base value for the printed distance and
// the difference, the metres for the level measurement. Needs both the graph and the unit.
void CDgMarkerNavigator::ShowPosition(bool markerA)
{
    const auto markers = m_pGraph->GetMarkerDistances();
    const double display = markerA ? markers[0] : markers[1];
    std::string unitText;
    m_pUnit->GetUnitText(unitText);
    // FormatDistance is given miles as they are and other units times a thousand: 12.5 is passed
    // as 12500, but in miles as 12.5.
    const double base = unitText == "mi" ? display : display * 1000.0;
    (markerA ? m_dBaseA : m_dBaseB) = base;
    (markerA ? m_dMetresA : m_dMetresB) = m_pUnit->DisplayToMeters(display);
    int integers = 0;
    int decimals = 0;
    CDistanceUnit::GetDefaultPrecision(integers, decimals);
    CQvtNumericEdit& edit = markerA ? m_positionA : m_positionB;
    edit.SetMaxDecimal(decimals);
    std::string text;
    m_pUnit->FormatDistance(base, text, true, false, false, decimals);
    const auto [number, unit] = SplitAtBlank(text);
    // An edit that has the focus keeps its text, so a refresh does not overwrite what is being
    // typed. Its unit is still updated.
    if (GetFocus() != &edit)
        SetPositionText(markerA, number.c_str());
    SetText(markerA ? IDC_NAV_UNIT_A : IDC_NAV_UNIT_B, unit.c_str());
}

void CDgMarkerNavigator::RefreshMarkerA()
{
    if (!IsLive() || !m_hWnd || !m_pGraph || !m_pUnit)
        return;
    ShowPosition(true);
    RefreshLevelA();
}

void CDgMarkerNavigator::RefreshMarkerB()
{
    if (!IsLive() || !m_hWnd || !m_pGraph || !m_pUnit)
        return;
    ShowPosition(false);
    RefreshLevelB();
}

// Works from the stored values without asking the graph, so positions and levels must be refreshed
// first. The distance is B minus A but the level is A minus B: levels of 20.5 at A and 18.2 at B
// show 2.300, a loss as a positive number.
void CDgMarkerNavigator::RefreshDifference()
{
    if (!IsLive() || !m_hWnd || !m_pUnit)
        return;
    std::string text;
    int integers = 0;
    int decimals = 0;
    CDistanceUnit::GetDefaultPrecision(integers, decimals);
    m_pUnit->FormatDistance(m_dBaseB - m_dBaseA, text, false, false, true, decimals);
    const auto [number, unit] = SplitAtBlank(text);
    SetText(IDC_NAV_DISTANCE, number.c_str());
    SetText(IDC_NAV_UNIT_DISTANCE, unit.c_str());
    SetText(IDC_NAV_LEVEL_DIFFERENCE, PrintValue("%.3f", m_dLevelA - m_dLevelB).c_str());
}

// Measures at the metres ShowPosition stored last. Without a trace, samples or m_spMeasurements
// the old level and its text stay.
void CDgMarkerNavigator::RefreshLevel(bool markerA)
{
    if (!IsLive() || !m_hWnd || !m_spMeasurements || !m_pTraceInfo || !m_pTraceInfo->GetTrace())
        return;
    auto single = Require<ISinglePulseTrace>(m_pTraceInfo->GetTrace());
    LONG samples = 0;
    throwIfFailed(single->get_NumberOfSamples(&samples), single.get());
    if (samples <= 0)
        return;
    double at = markerA ? m_dMetresA : m_dMetresB;
    // The mirrored modes show the trace from its far end.
    if ((m_nMode == 3 || m_nMode == 5) && HasCurves() && m_pGraph->GetMarkerCurve() >= 0) {
        double start = 0.0;
        double end = 0.0;
        m_pGraph->GetEngine()->GetCurveRange(m_pGraph->GetMarkerCurve(), start, end);
        // The position is counted back from the curve's end: on a curve ending at 20 km, a marker
        // at 5 km is measured at 15000 m.
        at = m_pUnit->DisplayToMeters(end) - at;
    }
    double level = 0.0;
    if (!MeasuredAtMarkers(m_spMeasurements->CurveLevelValue(at, &level), m_spMeasurements.get()))
        level = std::numeric_limits<double>::quiet_NaN();
    (markerA ? m_dLevelA : m_dLevelB) = level;
    SetText(markerA ? IDC_NAV_LEVEL_A : IDC_NAV_LEVEL_B, PrintValue("%.3f", level).c_str());
}

void CDgMarkerNavigator::RefreshLevelA()
{
    RefreshLevel(true);
}

void CDgMarkerNavigator::RefreshLevelB()
{
    RefreshLevel(false);
}

void CDgMarkerNavigator::EnableControls(bool enable)
{
    if (!m_hWnd)
        return;
    for (int id : {IDC_NAV_POSITION_A, IDC_NAV_POSITION_B, IDC_NAV_DISTANCE, IDC_NAV_LEVEL_A, IDC_NAV_LEVEL_B,
             IDC_NAV_LEVEL_DIFFERENCE, IDC_NAV_LEFT, IDC_NAV_RIGHT, IDC_NAV_TWO_A, IDC_NAV_TWO_B, IDC_NAV_TWO_AB})
        GetDlgItem(id)->EnableWindow(enable);
    // The four-button group is only switched off here. Which of its buttons come back depends on
    // the mode, so SetMarkerMode decides that.
    if (!enable) {
        for (int id : kFourButtons)
            GetDlgItem(id)->EnableWindow(FALSE);
    }
}

// Switching on rebuilds the mode, the selection and the readings; switching off disables the
// controls and blanks the readings.
void CDgMarkerNavigator::SetActive(bool active)
{
    if (active) {
        // m_bActive changes only at the end of this method, so m_bRefreshing marks the stretch in
        // which everything is rebuilt.
        m_bRefreshing = true;
        SetMarkerMode(m_nMode);
        const int selected = m_nSelected;
        // SelectMarker skips a marker that is already selected, so the selection is cleared to
        // make it run. If it refuses because the markers are linked, the old number is put back
        // below.
        m_nSelected = 0;
        SelectMarker(selected);
        if (m_nSelected == 0)
            m_nSelected = selected;
        RefreshMarkerA();
        RefreshMarkerB();
        RefreshDifference();
        m_bRefreshing = false;
        EnableControls(true);
    } else {
        EnableControls(false);
        for (int id : {IDC_NAV_POSITION_A, IDC_NAV_POSITION_B, IDC_NAV_DISTANCE, IDC_NAV_LEVEL_A, IDC_NAV_LEVEL_B,
                 IDC_NAV_LEVEL_DIFFERENCE})
            SetText(id, kBlank);
        // Remembered as shown text, so that IsUntouched does not take the blanks for something
        // typed.
        m_shown[0] = m_shown[1] = kBlank;
    }
    m_bActive = active;
}

double CDgMarkerNavigator::ReadEdit(int id, bool dropBlanks) const
{
    CString text;
    GetDlgItem(id)->GetWindowText(text);
    std::string value = text.str();
    if (dropBlanks)
        std::erase(value, ' ');
    // strtod stops at the first character that does not fit: "12 345" gives 12 unless the blanks
    // were dropped, and a text without a number, such as "- - -", gives 0.
    return std::strtod(value.c_str(), nullptr);
}

void CDgMarkerNavigator::SetPositionText(bool markerA, const CString& text)
{
    // Remembered next to the edit's text, so that IsUntouched can tell the dialog's own number
    // from a typed one.
    m_shown[markerA ? 0 : 1] = text;
    (markerA ? m_positionA : m_positionB).SetWindowText(text);
}

bool CDgMarkerNavigator::IsUntouched(bool markerA) const
{
    CString text;
    (markerA ? m_positionA : m_positionB).GetWindowText(text);
    // Compares texts, not numbers: a user who types the same characters again counts as not having
    // typed.
    return text == m_shown[markerA ? 0 : 1];
}

int CDgMarkerNavigator::SampleOf(double display) const
{
    return m_pGraph->ComputeSampleOfDistance(display, m_pGraph->GetMarkerCurve());
}

void CDgMarkerNavigator::OnEnterA()
{
    if (!m_bTypingAllowed || !m_bActive || !HasCurves() || m_pGraph->GetMarkerCurve() < 0)
        return;
    SelectMarker(1);
    const auto markers = m_pGraph->GetMarkerDistances();
    const int curve = m_pGraph->GetMarkerCurve();
    CL_GRAPHIC_DUVE* engine = m_pGraph->GetEngine();
    double value = ReadEdit(IDC_NAV_POSITION_A, true);
    // A difference of up to 0.001 is taken as the rounding of the shown text, so entering the
    // field does not move the marker by itself.
    if (std::fabs(value - markers[0]) > 0.001) {
        double start = 0.0;
        double end = 0.0;
        engine->GetCurveRange(curve, start, end);
        // An A beyond B is put one sample before it: with B on sample 400, A goes to 399.
        if (value - 0.001 > markers[1]) {
            value = engine->SampleToDistance(engine->DistanceToSample(curve, markers[1]) - 1, curve);
            SetPositionText(true, PrintValue("%.3f", value).c_str());
        } else if (value < start) {
            value = start;
            SetPositionText(true, PrintValue("%.3f", value).c_str());
        }
        m_pGraph->SetMarkerPositionAndNotify(1, SampleOf(value), curve, TRUE);
    }
    ShowPosition(false);
    RefreshLevelA();
    RefreshDifference();
}

void CDgMarkerNavigator::OnEnterB()
{
    if (!m_bTypingAllowed || !m_bActive || !HasCurves() || m_pGraph->GetMarkerCurve() < 0)
        return;
    SelectMarker(2);
    const auto markers = m_pGraph->GetMarkerDistances();
    const int curve = m_pGraph->GetMarkerCurve();
    CL_GRAPHIC_DUVE* engine = m_pGraph->GetEngine();
    double value = ReadEdit(IDC_NAV_POSITION_B, false);
    if (std::fabs(value - markers[1]) > 0.001) {
        // The mirror of the rule for A: a B before A is put one sample after it.
        if (value < markers[0] - 0.001) {
            value = engine->SampleToDistance(engine->DistanceToSample(curve, markers[0]) + 1, curve);
            SetPositionText(false, PrintValue("%.3f", value).c_str());
        }
        m_pGraph->SetMarkerPositionAndNotify(2, SampleOf(value), curve, TRUE);
    }
    // A's text is rewritten only if it no longer agrees with the marker on the graph.
    if (std::fabs(ReadEdit(IDC_NAV_POSITION_A, true) - m_pGraph->GetMarkerDistances()[0]) > 0.001)
        ShowPosition(true);
    RefreshLevelB();
    RefreshDifference();
}

void CDgMarkerNavigator::OnLeaveA()
{
    if (!HasCurves() || !m_bActive || m_pGraph->GetMarkerCurve() < 0)
        return;
    // Reading the rounded text back could shift the marker, so an unchanged field is only shown
    // afresh; no marker moves and the parent hears nothing.
    if (IsUntouched(true)) {
        ShowPosition(true);
        return;
    }
    CString text;
    m_positionA.GetWindowText(text);
    const double value = marker_navigator::ReadTypedDistance(text.str());
    const double graphB = m_pGraph->GetMarkerDistances()[1];
    const int curve = m_pGraph->GetMarkerCurve();
    const double target = marker_navigator::TypedPositionA(value, graphB);
    int sample = SampleOf(target);
    // Sample 0 is replaced by 1, so this call never puts A on the very first sample.
    m_pGraph->SetMarkerPositionAndNotify(1, sample == 0 ? 1 : sample, curve, TRUE);
    double minimum = 0.0;
    double maximum = 0.0;
    m_pGraph->GetEngine()->GetDistanceLimits(minimum, maximum);
    // Tests the typed value, not the target already set: with the plot starting at 2 and B at 10,
    // a typed 1.5 moves A on to kFallbackSample.
    if (value <= graphB && value < minimum)
        m_pGraph->SetMarkerPosition(1, kFallbackSample, curve, TRUE);
    ShowPosition(true);
    RefreshLevelA();
    ShowPosition(false);
    RefreshDifference();
    // Sent last, when marker and readings are up to date; the detail is the marker's number, 1 for
    // A and 2 for B.
    Notify(TypedPosition, 1);
}

void CDgMarkerNavigator::OnLeaveB()
{
    if (!HasCurves() || !m_bActive || m_pGraph->GetMarkerCurve() < 0)
        return;
    if (IsUntouched(false)) {
        ShowPosition(false);
        return;
    }
    CString text;
    m_positionB.GetWindowText(text);
    const double value = marker_navigator::ReadTypedDistance(text.str());
    const double graphA = m_pGraph->GetMarkerDistances()[0];
    const int curve = m_pGraph->GetMarkerCurve();
    // B has no special case for sample 0 or for the plot's start, unlike A.
    m_pGraph->SetMarkerPositionAndNotify(2, SampleOf(marker_navigator::TypedPositionB(value, graphA)), curve, TRUE);
    ShowPosition(false);
    RefreshLevelB();
    RefreshDifference();
    Notify(TypedPosition, 2);
}

LRESULT CDgMarkerNavigator::OnEntry(WPARAM control, LPARAM kind)
{
    // Moving the focus is what applies the typed value: the edit being left gets its kill-focus
    // call, OnLeaveA or OnLeaveB, and the other its OnEnter call.
    if (kind == kEntryFromKeyboard || kind == kEntryEnter) {
        if (control == IDC_NAV_POSITION_A)
            m_positionB.SetFocus();
        else if (control == IDC_NAV_POSITION_B)
            m_positionA.SetFocus();
    }
    return 1;
}
