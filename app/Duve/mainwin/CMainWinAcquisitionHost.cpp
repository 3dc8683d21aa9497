#include "app/Duve/mainwin/CMainWinAcquisitionHost.h"

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/pages/SelectionZoom.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "analysis/EventSolver/EventSolver.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "model/TraceStore/TraceStore.h"

#include <optional>

bool CMainWinAcquisitionHost::IsTemplateMode() const
{
    return m_frame.GetModeManager().GetApplicationMode() == CModeManager::kTemplate;
}

bool CMainWinAcquisitionHost::IsMeasuring() const
{
    return m_frame.IsMeasuring();
}

bool CMainWinAcquisitionHost::IsBusy() const
{
    return m_frame.IsAcquiring();
}

int CMainWinAcquisitionHost::GetPulseWidthDisplay() const
{
    const CSrzSetupGeneral* general = m_frame.GeneralSetupRecord();
    return general ? static_cast<int>(general->GetPulseWidthDisplay()) : 0;
}

LONG CMainWinAcquisitionHost::GetAutoTimeIndex() const
{
    const CSrzSetupAcquisition* acquisition = m_frame.AcquisitionSetupRecord();
    return acquisition ? acquisition->m_autoRangeTimeIndex : 0;
}

std::vector<CAcquisitionPageHost::TraceAcquisition> CMainWinAcquisitionHost::GetReferenceTraces() const
{
    std::vector<TraceAcquisition> traces;
    const CFiberInfo* fiber = m_frame.GetDataManager().FindSelectedFiber();
    for (int i = 0; fiber && i < fiber->GetTraceCount(); ++i) {
        auto settings = object_calls::Query<IAcquisitionSettings>(fiber->GetTraceInfo(i)->GetTrace());
        if (!settings)
            continue;
        TraceAcquisition trace;
        throwIfFailed(settings->get_Wavelength(&trace.wavelength), settings.get());
        throwIfFailed(settings->get_Range(&trace.range), settings.get());
        throwIfFailed(settings->get_Pulse(&trace.pulse), settings.get());
        throwIfFailed(settings->get_Duration(&trace.duration), settings.get());
        traces.push_back(trace);
    }
    return traces;
}

void CMainWinAcquisitionHost::AcquisitionChanged(LONG slot, bool timeOnly)
{
    m_frame.SendMessage(CMainWin::kApplySlotSettingsMessage, static_cast<WPARAM>(slot), timeOnly ? 1 : 0);
    // A range chosen on the page may make real time possible.
    m_frame.UpdateRealTimeButton();
}

bool CMainWinAcquisitionHost::IsAcquisitionRunning() const
{
    auto status = object_calls::Query<instrument_orca::IStatus>(m_frame.GetInstrument().get());
    if (!status)
        return false;
    EAcquisitionState state = Idle;
    throwIfFailed(status->get_AcquisitionState(&state), status.get());
    return state == Duve;
}

LONG CMainWinAcquisitionHost::GetElapsedSeconds() const
{
    auto status = object_calls::Query<instrument_orca::IStatus>(m_frame.GetInstrument().get());
    if (!status)
        return -1;
    LONG remaining = 0;
    throwIfFailed(status->get_TimeRemaining(&remaining), status.get());
    if (remaining <= 0)
        return -1;
    LONG elapsed = 0;
    throwIfFailed(status->get_TimeElapsed(&elapsed), status.get());
    return elapsed;
}

bool CMainWinAcquisitionHost::FollowsSelectedEvent() const
{
    return m_frame.IsZoomOnEvent();
}

// The markers go on the event only when the trace has a display range to measure them in.
void CMainWinAcquisitionHost::ZoomOnSelectedEvent(CGraphWnd* graph)
{
    if (!graph || m_frame.GetWorkingMode() == CModeManager::kBidirectional)
        return;
    CTraceInfo* record = m_frame.GetDataManager().GetCurrentTraceInfo();
    const auto zoom = record ? ZoomOfSelection(*record) : std::nullopt;
    if (!zoom)
        return;
    ITrace* trace = record->GetTrace();
    double displayRange = 0.0;
    throwIfFailed(trace->get_DisplayRange(&displayRange), trace);
    if (displayRange > 0) {
        auto measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
        throwIfFailed(measurements->put_Trace(trace), measurements.get());
        const LONG samples[4] = { zoom->a, zoom->A, zoom->B, zoom->b };
        CTraceInfo::ViewState view = record->GetViewState();
        for (int i = 0; i < 4; ++i)
            throwIfFailed(measurements->IndexToDistance(samples[i], &view.values[static_cast<std::size_t>(i)]),
                measurements.get());
        m_frame.StoreMarkerPositions(view.values[0], view.values[1], view.values[2], view.values[3]);
        record->SetViewState(view, &m_unit, true);
    }
    graph->ZoomToSpan(zoom->centre, zoom->start, zoom->end, record->GetIndex(), record->GetIndex(), record->GetIndex());
}
