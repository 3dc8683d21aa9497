// The main window during the automatic search of a wavelength's range and pulse: the values tried
// are shown in the acquisition pages, and the values found go into the running plan.

#include "app/Duve/core/CMeasurementPlan.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/MeasurementPlanning.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/MainWinTexts.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComError.h"
#include "platform/com/SafeArrayValue.h"

#include <vector>

namespace {

std::vector<double> doubles(SAFEARRAY* array)
{
    const SafeArrayValue values(array);
    auto list = values.toVector<double>();
    if (!list)
        throwIfFailed(E_INVALIDARG);
    return *list;
}

} // namespace

void CMainWin::OnAutoSettingsStarted()
{
    if (GetModeManager().GetVariant() != CModeManager::kAdvanced)
        return;
    if (auto* view = dynamic_cast<CDataViewDuve*>(GetDataView()))
        view->EnableMeasurePageButton(false);
}

// A value the instrument's lists do not hold leaves the slot's choice as it was.
int CMainWin::OnAutoSettingsWorkingAt(double range, double pulse)
{
    auto config = object_calls::Require<instrument_orca::IAcquisitionConfig>(m_spInstrument.get());
    SAFEARRAY* ranges = nullptr;
    throwIfFailed(config->get_Ranges(&ranges), config.get());
    const std::vector<double> rangeList = doubles(ranges);
    SAFEARRAY* pulses = nullptr;
    throwIfFailed(config->get_Pulses(&pulses), config.get());
    const std::vector<double> pulseList = doubles(pulses);
    if (CAcquisitionSettings* settings = GetCurrentSettings()) {
        if (const auto found = SnapRange(rangeList, range))
            settings->SelectRangeByValue(m_nCurrentSlot, *found);
        if (const auto found = SnapPulse(pulseList, pulse))
            settings->SelectPulseByValue(m_nCurrentSlot, *found);
    }
    OnSlotSettingsChanged(m_nCurrentSlot);
    return 1;
}

int CMainWin::OnAutoSettingsCompleted(double range, double pulse, double time)
{
    const int variant = GetModeManager().GetVariant();
    if (variant == CModeManager::kAdvanced) {
        if (auto* view = dynamic_cast<CDataViewDuve*>(GetDataView()))
            view->EnableMeasurePageButton(true);
    }
    if (m_pAcquisitionPlan && m_pAcquisitionPlan->shownIndex != -1) {
        const CAcquisitionSettings* settings = GetCurrentSettings();
        const bool everyEntry = (settings && settings->IsApplyToAll()) || variant == CModeManager::kAutomatic;
        measurement_planning::WriteSlotChoice(*m_pAcquisitionPlan, m_pAcquisitionPlan->shownIndex, range, pulse,
            static_cast<LONG>(time), everyEntry);
    }
    m_measurementHandler.OnAutoSettingsCompleted(range, pulse, time);
    return 1;
}

// The automatic page shows the slot still on Auto again.
int CMainWin::OnAutoSettingsAborted(int, int)
{
    if (GetModeManager().GetVariant() == CModeManager::kAutomatic)
        OnSlotSettingsChanged(m_nCurrentSlot);
    return 1;
}
