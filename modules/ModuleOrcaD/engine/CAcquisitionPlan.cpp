/*
 * Turns a template, a custom gain mode or a recorded trace into a ring of steps, then hands them
 * out one by one, setting up the caller's window for each. Build finds the gain modes the pulse
 * offers, fills the steps and lets Timing give each a repetition period; BuildFromTrace runs Build
 * first and then replaces the steps. During stepping, a flagged step can trigger one analysis that
 * changes the period and asks for earlier steps to be repeated. The cursor counts steps taken and
 * is reduced modulo the step count only on access, so a plan must be built before it is stepped.
 */
#include "modules/ModuleOrcaD/engine/CAcquisitionPlan.h"

#include "platform/physics/DuveDefaults.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionGeometry.h"
#include "modules/ModuleOrcaD/engine/CReflectionFinder.h"
#include "modules/ModuleOrcaD/engine/CRepRateOptimizer.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/SequenceConstants.h"
#include "modules/ModuleOrcaD/engine/SamplingResolution.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace module_orcad {

namespace {

constexpr LONG kStart10KmThenOptimize = 1;
// Largest number of averages one cloned step carries: a record with 300000 averages becomes steps
// of 131071, 131071 and 37858.
constexpr ULONG kMaxCloneBlock = 131071;

// One template line: `repeat` steps of (gain, share); `lowOnly` lines exist only with low gain.
struct TemplateLine {
    // The gain numbers are ordered, low 0, normal 1, high 2. AveragesForTime compares them by size
    // and m_replaceRequests is indexed by them.
    LONG gain;
    double share;
    bool reanalysis = false;
    bool lowOnly = false;
    int repeat = 1;
};

using Template = std::initializer_list<TemplateLine>;

// Normal and high gain; U, F and G by laser and calibration.
constexpr Template kUHigh = {{0, 1, false, true}, {1, 1, true}, {2, 2}, {1, 1}, {2, 1}, {0, 1, false, true},
    {2, 2, false, false, 3}, {1, 1}, {0, 1, false, true}, {2, 3, false, false, 3}, {2, 4, false, false, 3}};
constexpr Template kFHigh = {{0, 1, false, true}, {1, 1, true}, {2, 2}, {2, 1}, {1, 1}, {0, 1, false, true},
    {2, 2, false, false, 3}, {1, 1}, {0, 1, false, true}, {2, 3, false, false, 3}, {2, 4, false, false, 3}};
// The longest template: 18 steps with low gain, 15 without. AddStep throws beyond kMaxSteps, 20,
// so a longer repeat count has to stay within that.
constexpr Template kGHigh = {{0, 0.5, false, true}, {1, 0.5, true}, {2, 1}, {1, 1}, {1, 1}, {0, 1, false, true},
    {2, 2, false, false, 4}, {1, 1}, {0, 1, false, true}, {2, 3, false, false, 3}, {2, 4, false, false, 3}};
// Normal and low gain, no high.
constexpr Template kULow = {{0, 1}, {1, 1, true}, {1, 2}, {0, 1}, {1, 2, false, false, 3}, {1, 3, false, false, 3},
    {1, 4, false, false, 3}};
constexpr Template kGLow = {{1, 0.5}, {0, 0.5, true}, {1, 1}, {1, 1}, {0, 1}, {1, 2, false, false, 3},
    {1, 3, false, false, 3}, {1, 4, false, false, 3}};
// Normal gain only.
constexpr Template kUNormal = {{1, 1}, {1, 1, true}, {1, 2, false, false, 4}, {1, 3, false, false, 3},
    {1, 4, false, false, 3}};
constexpr Template kGNormal = {{1, 0.5}, {1, 0.5, true}, {1, 1}, {1, 1}, {1, 2, false, false, 3},
    {1, 3, false, false, 3}, {1, 4, false, false, 3}};
// Low gain without normal gain.
constexpr Template kLowOnly = {{0, 1}, {0, 1, true}, {0, 1}, {0, 2, false, false, 10}};

} // namespace

CAcquisitionPlan::CAcquisitionPlan(CRegisterBus& bus, CModuleContext& context, CLaserControl& laser,
    CAcquisitionHardware& hardware, double wavelength, double pulse, TraceGeneratorFactory generators)
    : m_wavelength(wavelength), m_pulse(pulse), m_calibration(context.Calibration), m_bus(bus), m_context(context),
      m_laser(laser), m_hardware(hardware), m_generators(std::move(generators))
{
}

const CLaser& CAcquisitionPlan::Laser() const
{
    return *FindPulsorByWavelength(m_calibration, m_wavelength).Laser.get();
}

