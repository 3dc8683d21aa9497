/*
 * Finds the fiber end from one or two probe pulses and then estimates whether a given pulse has
 * enough dynamic range to reach it. Measure fills the probe traces and their ranges, and
 * DecideFiberEnd weighs them, so it must run afterwards. The decision also leaves EchoSpan behind,
 * which EstimateDynamicRange uses as a lower bound for the repetition period. Hardware work runs
 * under the engine lock, with abort checks between the steps.
 */
#include "modules/ModuleOrcaD/engine/CMultimodeAutoSettings.h"

#include "modules/ModuleOrcaD/engine/CAcquisitionPlan.h"
#include "modules/ModuleOrcaD/engine/CReflectionFinder.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/CalibrationTree.h"
#include "modules/ModuleOrcaD/engine/SamplingResolution.h"
#include "modules/ModuleOrcaD/engine/SequenceConstants.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace module_orcad {

CMultimodeAutoSettings::CMultimodeAutoSettings(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context,
    CLaserControl& laser, CAcquisitionHardware& hardware, TraceGeneratorFactory generators)
    : CDuveNormalPowerSMAutoSettings(queue, bus, context, laser, hardware, std::move(generators)),
      m_secondGenerator(NewGenerator()), m_firstGenerator(NewGenerator())
{
}

void CMultimodeAutoSettings::SearchProbe(const CTraceData& trace, const FiberEndOptions& options, CFiberEndFound& result)
{
    // A probe that was aborted before it had data leaves the result as it was.
    if (trace.AcquisitionDataCount() > 0)
        Search(trace.AcquisitionData(0), trace, options, result);
}

void CMultimodeAutoSettings::Measure()
{
    const double first = LongestPulseBelow(2.5e-7);
    R1.Pulse = first;
    Probe(first, m_firstTrace, *m_firstGenerator);
    if (IsAborted())
        return;
    {
        // Only the search needs the lock here; Probe takes and yields it by itself.
        std::lock_guard lock(m_context.Lock());
        SearchProbe(m_firstTrace, {true, false, true}, R1);
    }
    if (IsAborted())
        return;
    DR1 = MeasuredDynamicRange(m_firstTrace);
    // A strong end within half the measured range makes the longer pulse unnecessary: with a range
    // of 20, a loss of 8 stops here and a loss of 12 goes on. DecideFiberEnd repeats this test and
    // must stay in agreement with it.
    if (R1.Found && R1.StrongEnd && DR1 * 0.5 >= R1.LossToEnd)
        return;
    const double second = LongestPulseBelow(7.5e-7);
    R2.Pulse = second;
    Probe(second, m_secondTrace, *m_secondGenerator);
    if (!IsAborted())
        DR2 = MeasuredDynamicRange(m_secondTrace);
}

LONG CMultimodeAutoSettings::FillProbeWindow(AcquisitionWindow& window, double pulse, int kind)
{
    const CAcquisitionSettings& s = m_context.Settings;
    const CCalibration& calibration = m_context.Calibration;
    const CPulse& entry = FindPulse(Laser(), pulse);
    bool hasLow = false;
    for (BYTE i = 0; i < entry.RxGainModes.count(); ++i)
        hasLow = hasLow || entry.RxGainModes.at(i)->GainMode == acq::kLowGain;
    // Kind 1 asks for low gain but falls back to normal gain when the pulse has no such mode. The
    // chosen mode is returned so that the hardware is prepared with the one the window was built
    // for.
    const bool low = kind == 1 && hasLow;
    const LONG gain = low ? acq::kLowGain : acq::kNormalGain;
    window = AcquisitionWindow{};
    window.Phases = 1;
    window.AddedSamples = 4;
    const CPulsor& pulsor = FindPulsorByWavelength(calibration, s.Wavelength);
    m_geometry.ComputeCounts(pulse, pulsor.TimeToOutputConnector + 0.0002, 0.0, window);
    ApplyTzMinimumDepp(calibration, FindGainMode(entry, gain).TzCode, window);
    const double period = PadRepetitionPeriod(calibration, window,
        GetMinimumRepetitionPeriod(s.Wavelength, s.LaserFiberCode, pulse, 0.0, 1.0, Laser().MaxDutyCycle));
    // Needs the final padded period. Normal gain averages for about 0.5 s and low gain for 0.1 s:
    // a 2 ms period gives 250 or 50 averages, and at least one is made.
    window.Averages = std::max<ULONG>(static_cast<ULONG>((low ? 0.1 : 0.5) / period), 1);
    return gain;
}

