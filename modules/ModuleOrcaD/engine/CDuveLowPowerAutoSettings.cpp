/*
 * Replaces the probe steps and the selection rules that the base class uses to find settings.
 * Measure runs the short pulse and then the long one; the short step leaves EchoSpan for
 * VerificationPeriod, and the long step searches at normal gain and, where the pulse has one, at a
 * second gain. IsAborted is tested between the stages, so an abort leaves later results unset.
 */
#include "modules/ModuleOrcaD/engine/CDuveLowPowerAutoSettings.h"

#include "modules/ModuleOrcaD/engine/CReflectionFinder.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/SequenceConstants.h"

#include <algorithm>
#include <mutex>

namespace module_orcad {

CDuveLowPowerAutoSettings::CDuveLowPowerAutoSettings(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context,
    CLaserControl& laser, CAcquisitionHardware& hardware, TraceGeneratorFactory generators)
    : CDuveNormalPowerSMAutoSettings(queue, bus, context, laser, hardware, std::move(generators)),
      m_longGenerator(NewGenerator()), m_shortGenerator(NewGenerator())
{
}

void CDuveLowPowerAutoSettings::Measure()
{
    ShortPulseStep();
    if (!IsAborted())
        LongPulseStep();
}

double CDuveLowPowerAutoSettings::ProbeSpan(double) const
{
    return 0.001;
}

void CDuveLowPowerAutoSettings::ShortPulseStep()
{
    const double pulse = ShortProbePulse();
    const LONG second = SecondGainMode(pulse);
    FillProbeWindow(m_shortWindow, pulse, acq::kNormalGain);
    CAcquisitionData record;
    if (!IsAborted()) {
        Prepare(m_shortTrace, record, m_shortWindow, pulse, acq::kNormalGain);
        {
            std::lock_guard lock(m_context.Lock());
            SetAttenuations(*m_shortGenerator);
        }
        m_fpga.Acquire(false);
    }
    ShortProbeSearches(*m_shortGenerator, record, pulse, second);
    // Without a record EchoSpan keeps its value, initially 0, which has no effect on the maximum
    // in VerificationPeriod.
    if (!IsAborted() && m_shortTrace.AcquisitionDataCount() > 0) {
        const CAcquisitionData& first = m_shortTrace.AcquisitionData(0);
        CReflectionFinder finder(m_shortTrace, first.NominalWavelength, first.NominalPulseWidth,
            m_context.Settings.LaserFiberCode);
        finder.Analyze();
        EchoSpan = finder.GetEndPosition();
    }
    // Comes last because first refers to a record held by this trace.
    m_shortTrace.ClearAcquisitionData();
}

void CDuveLowPowerAutoSettings::LongPulseStep()
{
    const double pulse = LongestPulseBelow(1.5e-5);
    const LONG second = SecondGainMode(pulse);
    FillProbeWindow(m_longWindow, pulse, acq::kNormalGain);
    if (IsAborted())
        return;
    CAcquisitionData record;
    Prepare(m_longTrace, record, m_longWindow, pulse, acq::kNormalGain);
    {
        std::lock_guard lock(m_context.Lock());
        SetAttenuations(*m_longGenerator);
    }
    m_fpga.Acquire(false);
    if (IsAborted())
        return;
    Build(*m_longGenerator, record, m_longTrace, true);
    DR = MeasuredDynamicRange(m_longTrace);
    HA = Headroom(m_longTrace);
    Search(m_longTrace.AcquisitionData(0), m_longTrace, {true, false, false}, A1);
    // A negative second mode means that the pulse has no other gain; the results of the first pass
    // then stand.
    if (IsAborted() || second < 0)
        return;
    // Nothing was found by any of these searches, so the second pass averages four times as long,
    // which halves random noise.
    if (!A1.Found && !B1.Found && !B2.Found)
        m_longWindow.Averages *= 4;
    CAcquisitionData top;
    Prepare(m_longTrace, top, m_longWindow, pulse, second);
    m_fpga.Acquire(false);
    if (IsAborted())
        return;
    // Drops the first pass's record so that AcquisitionData(0) below is the one just taken.
    m_longTrace.ClearAcquisitionData();
    Build(*m_longGenerator, top, m_longTrace, true);
    DR = MeasuredDynamicRange(m_longTrace);
    HA = Headroom(m_longTrace);
    Search(m_longTrace.AcquisitionData(0), m_longTrace, {true, true, false}, A2);
}

double CDuveLowPowerAutoSettings::RangeStep(double d) const
{
    // Limits belong to the next band: 1249 steps by 625, but 1250 steps by 1250.
    if (d < 1250)
        return 625;
    if (d < 2500)
        return 1250;
    if (d < 10000)
        return 2500;
    if (d < 50000)
        return 5000;
    if (d < 100000)
        return 10000;
    return 20000;
}

bool CDuveLowPowerAutoSettings::NextRange(double& range, double pulse, bool lastPulse) const
{
    return NextRangeWithinPulse(range, pulse, lastPulse);
}

bool CDuveLowPowerAutoSettings::Accepts(double gain, double loss, double end, double pulse) const
{
    // Any of three conditions is enough. A gain of 12 passes with a loss of 3 but not with 5; a 10
    // us pulse passes regardless; a 275 ns pulse needs only a gain above 1 if the end lies within
    // 25 us.
    return (gain > loss + 8.0 && gain > 8.0) || pulse > 9e-6 || (end <= 2.5e-5 && pulse >= 2.74e-7 && gain > 1.0);
}

double CDuveLowPowerAutoSettings::VerificationPeriod(double pulse, double rangeTime, double) const
{
    // The longest demand wins: 10 us at a duty cycle of 0.01 asks for 1 ms, but an echo span of
    // 1.4 ms raises the period to 1.4 ms.
    return std::max({pulse / Laser().MaxDutyCycle, rangeTime, EchoSpan});
}

} // namespace module_orcad