const CPulse& CAcquisitionPlan::Pulse() const
{
    return FindPulse(Laser(), m_pulse);
}

BYTE CAcquisitionPlan::TzCodeOf(LONG gainMode) const
{
    return FindGainMode(Pulse(), gainMode).TzCode;
}

// Looks only at the fibre code. It is not the same as m_singleMode, which StandardPlan also sets
// to true for DuveFamily 1 and for power level 1 whatever the fibre, and which SetSingleMode can
// change.
bool CAcquisitionPlan::IsSingleModeCode() const
{
    const LONG code = m_context.Settings.LaserFiberCode;
    return code == 0 || code == 5;
}

bool CAcquisitionPlan::SaturatesAtNormalGain() const
{
    const CAcquisitionGeometry geometry(m_calibration);
    return geometry.IncidentLevel(m_wavelength, m_pulse, acq::kNormalGain) > geometry.SaturationLevel(m_wavelength, m_pulse, acq::kNormalGain);
}

// The result depends on window.EP at the moment of the call, so callers set the sample count first
// and pad afterwards.
double CAcquisitionPlan::Pad(AcquisitionWindow& window, double period)
{
    return PadRepetitionPeriod(m_calibration, window, period);
}

// Leaves RepetitionPeriod as it was in the reused array slot; Timing or BuildFromTrace has to fill
// it afterwards. Averages of 0 makes StepAverages compute the number when the step is taken.
void CAcquisitionPlan::AddStep(LONG gainMode, double share, bool reanalysis)
{
    if (m_count >= kMaxSteps)
        ThrowError(E_INVALIDARG);
    CPlanStep& step = m_steps[m_count++];
    step.GainMode = gainMode;
    step.Share = share;
    step.Averages = 0;
    step.Reanalysis = reanalysis;
    step.GainRecheck = false;
}

// ---- Building ------------------------------------------------------------------------------------

void CAcquisitionPlan::Build(AcquisitionWindow& window, LONG kind, double dynamicRange)
{
    if (kind < kPlanStandard || kind > kPlanStandardToo)
        ThrowError(E_INVALIDARG);
    const CLaser& laser = Laser();
    const CTailingCorrection* tailing = laser.TailingCorrection.get();
    // Tailing needs all three: a correction in the calibration, a pulse at least as long as its
    // threshold, and the user's setting.
    m_tailing = tailing && tailing->EnableFromPulseWidth <= m_pulse && m_context.Settings.TailingCorrection;
    m_dynamicRange = dynamicRange;
    m_gainRatio = 0.0;
    m_lowAvailable = m_normalAvailable = m_highAvailable = false;
    const CPulse& pulse = Pulse();
    // The availability flags have to be known before any of the plan builders below runs, since
    // they choose templates and steps by them.
    for (BYTE i = 0; i < pulse.RxGainModes.count(); ++i) {
        const LONG mode = pulse.RxGainModes.at(i)->GainMode;
        m_lowAvailable = m_lowAvailable || mode == acq::kLowGain;
        m_normalAvailable = m_normalAvailable || mode == acq::kNormalGain;
        m_highAvailable = m_highAvailable || mode == acq::kHighGain;
    }
    m_topGainMode = m_highAvailable ? acq::kHighGain : m_normalAvailable ? acq::kNormalGain : acq::kLowGain;
    if (kind == kPlanRealTime)
        RealTimePlan();
    else if (kind == kPlanSingle)
        SinglePlan();
    else
        StandardPlan();
    // An empty plan must not go further: At divides by m_count, and the next line already uses it.
    if (m_count == 0)
        ThrowError(E_INVALIDARG);
    ApplyTzMinimumDepp(m_calibration, TzCodeOf(At(m_cursor).GainMode), window);
    // Runs after the steps exist because it writes a period into each of them, and it may also
    // clear their reanalysis flags, which the high-resolution part below then respects.
    Timing(window, 0.0, kind == kPlanRealTime ? 0.1 : 0.01, kind);
    if (!m_context.Settings.HighResolution || kind == kPlanRealTime || kind == kPlanSingle)
        return;
    bool anyReanalysis = false;
    for (int i = 0; i < m_count; ++i) {
        // High resolution triples the time per step but caps it at 8: a share of 2 becomes 6, and
        // 3 or 4 becomes 8.
        m_steps[i].Share = std::min(m_steps[i].Share * 3.0, 8.0);
        anyReanalysis = anyReanalysis || m_steps[i].Reanalysis;
    }
    if (!m_singleMode)
        return;
    // In single mode the analysis is a probe that needs no trace data, so it can move to the very
    // first step. If Timing dropped the flags, anyReanalysis is false and no step gets one.
    for (int i = 0; i < m_count; ++i)
        m_steps[i].Reanalysis = false;
    m_steps[0].Reanalysis = anyReanalysis;
}

