// A wavelength's range, pulse or time changed on an acquisition page: the running process's plan
// takes it, and the instrument too while it measures that wavelength.

#include "app/Duve/core/CMeasurementPlan.h"
#include "app/Duve/core/ComCalls.h"
#include "app/Duve/core/InstrumentCalls.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "platform/com/ComError.h"

#include <cmath>

namespace {

constexpr double kSameWavelength = 1e-10;

// A slot on Auto has no range, pulse or time of its own: the automatic search finds them.
bool chosen(CAcquisitionSettings& settings, LONG slot)
{
    return settings.GetRangeIndex(slot) >= 0 && settings.GetPulseIndex(slot) >= 0 && settings.GetTimeIndex(slot) >= 0;
}

} // namespace

LRESULT CMainWin::OnApplySlotSettings(WPARAM slotParam, LPARAM timeOnly)
{
    CAcquisitionSettings* settings = GetCurrentSettings();
    const auto slot = static_cast<LONG>(slotParam);
    if (!settings || !settings->GetSlot(slot) || !chosen(*settings, slot))
        return 1;
    const double wavelength = settings->GetWavelength(slot);
    const double range = settings->GetRange(slot);
    const double pulse = settings->GetPulse(slot);
    const LONG time = settings->GetTime(slot);
    if (CMeasurementPlan* plan = m_pAcquisitionPlan) {
        for (int e = 0; e < plan->count; ++e) {
            const auto entry = static_cast<std::size_t>(e);
            if (!settings->IsApplyToAll() && std::abs(plan->wavelengths[entry] - wavelength) > kSameWavelength)
                continue;
            plan->times[entry] = static_cast<USHORT>(time);
            plan->ranges[entry] = range;
            plan->pulses[entry] = pulse;
        }
        plan->highResolution = settings->GetOptionFlag() ? 1 : 0;
    }
    if (!m_bMeasuring || slot != settings->GetCurrentSlot() || !m_spInstrument)
        return 1;
    try {
        if (timeOnly) {
            auto config = com_calls::Require<instrument_orca::IAcquisitionConfig>(m_spInstrument.get());
            com_calls::Check(config->put_Time(time), config.get());
        } else {
            instrument_calls::ApplySettings(m_spInstrument.get(), wavelength, range, pulse,
                settings->GetFiberCodeInUse());
        }
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
    return 1;
}
