// The main window's side of the trace display: which traces the graph shows, their first span,
// their event ticks, and the graph's reports.

#include "app/Duve/mainwin/CMainWin.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/ComCalls.h"
#include "app/Duve/core/FileFunctions.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CXGraphItemTickMark.h"
#include "app/Duve/display/GraphEventMarks.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainView.h"
#include "platform/com/SafeArrayValue.h"

#include <string>

namespace {

constexpr COLORREF kOtherCurves = RGB(0xC0, 0xC0, 0xC0);
constexpr double kUnsetView = -9999999.0;

// The saved view's ten values: markers a, A, B and b in metres, the distance view, the level
// view, the distance and level zooms.
enum ViewValue { kSubA, kMarkerA, kMarkerB, kSubB, kViewStart, kViewEnd, kLevelMin, kLevelMax, kDistanceZoom, kLevelZoom };

} // namespace

CGraphWnd* CMainWin::GetGraphWnd() const
{
    return m_pMainView ? m_pMainView->GetGraphWnd() : nullptr;
}

void CMainWin::SetUpGraph()
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph)
        return;
    graph->SetOwner(m_hWnd);
    graph->SetDistanceUnit(&m_distanceUnit);
    graph->SetLabelFont(GetFrameFont());
    graph->SetComErrorHandler([](const ComError& error) { ::ShowComError(error); });
    graph->SetMarkerMoveCheck([this] { return !IsMeasuring(); });
}

// The current fibre's visible traces, the current one on top, from its first sample to where it
// reaches the noise; every trace's events as ticks.
int CMainWin::RefreshTraceDisplay()
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph)
        return 0;
    graph->RemoveAllTraces();
    graph->RemoveAllEventMarks();
    graph->CreateGraph({30, 5, 5, 17}, 3, 3, 0);
    CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
    CTraceInfo* current = m_pDataManager->GetCurrentTraceInfo();
    if (!fiber || !current || !current->GetTrace()) {
        graph->Invalidate();
        return 0;
    }
    for (int i = fiber->GetTraceCount() - 1; i >= 0; --i) {
        CTraceInfo* record = fiber->GetTraceInfo(i);
        if (!record->IsVisible() || !record->GetTrace())
            continue;
        const int curve = graph->AddTrace(0, 1, kOtherCurves, record, 0);
        if (record == current)
            graph->SetCurrentTrace(curve);
    }
    for (int curve = 0; curve < graph->GetEngine()->GetCurveCount(); ++curve) {
        CTraceInfo* record = nullptr;
        for (int i = 0; i < fiber->GetTraceCount(); ++i) {
            if (fiber->GetTraceInfo(i)->GetIndex() == curve)
                record = fiber->GetTraceInfo(i);
        }
        if (record)
            AddTraceEventMarks(*graph, curve, record->GetTrace(), record->GetFlag() != 0);
    }
    setSpanForTrace(*current);
    restoreView(*graph, current->GetViewState());
    graph->CreateZoomPreview();
    // Until the zoom navigator drives it, the zoom tool is shown and zooms both axes.
    graph->SetZoomDirection(1);
    graph->SetDragIconId(368);
    graph->ShowDragIcon(TRUE);
    graph->UpdateMarkers(false);
    graph->ValidateCurrentCurve();
    graph->Invalidate();
    return 1;
}

void CMainWin::setSpanForTrace(CTraceInfo& record)
{
    CGraphWnd* graph = GetGraphWnd();
    ITrace* trace = record.GetTrace();
    auto raw = com_calls::Query<IRawSamples>(trace);
    if (!raw)
        return;
    auto measurements = com_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    com_calls::Check(measurements->put_Trace(trace), measurements.get());
    double minimum = 0.0;
    double maximum = 0.0;
    com_calls::Check(measurements->get_MinimumInjectionLevel(&minimum), measurements.get());
    com_calls::Check(measurements->get_MaximumInjectionLevel(&maximum), measurements.get());
    graph->SetInjectionLevels(minimum, maximum);
    SAFEARRAY* array = nullptr;
    com_calls::Check(raw->get_RawSamples(&array), raw.get());
    const auto samples = SafeArrayValue(array).toVector<std::uint16_t>().value_or(std::vector<std::uint16_t>{});
    double noise = 0.0;
    com_calls::Check(trace->get_RmsNoise(&noise), trace);
    const auto last = FindLastSampleAbove(noise, samples);
    if (last <= 0)
        return;
    double end = 0.0;
    com_calls::Check(measurements->IndexToDistance(last, &end), measurements.get());
    std::string unit;
    m_distanceUnit.GetUnitText(unit);
    end = m_distanceUnit.FromMeters(end);
    if (unit != "mi")
        end *= 0.001;
    graph->GetEngine()->SetDistanceRange(0.0, end);
}