void CAcquisitionPlan::StandardPlan()
{
    m_cursor = 0;
    m_count = 0;
    const CAcquisitionSettings& s = m_context.Settings;
    if (s.GainModeOption == acq::kCustomGainMode) {
        // A custom gain mode repeats one gain in 11 equal steps, with the reanalysis on the third.
        // This path returns before m_singleMode is set, so that keeps its previous value.
        for (int i = 0; i < 11; ++i)
            AddStep(s.CustomGainMode, 4.0, i == 2);
        return;
    }
    const CLaser& laser = Laser();
    const bool family1 = m_calibration.DuveFamily == 1;
    const bool ultraLow = !family1 && laser.PowerLevel == 1;
    const bool templateG = !family1 && !ultraLow;
    // Only the G templates let the fibre code decide between reflection analysis and probe; the U
    // and F plans use the probe.
    m_singleMode = templateG ? IsSingleModeCode() : true;
    Template lines{};
    if (m_normalAvailable && m_highAvailable)
        lines = family1 ? kFHigh : ultraLow ? kUHigh : kGHigh;
    else if (m_normalAvailable && m_lowAvailable)
        lines = templateG ? kGLow : kULow;
    else if (m_normalAvailable)
        lines = templateG ? kGNormal : kUNormal;
    else if (m_lowAvailable)
        lines = kLowOnly;
    for (const TemplateLine& line : lines) {
        if (line.lowOnly && !m_lowAvailable)
            continue;
        for (int i = 0; i < line.repeat; ++i)
            AddStep(line.gain, line.share, line.reanalysis);
    }
}

// Picks the gain by priority: the custom mode, then normal and low in alternation when accurate
// reflectance is wanted, then low alone if normal gain would saturate, else normal. If nothing
// fits, the plan stays empty and Build throws.
void CAcquisitionPlan::RealTimePlan()
{
    m_cursor = 0;
    m_count = 0;
    const CAcquisitionSettings& s = m_context.Settings;
    if (s.GainModeOption == acq::kCustomGainMode) {
        AddStep(s.CustomGainMode, 0.2);
        return;
    }
    if (s.AccurateReflectanceInRealTime) {
        if (m_normalAvailable)
            AddStep(acq::kNormalGain, 0.2);
        if (m_lowAvailable)
            AddStep(acq::kLowGain, 0.2);
        return;
    }
    if (m_lowAvailable && SaturatesAtNormalGain()) {
        const CAcquisitionGeometry geometry(m_calibration);
        const double normal = geometry.IncidentLevel(m_wavelength, m_pulse, acq::kNormalGain);
        const double low = geometry.IncidentLevel(m_wavelength, m_pulse, acq::kLowGain);
        // Both levels must be positive and in this order for the logarithm to give a positive
        // ratio. A normal level 8 times the low one gives log2(8) = 3; otherwise the ratio stays
        // at the 0 set by Build.
        if (low > 0.0 && low < normal)
            m_gainRatio = std::log2(normal / low);
        AddStep(acq::kLowGain, 0.2);
        return;
    }
    if (m_normalAvailable)
        AddStep(acq::kNormalGain, 0.2);
}

void CAcquisitionPlan::SinglePlan()
{
    m_cursor = 0;
    m_count = 1;
    CPlanStep& step = m_steps[0];
    if (m_normalAvailable)
        step.GainMode = acq::kNormalGain;
    // The custom mode is applied last so that it wins over normal gain.
    if (m_context.Settings.GainModeOption == acq::kCustomGainMode)
        step.GainMode = m_context.Settings.CustomGainMode;
}

// Samples per phase, before multiplying by AddedSamples, that still fit in the acquisition memory;
// negative when the window is already too large. With a MemoryDepth of 20, 4 phases, 2 added
// samples and EP + EPP = 100000: 1048576 / 4 - 100000 / 2 = 212144, which callers turn into 424288
// units of EP.
double CAcquisitionPlan::ExtensionLimit(const AcquisitionWindow& w) const
{
    const double mem = std::ldexp(1.0, m_calibration.Numeric.MemoryDepth);
    const double ph = w.Phases;
    const double ad = w.AddedSamples;
    return (mem - w.EPP * ph / ad - ph * w.EP / ad) / ph;
}

