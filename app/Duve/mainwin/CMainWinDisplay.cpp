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