// The record's markers (metres) to the graph (display unit), and its zoom window when it has one.
void CMainWin::restoreView(CGraphWnd& graph, const CTraceInfo::ViewState& view)
{
    const auto& v = view.values;
    auto display = [&](double metres) { return m_distanceUnit.FromMeters(metres) * (unitIsMiles() ? 1.0 : 0.001); };
    if (v[kMarkerA] >= 0 && v[kMarkerB] >= 0)
        graph.SetMarkerDistances(display(v[kMarkerA]), display(v[kMarkerB]), display(v[kMarkerA] - v[kSubA]),
            display(v[kSubB] - v[kMarkerB]));
    const bool saved = view.flag && v[kViewStart] != kUnsetView && v[kViewStart] != -1 && v[kViewEnd] != -1
        && v[kLevelMin] != -1 && v[kLevelMax] != -1;
    if (saved && (v[kDistanceZoom] != 1.0 || v[kLevelZoom] != 1.0))
        graph.SetZoomWindow(v[kViewStart], v[kViewEnd], v[kLevelMin], v[kLevelMax], v[kDistanceZoom], v[kLevelZoom], 0);
}

bool CMainWin::unitIsMiles() const
{
    std::string unit;
    m_distanceUnit.GetUnitText(unit);
    return unit == "mi";
}

// The graph's view and markers into the data manager's saved view and the current fibre's records.
void CMainWin::captureView(bool withMarkers)
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph || !graph->GetEngine() || graph->GetEngine()->GetCurveCount() == 0)
        return;
    auto& view = m_pDataManager->GetSavedViewState();
    auto& v = view.values;
    graph->GetEngine()->GetDistanceView(v[kViewStart], v[kViewEnd]);
    graph->GetEngine()->GetLevelView(v[kLevelMin], v[kLevelMax]);
    v[kDistanceZoom] = graph->GetDistanceZoom();
    v[kLevelZoom] = graph->GetLevelZoom();
    view.flag = 1;
    view.extraA = graph->GetDistanceViewStart();
    view.extraB = graph->GetLevelViewMin();
    if (withMarkers) {
        const auto markers = graph->GetMarkerDistances();
        auto metres = [&](double display) { return m_distanceUnit.DisplayToMeters(display); };
        v[kMarkerA] = metres(markers[0]);
        v[kMarkerB] = metres(markers[1]);
        v[kSubA] = metres(markers[0] - markers[2]);
        v[kSubB] = metres(markers[1] + markers[3]);
    }
    CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
    if (!fiber)
        return;
    for (int i = 0; i < fiber->GetTraceCount(); ++i) {
        CTraceInfo* record = fiber->GetTraceInfo(i);
        if (!m_bZoomMode || record == fiber->GetCurrentTraceInfo())
            record->SetViewState(view, &m_distanceUnit, true);
    }
}

LRESULT CMainWin::OnGraphMarkerMoved(WPARAM, LPARAM)
{
    m_bZoomMode = 0;
    captureView(true);
    return 1;
}

LRESULT CMainWin::OnGraphViewChanged(WPARAM, LPARAM)
{
    captureView(false);
    return 1;
}

// Until the data view's event page takes the picked tick, marker A goes onto its event, as the
// page places it on a selected event.
LRESULT CMainWin::OnTickPicked(WPARAM id, LPARAM)
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph || !graph->GetTickManager())
        return 1;
    for (int curve = 0; curve < graph->GetEngine()->GetCurveCount(); ++curve) {
        if (curve != graph->GetMarkerCurve())
            continue;
        for (int n = 0; CXGraphItemTickMark* tick = graph->FindEventMark(n, curve); ++n) {
            if (tick->GetId() != static_cast<int>(id))
                continue;
            graph->SetMarkerPositionAndNotify(1, tick->GetSample(), curve, TRUE);
            graph->Invalidate(FALSE);
            return 1;
        }
    }
    return 1;
}