// Chooses the plan's repetition period by option, fibre and laser, then copies it to the steps.
// Every branch keeps to the floor v, the padded duty-cycle period. The window may leave here with
// a larger EP than it came with; m_plainWindow keeps the original count for NextStep and
// AnalysedPeriod.
void CAcquisitionPlan::Timing(AcquisitionWindow& window, double loss, double margin, LONG kind)
{
    const CLaser& laser = Laser();
    const CAcquisitionSettings& s = m_context.Settings;
    const double rate = m_calibration.RxSection.HsAdcSamplingRate;
    const ULONG plain = window.EP;
    const bool singleMode = IsSingleModeCode();
    const double attenuation = DuveSignalProcessing::GetDefaultFiberAttenuation(m_wavelength, s.LaserFiberCode);
    m_multimodeExtension = m_tailingExtension = m_addedSampleCount = 0;

    const double pmin = GetMinimumRepetitionPeriod(m_wavelength, s.LaserFiberCode, m_pulse, loss, margin, laser.MaxDutyCycle);
    m_minimumPeriod = m_extendedMinimum = pmin;
    // Time until the backscatter has dropped by the dynamic range plus the averaging gain, at 10
    // µs per km of fibre. With an attenuation of 0.0002 and a range of 40: (12.79 + 40) * 1e-5 /
    // 0.2 = 2.64 ms.
    const double tail = (2.5 * std::log10(131000.0) + m_dynamicRange) * 1e-5 / (attenuation * 1000.0);
    // If the minimum period leaves less than 5 dB of fibre loss after the range time, it is
    // stretched to exactly 5 dB. At 0.0002 that is 5 / 20000 = 250 µs after RangeTime.
    if (m_extendedMinimum < tail && (m_extendedMinimum - s.RangeTime) * attenuation * 1e8 < 5.0)
        m_extendedMinimum = s.RangeTime + 5.0 / (attenuation * 1e8);
    m_plainWindow = plain;
    const double dutyPeriod = m_pulse / laser.MaxDutyCycle;
    const double v = Pad(window, dutyPeriod);
    double p = 0.0;
    // For branches without a longer high-gain window: all gains share one padded period and the
    // plain sample count. p keeps the unpadded value because the step loop at the end compares it
    // with m_minimumPeriod.
    auto settle = [&](double period) {
        p = period;
        m_stepPeriod = m_tailingPeriod = Pad(window, p);
        m_highGainWindow = plain;
    };
    // The short-window period of the low-power and 10 km start sequences.
    auto shortPeriod = [&] {
        // Windows up to 50 µs are doubled before the 100 µs margin is added: 40 µs gives 180 µs,
        // 60 µs gives 160 µs. The minimum period caps the result and v has the last word.
        double period = plain / rate;
        if (period <= 5e-5)
            period *= 2.0;
        return std::max(std::min(period + 0.0001, m_minimumPeriod), v);
    };

    // A custom option with a period of 0 or less does not enter here and is handled like the
    // optimizing case below; AnalysedPeriod uses the same condition.
    if (s.RepetitionPeriodOption == acq::kCustomPeriod && s.CustomRepetitionPeriod > 0.0) {
        p = std::max(s.CustomRepetitionPeriod, v);
        if (m_tailing) {
            ApplyTzMinimumDepp(m_calibration, TzCodeOf(acq::kHighGain), window);
            TailingWindow(window, p);
            window.EP += m_tailingExtension;
            m_stepPeriod = Pad(window, p);
            window.EP -= m_tailingExtension;
            // Padding the extended window can overshoot the requested period, so the extension is
            // computed again from a time reduced by the overshoot. With p = 1.00 ms padded to 1.01
            // ms, the second pass uses 0.99 ms.
            TailingWindow(window, 2.0 * p - m_stepPeriod);
            m_stepPeriod = m_tailingPeriod = Pad(window, p);
        } else {
            settle(p);
        }
    } else if (s.RepetitionPeriodOption == acq::kSafe) {
        settle(std::max(pmin, v));
        if (m_tailing) {
            TailingWindow(window, tail + 0.001);
            // Replaces the period TailingWindow has just computed; the longer high-gain window it
            // set stays in force.
            m_tailingPeriod = m_extendedMinimum;
        }
    } else if (kind != kPlanRealTime) {
        const bool multimode = !singleMode;
        if (multimode && m_calibration.DuveFamily != 1) {
            auto extension = static_cast<LONG>(ExtensionLimit(window) * window.AddedSamples);
            // The extra window is limited to 100 µs even if memory would allow more; at a rate of
            // 1e8 that is 10000 samples.
            if ((plain + extension) / rate > plain / rate + 0.0001)
                extension = static_cast<LONG>(rate * 0.0001);
            m_multimodeExtension = static_cast<ULONG>(std::max<LONG>(extension, 0));
            // The extended EP stays in the window on return, until AnalysedPeriod restores the
            // plain count.
            window.EP = plain + m_multimodeExtension;
            m_highGainWindow = window.EP;
            m_addedSampleCount = m_multimodeExtension;
            p = std::max(window.EP / rate, v);
            m_stepPeriod = m_tailingPeriod = Pad(window, p);
        } else if (laser.PowerLevel == 1 || (multimode && m_calibration.DuveFamily == 1)
                   || laser.OptimizationSequenceType == kStart10KmThenOptimize) {
            settle(shortPeriod());
        } else if (m_tailing) {
            TailingWindow(window, tail + 0.001);
        } else {
            settle(std::max(pmin, v));
        }
    } else {
        // Real time on multimode codes uses 100 µs unless the minimum period is shorter or the
        // floor v is longer.
        double period = 0.0001;
        if (singleMode)
            period = laser.PowerLevel == 1 ? shortPeriod() : pmin;
        settle(std::max(std::min(period, m_minimumPeriod), v));
    }

    // Tailing plans, and plans already within 10 % of the floor, keep their built period. With v =
    // 100 µs, a step period of 109 µs drops the reanalysis and 111 µs keeps it.
    if (m_tailing || m_stepPeriod < 1.1 * v) {
        for (int i = 0; i < m_count; ++i)
            m_steps[i].Reanalysis = false;
    }
    for (int i = 0; i < m_count; ++i) {
        CPlanStep& step = m_steps[i];
        if (step.GainMode != acq::kHighGain)
            step.RepetitionPeriod = m_stepPeriod;
        else if (m_tailing)
            step.RepetitionPeriod = m_tailingPeriod;
        else
            step.RepetitionPeriod = p == m_minimumPeriod ? m_extendedMinimum : m_stepPeriod;
    }
    // The built period is the reference against which AnalysedPeriod decides whether steps already
    // taken were too short.
    m_builtStepPeriod = m_stepsPeriod = m_stepPeriod;
}