// Acquires the same pulse twice, at normal and then low gain where available, and builds both into
// one trace. The caller must not hold the engine lock: it is recursive, so the yielding below
// would then release nothing.
void CMultimodeAutoSettings::Probe(double pulse, CTraceData& trace, ITraceGenerator& generator)
{
    CAcquisitionData first;
    CAcquisitionData second;
    AcquisitionWindow window;
    std::unique_lock lock(m_context.Lock());
    m_hardware.InvalidateOffsets();
    Prepare(trace, first, window, pulse, FillProbeWindow(window, pulse, 0));
    // Lets other threads have the lock between steps, then reports whether the measurement goes
    // on.
    auto step = [&] {
        lock.unlock();
        lock.lock();
        return !IsAborted();
    };
    if (!step())
        return;
    SetAttenuations(generator);
    m_fpga.Acquire(false);
    if (!step())
        return;
    // The last argument refills window for the second gain before Prepare's body runs. The first
    // acquisition keeps its own data object, so it can still be built below.
    Prepare(trace, second, window, pulse, FillProbeWindow(window, pulse, 1));
    if (!step())
        return;
    generator.SetOutputConnectorTime(0.0);
    generator.SetAddedSampleCount(0);
    Build(generator, first, trace, false);
    step();
    m_fpga.Acquire(false);
    m_fpga.Stop(true);
    if (!step())
        return;
    Build(generator, second, trace, false);
}

CFiberEndDecision CMultimodeAutoSettings::DecideFiberEnd()
{
    CFiberEndDecision d;
    const LONG code = m_context.Settings.LaserFiberCode;
    auto finderOver = [&](const CTraceData& trace) {
        const CAcquisitionData& record = trace.AcquisitionData(0);
        return std::make_unique<CReflectionFinder>(trace, record.NominalWavelength, record.NominalPulseWidth, code);
    };
    auto first = finderOver(m_firstTrace);
    first->Analyze();
    double q1 = 0.0;
    double d1 = 0.0;
    const bool f1 = first->FindFiberEnd(q1, d1);
    // The same test that ended Measure early, in which case there is no second trace to consult.
    if (R1.Found && R1.StrongEnd && DR1 * 0.5 >= R1.LossToEnd) {
        d.Loss = R1.LossToEnd;
        d.End = R1.Position;
        EchoSpan = first->GetEndPosition();
        return d;
    }
    SearchProbe(m_secondTrace, {true, true, false}, R2);
    // Without second data the end is unknown, and the first probe's range stands in for the loss.
    if (m_secondTrace.AcquisitionDataCount() == 0) {
        d.Extrapolated = true;
        d.Loss = DR1;
        EchoSpan = first->GetEndPosition();
        return d;
    }
    auto second = finderOver(m_secondTrace);
    second->Analyze();
    double q2 = 0.0;
    double d2 = 0.0;
    const bool f2 = second->FindFiberEnd(q2, d2);
    // Loss, end and EchoSpan have to come from the same probe, so they are set together.
    auto take = [&](double loss, double end, const CReflectionFinder& finder) {
        d.Loss = loss;
        d.End = end;
        EchoSpan = finder.GetEndPosition();
    };
    if (R2.Found && R1.Found && R2.StrongEnd) {
        // When both probes found an end, the smaller loss wins and a tie goes to the first: losses
        // of 6.0 and 7.5 take the first probe.
        if (R2.LossToEnd >= R1.LossToEnd)
            take(R1.LossToEnd, R1.Position, *first);
        else
            take(R2.LossToEnd, R2.Position, *second);
    } else if (R2.Found && R2.StrongEnd) {
        take(R2.LossToEnd, R2.Position, *second);
    } else if (f1) {
        take(d1, q1, *first);
    } else if (f2) {
        take(d2, q2, *second);
    } else {
        d.Extrapolated = true;
        take(DR2, R2.Position, *second);
    }
    return d;
}

