#include "app/Duve/mainwin/CMainWinAcquisitionHost.h"

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/ComCalls.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "model/TraceStore/TraceStore.h"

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
        auto settings = com_calls::Query<IAcquisitionSettings>(fiber->GetTraceInfo(i)->GetTrace());
        if (!settings)
            continue;
        TraceAcquisition trace;
        com_calls::Check(settings->get_Wavelength(&trace.wavelength), settings.get());
        com_calls::Check(settings->get_Range(&trace.range), settings.get());
        com_calls::Check(settings->get_Pulse(&trace.pulse), settings.get());
        com_calls::Check(settings->get_Duration(&trace.duration), settings.get());
        traces.push_back(trace);
    }
    return traces;
}

void CMainWinAcquisitionHost::AcquisitionChanged(LONG, bool)
{
    m_frame.UpdateRealTimeButton();
}