// Lengthens the high-gain window to cover time beyond the range and derives two periods: one for
// the extended window and one for the plain window. window.EP is the plain count again on return.
void CAcquisitionPlan::TailingWindow(AcquisitionWindow& window, double time)
{
    const double rate = m_calibration.RxSection.HsAdcSamplingRate;
    const double dutyPeriod = m_pulse / Laser().MaxDutyCycle;
    double extra = std::trunc(rate * std::max(time - m_context.Settings.RangeTime, 0.0));
    // Total EP stays within 262143 samples, then within the memory. At a rate of 1e8, 1 ms beyond
    // the range asks for 100000 samples, but an EP of 200000 leaves room for only 62143.
    extra = std::min(extra, std::max(262143.0 - window.EP, 0.0));
    extra = std::min(extra, std::trunc(ExtensionLimit(window)) * window.AddedSamples);
    m_tailingExtension = static_cast<ULONG>(std::max(extra, 0.0));
    m_highGainWindow = window.EP + m_tailingExtension;
    const ULONG plain = window.EP;
    window.EP = m_highGainWindow;
    m_tailingPeriod = m_stepPeriod = Pad(window, std::max({m_minimumPeriod, dutyPeriod, time}));
    window.EP = plain;
    m_stepPeriod = Pad(window, std::max(m_minimumPeriod, dutyPeriod));
}

