// The main window around a run: its preparation and end, whether the switch takes part, the
// document of the next measurement, and the slot choices given to a running process and to the
// instrument.

#include "app/Duve/core/CMeasurementPlan.h"
#include "app/Duve/core/CProcessDuveExpert.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/InstrumentCalls.h"
#include "app/Duve/core/MeasurementPlanning.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CSourceMainPage.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/ComError.h"
#include "platform/devices/OpticalSwitch.h"

#include <memory>

void CMainWin::PrepareRun()
{
    if (GetModeManager().GetViewState() == CSourceMainPage::kSourceViewState)
        SetTimer(kProgressTimer, 1000);
    else if (CGraphWnd* graph = GetGraphWnd())
        graph->RemoveAllEventMarks();
}

int CMainWin::StopRun()
{
    return EndMeasurement(0, 0);
}

int CMainWin::CountEnabledWavelengths()
{
    CAcquisitionSettings* settings = GetCurrentSettings();
    return settings ? measurement_planning::CountEnabledSlots(*settings) : 0;
}

LONG CMainWin::switchFiberCode(IUnknown& device)
{
    ComPtr<IOpticalSwitchDevice> withCode;
    const HRESULT hr = device.QueryInterface(IOpticalSwitchDevice::iid, withCode.putVoid());
    if (hr == E_NOINTERFACE)
        return 0;
    throwIfFailed(hr);
    LONG code = 0;
    throwIfFailed(withCode->get_FiberCode(&code), static_cast<IOpticalSwitch*>(withCode.get()));
    return code;
}

bool CMainWin::IsSwitchSequenceActive()
{
    if (GetModeManager().GetApplicationMode() == CModeManager::kTemplate)
        return false;
    IUnknown* device = switchDevice();
    if (!device)
        return false;
    const CAcquisitionSettings* settings = GetCurrentSettings();
    return measurement_planning::AreFiberCodesCompatible(switchFiberCode(*device),
        settings ? settings->GetFiberCodeInUse() : 0);
}

// A document still without a fibre is taken as it is, so that repeated requests add no empty
// documents.
LRESULT CMainWin::OnNewDocumentRequest(WPARAM, LPARAM)
{
    const CTraceStoreInfo* current = m_pDataManager->GetCurrentDataInfo();
    if (current && current->GetFiberCount() == 0)
        return 1;
    try {
        auto document = object_calls::Create<ITraceStore>(CLSID_TraceStore);
        m_pDataManager->AddDocument(document.get(), "");
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
    return 1;
}

void CMainWin::ApplyLiveAcquisitionSettings()
{
    if (IsTemplateMode()) {
        applyTemplateLiveSettings();
        return;
    }
    CAcquisitionSettings* settings = GetCurrentSettings();
    if (!settings)
        return;
    const LONG slot = settings->GetCurrentSlot();
    instrument_calls::ApplySettings(m_spInstrument.get(), settings->GetWavelength(slot), settings->GetRange(slot),
        settings->GetPulse(slot), settings->GetFiberCodeInUse());
}

// The live trace is taken as the reference's first trace was; the plan built for that is not
// the frame's to follow.
void CMainWin::applyTemplateLiveSettings()
{
    std::unique_ptr<CProcessDuveExpert> process = CreateExpertProcess();
    m_pAcquisitionPlan = nullptr;
    if (!process)
        return;
    const CMeasurementPlan& plan = process->m_plan;
    instrument_calls::ApplySettings(m_spInstrument.get(), plan.wavelengths.front(), plan.ranges.front(),
        plan.pulses.front(), plan.fiberCodes.front());
}

// The running process measures its next wavelengths with the new choices; the instrument takes
// them at once when they are those of the wavelength being measured.
LRESULT CMainWin::OnApplySlotSettings(WPARAM slotArgument, LPARAM timeOnly)
{
    CAcquisitionSettings* settings = GetCurrentSettings();
    const auto slot = static_cast<LONG>(slotArgument);
    // A slot the settings do not have chooses nothing; one on Auto leaves it to the automatic search.
    if (!settings || slot < 0 || !settings->GetSlot(slot) || settings->GetRangeIndex(slot) < 0
        || settings->GetPulseIndex(slot) < 0 || settings->GetTimeIndex(slot) < 0)
        return 1;
    const double range = settings->GetRange(slot);
    const double pulse = settings->GetPulse(slot);
    const LONG time = settings->GetTime(slot);
    // The choices of one slot go to the plan's entry of that slot's wavelength, not to the entry
    // being measured, which a repeated sequence measures again.
    if (m_pAcquisitionPlan) {
        const int entry = measurement_planning::FindPlanEntry(*m_pAcquisitionPlan, settings->GetWavelength(slot));
        measurement_planning::WriteSlotChoice(*m_pAcquisitionPlan, entry, range, pulse, time, settings->IsApplyToAll());
        m_pAcquisitionPlan->highResolution = settings->GetOptionFlag() ? 1 : 0;
    }
    if (!m_bMeasuring || slot != settings->GetCurrentSlot() || !m_spInstrument)
        return 1;
    try {
        if (timeOnly) {
            auto config = object_calls::Require<instrument_orca::IAcquisitionConfig>(m_spInstrument.get());
            throwIfFailed(config->put_Time(time), config.get());
        } else {
            instrument_calls::ApplySettings(m_spInstrument.get(), settings->GetWavelength(slot), range, pulse,
                settings->GetFiberCodeInUse());
        }
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
    return 1;
}