double CMultimodeAutoSettings::RangeStep(double d) const
{
    // Each bound belongs to the next step: 249 gives 50, 250 gives 250.
    if (d < 250)
        return 50;
    if (d < 2500)
        return 250;
    if (d < 5000)
        return 2500;
    if (d < 50000)
        return 5000;
    if (d < 100000)
        return 10000;
    return 20000;
}

bool CMultimodeAutoSettings::NextRange(double& range, double pulse, bool lastPulse) const
{
    return NextRangeWithinPulse(range, pulse, lastPulse);
}

bool CMultimodeAutoSettings::Accepts(double gain, double loss, double end, double pulse) const
{
    // Needs a margin of 9 over the loss and more than 10 in total: loss 4 requires over 13, loss
    // 0.5 still over 10. With the end practically at zero, a pulse of at least 75 ns passes with
    // any gain above 1.
    return (gain > loss + 9.0 && gain > 10.0) || (end <= 1e-5 && pulse >= 7.5e-8 && gain > 1.0);
}

double CMultimodeAutoSettings::EstimateDynamicRange(double pulse, double rangeTime, double loss)
{
    const CAcquisitionSettings& s = m_context.Settings;
    const CPulse& entry = FindPulse(Laser(), pulse);
    // 0 cannot pass Accepts, so a range the pulse does not support rules the pulse out.
    if (rangeTime < entry.MinimumRange || rangeTime > entry.MaximumRange)
        return 0.0;
    const LONG top = m_parameters.GetDefaultGainMode(s.Wavelength, pulse);
    AcquisitionWindow window;
    m_geometry.ComputeWindow(s.Wavelength, pulse, rangeTime, s.OffsetTime, s.Mode, s.HighResolution, window, 0, 1, 1);
    ApplyTzMinimumDepp(m_context.Calibration, FindGainMode(entry, top).TzCode, window);
    // The longest of three limits holds: the laser duty cycle, the range itself and the echo span.
    // A 1 us pulse at a maximum duty cycle of 0.01 needs at least 100 us.
    const double period = std::max({pulse / Laser().MaxDutyCycle, rangeTime, EchoSpan});
    CAcquisitionPlan plan(m_bus, m_context, m_laser, m_hardware, s.Wavelength, pulse, m_generators);
    const double g0 = m_parameters.GetSingleAcquisitionDynamicRange(top, s.Wavelength, pulse, false);
    plan.Build(window, kPlanStandard, g0);
    const ULONG counted = plan.AveragesForTime(window, m_time, period, m_decision.End);
    // Averaging adds 2.5 per decade: 10000 averages add 10. The lower clamp keeps a count of 0
    // away from the logarithm.
    double gain = g0 + 2.5 * std::log10(std::clamp<double>(counted, 1.0, 131000.0));
    // Only estimates near the acceptance margin of 9 are worth a real acquisition; clear cases
    // return at once.
    if (!(loss + 7.0 < gain && gain < loss + 10.5))
        return gain;
    window.Averages = 100;
    CAcquisitionData record;
    Prepare(m_verificationTrace, record, window, pulse, top);
    m_fpga.Acquire(false);
    if (IsAborted())
        return gain;
    auto generator = NewGenerator();
    Build(*generator, record, m_verificationTrace, true);
    const double measured = MeasuredDynamicRange(m_verificationTrace);
    m_verificationTrace.ClearAcquisitionData();
    // 100 averages should add 5, so the deviation from g0 + 5 corrects the estimate: g0 12 and a
    // measured 16.4 lower a gain of 20 to 19.4.
    return gain + RoundToStep(measured - (g0 + 2.5 * std::log10(100.0)), 0.2);
}

} // namespace module_orcad