// Repeats the acquisitions of a trace with the same gains and averages but a period checked by a
// new probe. The cloned steps carry no reanalysis flag, so stepping never changes their period by
// analysis.
void CAcquisitionPlan::BuildFromTrace(AcquisitionWindow& window, LONG kind, double dynamicRange, const CTraceData& trace)
{
    if (trace.AcquisitionDataCount() == 0)
        ThrowError(E_INVALIDARG);
    const CAcquisitionData& first = trace.AcquisitionData(0);
    const auto ep = static_cast<ULONG>((first.RangeEnd + first.TimeToOutputConnector) / first.BaseClockPeriod + 0.5);
    window.EP = ep;
    // Needed for the gain flags, the tailing state and the minimum periods; its steps are
    // discarded further down. It may change EP, which is why ep is written again later.
    Build(window, kind, dynamicRange);
    double q = m_extendedMinimum;
    // Takes the shortest recorded period among gains this pulse offers, never more than the
    // extended minimum.
    for (size_t i = 0; i < trace.AcquisitionDataCount(); ++i) {
        const CAcquisitionData& record = trace.AcquisitionData(i);
        const bool offered = (record.GainMode == acq::kLowGain && m_lowAvailable) || (record.GainMode == acq::kNormalGain && m_normalAvailable)
            || (record.GainMode == acq::kHighGain && m_highAvailable);
        if (offered)
            q = std::min(q, record.RepetitionPeriod);
    }
    CRepRateOptimizer optimizer(m_bus, m_context, m_laser, m_hardware, m_generators);
    const double m = optimizer.RunProbe(m_tailing ? m_extendedMinimum : m_minimumPeriod, m_pulse);
    window.Averages = static_cast<ULONG>(std::max<LONG>(first.NumberOfAverages, 1));
    window.Phases = static_cast<BYTE>(first.NumberOfPhases);
    window.AddedSamples = static_cast<BYTE>(first.NumberOfAddedSamplesDecimation);
    window.EP = ep;
    const double rate = m_calibration.RxSection.HsAdcSamplingRate;
    const double offsetTime = window.EPP / rate / window.AddedSamples;
    // A recorded period shorter than the probe's result is replaced by that result plus the
    // offset: q = 0.50 ms, m = 0.80 ms and an offset of 0.01 ms give 0.81 ms. EndCandidateB is
    // read after RunProbe, on the same optimizer.
    double period = q < m ? m + offsetTime : q;
    period = std::max(period, offsetTime + optimizer.EndCandidateB());
    m_stepPeriod = Pad(window, period);
    // Works on a copy so that the averages taken from the trace stay in window. The count for one
    // second turns averages into shares: 20000 averages at 10000 per second give a share of 2.
    AcquisitionWindow second = window;
    ComputeAveragesForTime(m_calibration, second, 1.0);
    const double perSecond = std::max<double>(second.Averages, 1.0);
    m_count = 0;
    m_cursor = 0;
    for (size_t i = 0; i < trace.AcquisitionDataCount(); ++i) {
        const CAcquisitionData& record = trace.AcquisitionData(i);
        auto left = static_cast<ULONG>(std::max<LONG>(record.NumberOfAverages, 0));
        while (left > 0) {
            const ULONG block = std::min(left, kMaxCloneBlock);
            AddStep(record.GainMode, block / perSecond);
            CPlanStep& step = m_steps[m_count - 1];
            step.Averages = block;
            step.RepetitionPeriod = std::max(record.RepetitionPeriod, m_stepPeriod);
            left -= block;
        }
    }
    if (m_count == 0)
        ThrowError(E_INVALIDARG);
}

// ---- Stepping ------------------------------------------------------------------------------------

void CAcquisitionPlan::NextStep(AcquisitionWindow& window, LONG& gainMode, const CTraceData& trace, double remaining,
    bool, bool skip)
{
    if (m_count == 0)
        ThrowError(E_INVALIDARG);
    CPlanStep& step = At(m_cursor);
    const CAcquisitionSettings& s = m_context.Settings;
    // With skip set, neither the trace nor the hardware is touched; AveragesForTime relies on this
    // for its dry run. The flag is cleared below in either case, so a step is analysed at most
    // once per build.
    if (step.Reanalysis && s.RepetitionPeriodOption == acq::kOptimize && !skip) {
        CheckExcludedOffsetZones(trace);
        if (!m_singleMode) {
            CReflectionFinder finder(m_context.TraceData, s.Wavelength, s.Pulse, s.LaserFiberCode);
            finder.Analyze();
            AnalysedPeriod(finder.GetEndPositionFromLaser(), window, finder.GetFirstEndPosition(),
                finder.GetLastReflectionPosition());
        } else {
            CRepRateOptimizer optimizer(m_bus, m_context, m_laser, m_hardware, m_generators);
            const double x = optimizer.RunProbe(m_minimumPeriod, m_pulse);
            const double rate = m_calibration.RxSection.HsAdcSamplingRate;
            AnalysedPeriod(window.EPP / rate / window.AddedSamples + x, window, 0.0, 0.0);
        }
    }
    step.Reanalysis = false;
    gainMode = step.GainMode;
    // The analysis above may have rewritten this step's period and the window, so the window
    // length, the minimum for the gain and the padding have to follow it, in this order, before
    // the averages are computed.
    if (m_tailing) {
        const bool high = step.GainMode == acq::kHighGain;
        window.EP = high ? m_highGainWindow : m_plainWindow;
        m_addedSampleCount = high ? m_tailingExtension : 0;
    }
    ApplyTzMinimumDepp(m_calibration, TzCodeOf(step.GainMode), window);
    m_stepPeriod = Pad(window, step.RepetitionPeriod);
    StepAverages(window, remaining);
    // The averages for this turn are already set, so the longer share takes effect when the ring
    // comes back to this step.
    if ((s.Mode == acq::kModeTime || s.Mode == acq::kModeContinuous) && m_calibration.DuveFamily == 1
        && step.GainMode == m_topGainMode)
        step.Share = 8.0;
    // A count cloned from a trace overrides whatever StepAverages worked out from time or mode.
    if (step.Averages != 0)
        window.Averages = step.Averages;
    ++m_cursor;
}

void CAcquisitionPlan::StepAverages(AcquisitionWindow& window, double remaining)
{
    if (m_count == 0)
        ThrowError(E_INVALIDARG);
    const CPlanStep& step = At(m_cursor);
    const CAcquisitionSettings& s = m_context.Settings;
    double time = step.Share;
    // Fits the last step into the remaining time. If the step overruns, or leaves less than the
    // next gain's switch time, it takes all that is left after switching. With 5.3 s remaining, a
    // share of 4 and switch times of 0.5 each, 0.3 s would be left over, so the step runs 4.3 s.
    if (s.Mode == acq::kModeTime && m_cursor > 0) {
        const double f = m_switchTimes[At(m_cursor - 1).GainMode] + m_switchTimes[step.GainMode];
        const double left = remaining - (f + step.Share);
        if (left < 0.0 || left - m_switchTimes[At(m_cursor + 1).GainMode] < 0.0)
            time = std::max(remaining - f, 0.1);
    }
    ComputeAveragesForTime(m_calibration, window, time);
    // Raises the averages so that phases times averages reaches the count: 128 shots with 4 phases
    // need 32 averages.
    auto atLeast = [&](ULONG shots) {
        if (ULONG(window.Phases) * window.Averages < shots)
            window.Averages = std::max<ULONG>(shots / window.Phases, 1);
    };
    switch (s.Mode) {
    case acq::kModeTime:
    case acq::kModeContinuous:
        if (remaining > step.Share)
            atLeast(128);
        break;
    case acq::kModeRealTime: atLeast(10); break;
    case acq::kModeAveraging: window.Averages = static_cast<ULONG>(std::max<LONG>(s.NumberOfAverages, 1)); break;
    default: break;
    }
}

// Dry run that predicts how many averages the highest gain reached will collect in the given time.
// It uses up the plan: the cursor moves on, reanalysis flags are cleared and periods and shares
// may change.
ULONG CAcquisitionPlan::AveragesForTime(AcquisitionWindow& window, double time, double period, double rangeTime)
{
    if (m_count == 0)
        ThrowError(E_INVALIDARG);
    CTraceData scratch;
    m_cursor = 0;
    LONG phase = acq::kLowGain;
    LONG previous = acq::kHighGain;
    ULONG count = 0;
    // Each step costs at least its share; the guard only stops plans whose shares are all 0.
    for (int guard = 0; guard < 100000 && !(time < 0.0 && count != 0); ++guard) {
        CPlanStep& step = At(m_cursor);
        if (step.Reanalysis) {
            // Cost of the probe in seconds. The period is applied here because NextStep is called
            // with skip and would only clear the flag.
            if (m_singleMode)
                time -= 0.5;
            AnalysedPeriod(period, window, rangeTime, period);
        }
        const double share = step.Share;
        LONG gain = acq::kNormalGain;
        NextStep(window, gain, scratch, time, false, true);
        // A higher gain discards the count of the lower ones. With time 3, steps (1, 1) and (2, 2)
        // and no reanalysis, 1.85 remains after the first and -0.30 after the second, so only the
        // second step's averages count.
        if (gain > phase) {
            phase = gain;
            count = 0;
        }
        if (gain == phase)
            count += window.Averages;
        time -= share;
        if (gain != previous)
            time -= 0.15;
        previous = gain;
    }
    return count * window.AddedSamples;
}

// Derives a new period from the analysed end pa and applies it to the steps, marking gains whose
// earlier steps used a shorter one. The order matters: the cap at the extended minimum comes
// first, while the doubling, the custom period and the duty-cycle floor may all exceed it.
void CAcquisitionPlan::AnalysedPeriod(double pa, AcquisitionWindow& window, double tr, double lr)
{
    const double rate = m_calibration.RxSection.HsAdcSamplingRate;
    const double b = m_builtStepPeriod;
    window.EP = m_plainWindow;
    m_multimodeExtension = m_addedSampleCount = 0;
    // Spare time between the end of the window and the analysed end. With a window of 110 µs, pa =
    // 40 µs, EPd = 0 and a built period of 210 µs, t is 70 µs and the period drops to 140 µs, but
    // never below 45 µs.
    const double t = m_highGainWindow / rate - pa + window.EPd / rate;
    double u = std::max(m_singleMode ? pa : b - t, 4.5e-5);
    if (!m_singleMode) {
        const LONG code = m_context.Settings.LaserFiberCode;
        if (code == 0 || code == 5) {
            if (t < 0.0 && tr == 0.0 && pa > 3.0 * lr)
                u = b;
            // Keeps at least 50 µs after tr without exceeding the built period: tr = 100 µs raises
            // 140 µs to 150 µs.
            if (tr > 4.5e-5 && u < tr + 5e-5)
                u = std::min(tr + 5e-5, b);
            if (tr > m_plainWindow / rate && u < b)
                u = b;
        } else if (code >= 1 && code <= 4 && tr > 2.5e-5) {
            u = std::min(std::max(u, tr + 5e-5), b);
        }
    }
    u = std::min(u, m_extendedMinimum);
    // The 10 ns tolerance ignores rounding. Low-gain steps are repeated only where normal gain
    // saturates.
    if (u > b + 1e-8) {
        const ULONG taken = std::min<ULONG>(m_cursor, ULONG(m_count));
        for (ULONG i = 0; i < taken; ++i) {
            if (m_steps[i].GainMode == acq::kNormalGain)
                m_replaceRequests[acq::kNormalGain] = true;
            if (m_steps[i].GainMode == acq::kLowGain && SaturatesAtNormalGain())
                m_replaceRequests[acq::kLowGain] = true;
        }
    }
    if (!m_singleMode && m_replaceRequests[acq::kNormalGain])
        u = std::max(u, 2.0 * b);
    const CAcquisitionSettings& s = m_context.Settings;
    if (s.RepetitionPeriodOption == acq::kCustomPeriod && s.CustomRepetitionPeriod > 0.0)
        u = s.CustomRepetitionPeriod;
    u = std::max(u, m_pulse / Laser().MaxDutyCycle);
    m_stepPeriod = m_stepsPeriod = Pad(window, u);
    for (int i = 0; i < m_count; ++i) {
        // High gain keeps its own longer period in tailing plans, matching its longer window.
        if (!(m_tailing && m_steps[i].GainMode == acq::kHighGain))
            m_steps[i].RepetitionPeriod = m_stepPeriod;
    }
}

// ---- Small questions -------------------------------------------------------------------------------

bool CAcquisitionPlan::IsAnalysisStep() const
{
    const CAcquisitionSettings& s = m_context.Settings;
    if (s.Mode != acq::kModeRealTime || !s.AccurateReflectanceInRealTime || m_count == 0)
        return true;
    // The cursor has already moved past the step just taken, hence the minus one. In a two-step
    // plan, cursors 1, 3 and 5 count as analysis steps.
    return (m_cursor - 1) % ULONG(m_count) == 0;
}

bool CAcquisitionPlan::IsReanalysisDue() const
{
    return m_count > 0 && m_steps[m_cursor % m_count].Reanalysis && m_context.Settings.RepetitionPeriodOption == acq::kOptimize;
}

// Hands out a request once. From the 10th step for low gain, or the 7th for the others, it is
// refused but stays set.
bool CAcquisitionPlan::TakeReplaceRequest(LONG gainMode)
{
    if (gainMode < acq::kLowGain || gainMode > acq::kHighGain || !m_replaceRequests[gainMode])
        return false;
    const ULONG limit = gainMode == acq::kLowGain ? 10 : 7;
    if (m_cursor >= limit)
        return false;
    m_replaceRequests[gainMode] = false;
    return true;
}

void CAcquisitionPlan::SetSwitchTime(LONG gainMode, double seconds)
{
    if (gainMode >= 0 && gainMode < LONG(m_switchTimes.size()))
        m_switchTimes[gainMode] = seconds;
}

void CAcquisitionPlan::SetTimeScale(double measured)
{
    if (m_count == 0)
        ThrowError(E_INVALIDARG);
    // Refers to the step NextStep handed out last: cursor 1 in a plan of 14 gives (1 + 13) % 14 =
    // 0. A share of 0 leaves the scale unchanged.
    const double share = m_steps[(m_cursor + m_count - 1) % m_count].Share;
    if (share != 0.0)
        m_timeScale = measured / share;
}

// One record with a non-empty zone requests replacement of all three gains. The result can also be
// true because of an earlier request that has not been taken yet.
bool CAcquisitionPlan::CheckExcludedOffsetZones(const CTraceData& trace)
{
    for (size_t i = 0; i < trace.AcquisitionDataCount(); ++i) {
        const CAcquisitionData& record = trace.AcquisitionData(i);
        if (record.ExcludedOffsetZoneStart < record.ExcludedOffsetZoneEnd)
            m_replaceRequests = {true, true, true};
    }
    return m_replaceRequests[acq::kNormalGain];
}

} // namespace module_orcad
