/*
 * Finds the fibre end from probe acquisitions and picks the range and pulse for the real
 * measurement. A long and then a short pulse are each acquired at normal gain and, where one
 * exists, at a second gain mode; the searches fill A1 and A2 for the long pulse, B1 and B2 for the
 * short one. DecideFiberEnd weighs these into a loss and an end time, and ChooseRangeAndPulse
 * tries pulses until one promises enough dynamic range. The long probe trace must outlive its
 * step, since the estimate for each tried pulse analyses it again. Ends and ranges are round-trip
 * times unless named as metres.
 */
#include "modules/ModuleOrcaD/engine/CDuveNormalPowerSMAutoSettings.h"

#include "platform/physics/DuveDefaults.h"
#include "modules/ModuleOrcaD/engine/AcquisitionSettings.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionPlan.h"
#include "modules/ModuleOrcaD/engine/CRepRateOptimizer.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/CalibrationTree.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/SamplingResolution.h"
#include "modules/ModuleOrcaD/engine/SequenceConstants.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace module_orcad {

CDuveNormalPowerSMAutoSettings::CDuveNormalPowerSMAutoSettings(CEventQueue& queue, CRegisterBus& bus,
    CModuleContext& context, CLaserControl& laser, CAcquisitionHardware& hardware, TraceGeneratorFactory generators)
    : CAutoSettingsSequence(queue, bus, context, laser, hardware, std::move(generators))
{
}

void CDuveNormalPowerSMAutoSettings::Measure()
{
    LongPulseStep();
    if (!IsAborted())
        ShortPulseStep();
}

double CDuveNormalPowerSMAutoSettings::ProbeSpan(double pulse) const
{
    const CAcquisitionSettings& s = m_context.Settings;
    const LONG top = m_parameters.GetDefaultGainMode(s.Wavelength, pulse);
    const double g1 = m_parameters.GetSingleAcquisitionDynamicRange(top, s.Wavelength, pulse, false);
    const double attenuation = DuveSignalProcessing::GetDefaultFiberAttenuation(s.Wavelength, s.LaserFiberCode);
    const double span = (g1 + 2.5 * std::log10(256.0)) * 1e-5 / (attenuation * 1000.0);
    return std::max(span, 0.0012);
}

void CDuveNormalPowerSMAutoSettings::FillProbeWindow(AcquisitionWindow& window, double pulse, LONG gainMode)
{
    std::lock_guard lock(m_context.Lock());
    const CAcquisitionSettings& s = m_context.Settings;
    const CCalibration& calibration = m_context.Calibration;
    // The window members are reused between acquisitions, so values from the previous gain mode
    // are dropped first.
    window = AcquisitionWindow{};
    window.Phases = 1;
    window.Averages = 256;
    const double factor = pulse >= 1e-6 ? 0.25 : 1.0;
    // Adding 0.5 before the cast rounds to nearest, and the clamp keeps the result within a BYTE
    // and at least 1. At a sampling rate of 1e8, a 5e-7 s pulse gives 50, while a 1e-6 s pulse
    // gets the factor 0.25 and gives 25.
    window.AddedSamples = static_cast<BYTE>(std::clamp(pulse * calibration.RxSection.HsAdcSamplingRate * factor + 0.5, 1.0, 255.0));
    const CPulsor& pulsor = FindPulsorByWavelength(calibration, s.Wavelength);
    // The path inside the instrument up to the connector is added, so that the probe span counts
    // from the connector on.
    m_geometry.ComputeCounts(pulse, pulsor.TimeToOutputConnector + ProbeSpan(pulse), 0.0, window);
    // This adjustment depends on the gain mode, which is why the short step fills its window again
    // for the second mode.
    ApplyTzMinimumDepp(calibration, FindGainMode(FindPulse(Laser(), pulse), gainMode).TzCode, window);
    PadRepetitionPeriod(calibration, window,
        GetMinimumRepetitionPeriod(s.Wavelength, s.LaserFiberCode, pulse, 0.0, 1.0, Laser().MaxDutyCycle));
}

// Picks the longest width under 2e-6 s whose incident level stays below a quarter of saturation at
// normal gain. Comparing with the best so far makes the order of Pulses() irrelevant; 0 comes back
// if no width qualifies.
double CDuveNormalPowerSMAutoSettings::ShortProbePulse() const
{
    const double wavelength = m_context.Settings.Wavelength;
    double chosen = 0.0;
    for (double width : Pulses()) {
        if (width >= 2e-6 || width <= chosen)
            continue;
        if (4.0 * m_geometry.IncidentLevel(wavelength, width, acq::kNormalGain)
            < m_geometry.SaturationLevel(wavelength, width, acq::kNormalGain))
            chosen = width;
    }
    return chosen;
}

// DR and HA are measured after each acquisition, so they end up describing the second gain mode if
// it ran and the normal one otherwise. The same window serves both.
void CDuveNormalPowerSMAutoSettings::LongPulseStep()
{
    const double pulse = LongestPulseBelow(1.5e-5);
    const LONG second = SecondGainMode(pulse);
    FillProbeWindow(m_longWindow, pulse, acq::kNormalGain);
    if (IsAborted())
        return;
    CAcquisitionData record;
    auto generator = NewGenerator();
    Prepare(m_longTrace, record, m_longWindow, pulse, acq::kNormalGain);
    m_fpga.Acquire(false);
    Build(*generator, record, m_longTrace, true);
    DR = MeasuredDynamicRange(m_longTrace);
    HA = Headroom(m_longTrace);
    Search(m_longTrace.AcquisitionData(0), m_longTrace, {true, false, false}, A1);
    // A negative value means there is no second gain mode; A2 then gets no search.
    if (IsAborted() || second < 0)
        return;
    CAcquisitionData top;
    Prepare(m_longTrace, top, m_longWindow, pulse, second);
    m_fpga.Acquire(false);
    if (IsAborted())
        return;
    // Dropping the first record makes the second one index 0 for the search below. The short step
    // keeps both records and reads index 1 instead.
    m_longTrace.ClearAcquisitionData();
    Build(*generator, top, m_longTrace, true);
    DR = MeasuredDynamicRange(m_longTrace);
    HA = Headroom(m_longTrace);
    Search(m_longTrace.AcquisitionData(0), m_longTrace, {true, true, false}, A2);
}

void CDuveNormalPowerSMAutoSettings::ShortPulseStep()
{
    const double pulse = ShortProbePulse();
    {
        std::lock_guard lock(m_context.Lock());
        FindPulse(Laser(), pulse);
    }
    const LONG second = SecondGainMode(pulse);
    auto generator = NewGenerator();
    CAcquisitionData record;
    FillProbeWindow(m_shortWindow, pulse, acq::kNormalGain);
    Prepare(m_shortTrace, record, m_shortWindow, pulse, acq::kNormalGain);
    m_fpga.Acquire(false);
    ShortProbeSearches(*generator, record, pulse, second);
    // The short records are not needed after the searches. The long trace is not cleared in its
    // own step, because EstimateDynamicRange still uses it.
    m_shortTrace.ClearAcquisitionData();
}

void CDuveNormalPowerSMAutoSettings::ShortProbeSearches(ITraceGenerator& generator, const CAcquisitionData& record,
    double pulse, LONG second)
{
    if (!IsAborted()) {
        Build(generator, record, m_shortTrace, true);
        HB = Headroom(m_shortTrace);
        Search(m_shortTrace.AcquisitionData(0), m_shortTrace, {true, false, true}, B1);
    }
    if (!IsAborted() && second >= 0) {
        CAcquisitionData top;
        FillProbeWindow(m_shortWindow, pulse, second);
        Prepare(m_shortTrace, top, m_shortWindow, pulse, second);
        m_fpga.Acquire(false);
        Build(generator, top, m_shortTrace, true);
        HB = Headroom(m_shortTrace);
        // The record of the second gain mode follows the normal one, so B2 is searched just when a
        // second record was really added.
        if (m_shortTrace.AcquisitionDataCount() > 1)
            Search(m_shortTrace.AcquisitionData(1), m_shortTrace, {true, false, true}, B2);
    }
}

// ---- Deciding the fibre end ------------------------------------------------------------------------

bool CDuveNormalPowerSMAutoSettings::FromFoundResults(double& loss, double& end) const
{
    // Keeps the long pulse's end unless it lies beyond the short pulse's end or more than one long
    // pulse before the short one's position. With a short result at 5.0e-5 ending at 5.02e-5 and a
    // long pulse of 1e-5, a long end of 4.5e-5 is kept, while 3.9e-5 or 5.1e-5 yields 5.02e-5.
    auto endAgainst = [&](const CFiberEndFound& shortOne) {
        const double a = A1.End();
        return a > shortOne.End() || a < shortOne.Position - A1.Pulse ? shortOne.End() : a;
    };
    if (A1.Found && B1.Found) {
        end = endAgainst(B1);
        loss = B1.LossToEnd == 0.0 ? A1.LossToEnd : B1.LossToEnd;
        return true;
    }
    if (A1.Found && B2.Found) {
        end = endAgainst(B2);
        loss = B2.Saturated ? A1.LossToEnd : B2.LossToEnd;
        return true;
    }
    if (B1.Found && B2.Found) {
        end = std::min(B1.End(), B2.End());
        loss = B1.LossToEnd;
        return true;
    }
    if (A1.Found) {
        end = A1.End();
        loss = A1.LossToEnd;
        return true;
    }
    if (B1.Found) {
        end = B1.End();
        loss = B1.LossToEnd;
        return true;
    }
    // Reached when neither A1 nor B1 was found. B2 alone does not count here; FromShortTop deals
    // with it.
    loss = end = 0.0;
    return false;
}

// Decides whether B2 overrides the combined result. When it returns false, both outputs are 0,
// which FromLongTop relies on when it ignores the return value.
bool CDuveNormalPowerSMAutoSettings::FromShortTop(double& loss, double& end) const
{
    double foundLoss = 0.0;
    double foundEnd = 0.0;
    const bool found = FromFoundResults(foundLoss, foundEnd);
    // A near end with little loss is settled without consulting B2.
    if (found && foundEnd < 1e-4 && foundLoss < 5.0) {
        loss = foundLoss;
        end = foundEnd;
        return true;
    }
    auto takeFound = [&] {
        loss = foundLoss;
        end = foundEnd;
        return found;
    };
    if (!B2.Found)
        return takeFound();
    bool takeB2 = true;
    // Beyond the long trace's headroom, the other found results vote on B2. With B2 at depth 20, a
    // result at 14 counts as below (15 or less) and one at 16 as above. B2 loses just when below
    // outnumbers above, so a tie or no votes keeps it.
    if (B2.DepthToEnd > HA) {
        int below = 0;
        int above = 0;
        for (const CFiberEndFound* r : {&A1, &B1}) {
            if (!r->Found)
                continue;
            (r->DepthToEnd <= B2.DepthToEnd - 5.0 ? below : above) += 1;
        }
        takeB2 = !(above < below);
    } else {
        takeB2 = !(foundLoss >= B2.LossToEnd);
    }
    if (!takeB2 && (A1.Found || B1.Found))
        return takeFound();
    // The loss of a saturated result is replaced by its depth or the short trace's headroom,
    // whichever is larger.
    loss = B2.Saturated ? std::max(B2.DepthToEnd, HB) : B2.LossToEnd;
    end = B2.End();
    return true;
}

// Leaves loss and end untouched when it returns false, so the caller's values survive.
bool CDuveNormalPowerSMAutoSettings::FromLongTop(double& loss, double& end) const
{
    if (!A2.Found)
        return false;
    auto takeA2 = [&](double level) {
        loss = level;
        end = A2.End();
        return true;
    };
    // Accepts A2 against the evidence if no other search found an end.
    auto lastResort = [&] {
        if (A1.Found || B2.Found || B1.Found)
            return false;
        return takeA2(A2.Saturated ? HA : A2.LossToEnd);
    };
    // Same vote as in FromShortTop, with A1 and B2 as voters and a margin of 7 instead of 5. A
    // saturated A2 goes to the last resort whatever the vote.
    if (A2.DepthToEnd > HA) {
        int below = 0;
        int above = 0;
        for (const CFiberEndFound* r : {&A1, &B2}) {
            if (!r->Found)
                continue;
            (r->DepthToEnd <= A2.DepthToEnd - 7.0 ? below : above) += 1;
        }
        if (above < below || A2.Saturated)
            return lastResort();
        return takeA2(A2.LossToEnd);
    }
    double shortLoss = 0.0;
    double shortEnd = 0.0;
    // If this finds nothing, shortLoss is 0 and A2 wins with a positive loss.
    FromShortTop(shortLoss, shortEnd);
    if (shortLoss >= A2.LossToEnd)
        return lastResort();
    return takeA2(A2.Saturated ? HA : A2.LossToEnd);
}

// The limit of 100 s lets the longest pulse through. 90000 averages add about 12.39 dB, so a
// single-acquisition value of 25 becomes roughly 37.4.
double CDuveNormalPowerSMAutoSettings::LongestPulseEstimate() const
{
    const double pulse = LongestPulseBelow(100.0);
    const double wavelength = m_context.Settings.Wavelength;
    const LONG top = m_parameters.GetDefaultGainMode(wavelength, pulse);
    return m_parameters.GetSingleAcquisitionDynamicRange(top, wavelength, pulse, false) + 2.5 * std::log10(90000.0);
}

double CDuveNormalPowerSMAutoSettings::ExtrapolationLevel() const
{
    return std::max(LongestPulseEstimate(), DR + 3.0);
}

CFiberEndDecision CDuveNormalPowerSMAutoSettings::DecideFiberEnd()
{
    CFiberEndDecision d;
    const bool nothing = !A1.Found && !B1.Found && !B2.Found;
    const bool onlyShortTop = !A1.Found && !B1.Found && B2.Found;
    // No dependable end: nothing was found, or B2 alone with a loss above half of DR, for example
    // 16 against a DR of 30.
    if (!A2.Found && (nothing || (onlyShortTop && DR * 0.5 < B2.LossToEnd))) {
        const double v = ExtrapolationLevel();
        // Extends the trace from A2's position down to the extrapolation level, although A2.Found
        // is false, so Search has to leave these fields usable. With v = 38, depth 30, window 1e-6
        // and position 3e-4, the end is 8 * 1e-5 + 3e-4 = 3.8e-4 s.
        d.End = (v - A2.DepthToEnd) * A2.Window * 10.0 + A2.Position;
        d.Loss = DR;
        d.Extrapolated = true;
        return d;
    }
    // The long pulse's second gain mode stands without support from normal gain, so it is asked
    // first. If it is turned down, a strong short end is preferred to A2, and Position is used
    // rather than End().
    if (A2.Found && !A1.Found && !B1.Found && DR * 0.5 < A2.LossToEnd && DR * 0.5 < B2.LossToEnd) {
        if (FromLongTop(d.Loss, d.End))
            return d;
        const bool strongShort = B2.Found && B2.StrongEnd;
        d.Loss = strongShort ? B2.LossToEnd : A2.LossToEnd;
        d.End = strongShort ? B2.Position : A2.Position;
        return d;
    }
    double loss = 0.0;
    double end = 0.0;
    // The order matters: the long pulse's result is consulted when the short one gives none. If
    // both fail, the default decision is returned.
    if (FromShortTop(loss, end) || FromLongTop(loss, end)) {
        d.Loss = loss;
        d.End = end;
    }
    return d;
}

// ---- Range and pulse -------------------------------------------------------------------------------

double CDuveNormalPowerSMAutoSettings::RangeStep(double d) const
{
    if (d < 2500)
        return 1250;
    if (d < 5000)
        return 2500;
    if (d < 50000)
        return 5000;
    if (d < 100000)
        return 10000;
    return 20000;
}

double CDuveNormalPowerSMAutoSettings::RoundedRange(double metres) const
{
    return RoundToStep(metres, RangeStep(metres));
}

// Grows the range by one step and returns false, meaning that the caller should test the new
// range. True would make ChooseRangeAndPulse stop with the range as it is.
bool CDuveNormalPowerSMAutoSettings::NextRange(double& range, double, bool) const
{
    range += RangeStep(range);
    return false;
}

// On the last pulse the range is capped, as no longer pulse follows. With a maximum of 1e-3 s at
// 1e8 m/s, 95000 m grows to 105000, is cut to 100000 and true is returned.
bool CDuveNormalPowerSMAutoSettings::NextRangeWithinPulse(double& range, double pulse, bool lastPulse) const
{
    range += RangeStep(range);
    const double k = DistancePerSecond();
    const double maximum = FindPulse(Laser(), pulse).MaximumRange;
    if (!lastPulse || range / k <= maximum)
        return false;
    range = std::floor(maximum * k);
    return true;
}

// Normally asks for 9 dB above the loss; 8 suffices for a pulse near 3e-8 s at power levels 1 to
// 3. With a loss of 12, a gain of 20.5 passes there but not elsewhere. Pulses above 9e-6 s pass
// regardless of gain, and an end within 2.5e-5 s needs little gain from 7.5e-8 s on.
bool CDuveNormalPowerSMAutoSettings::Accepts(double gain, double loss, double end, double pulse) const
{
    if (gain > loss + 9.0 && gain > 10.0)
        return true;
    if (pulse > 9e-6)
        return true;
    const LONG power = Laser().PowerLevel;
    if (power >= 1 && power <= 3 && gain > loss + 8.0 && gain > 10.0 && pulse > 2.9e-8 && pulse < 3.1e-8)
        return true;
    return end <= 2.5e-5 && pulse >= 7.5e-8 && gain > 1.0;
}

// Range and pulse are written for each pulse tried, so if none is accepted the last one tried
// remains.
void CDuveNormalPowerSMAutoSettings::ChooseRangeAndPulse(double& range, double& pulse)
{
    m_decision = DecideFiberEnd();
    const CFiberEndDecision& d = m_decision;
    const double k = DistancePerSecond();
    const std::vector<double> pulses = Pulses();
    for (size_t i = 0; i < pulses.size(); ++i) {
        const double w = pulses[i];
        if (SkipsPulse(w))
            continue;
        const CPulse& entry = FindPulse(Laser(), w);
        double r = RoundedRange(d.End * k);
        double t = r / k;
        // Bounded by the laser's longest range; a refused range grows by its step.
        for (int guard = 0; guard < 10000; ++guard) {
            t = r / k;
            // The range must leave five pulse widths and 10% of the end time behind the end. For
            // an end of 1e-4 s and a pulse of 1e-6 s these ask for 1.05e-4 and 1.1e-4, so the
            // second decides. An extrapolated end is exempt from the 10%.
            const bool fits = d.End + 5.0 * w <= t && t >= entry.MinimumRange
                && (t - d.End >= 0.1 * d.End || d.Extrapolated) && r >= MinimumRangeMetres();
            if (fits)
                break;
            if (NextRange(r, w, i + 1 == pulses.size())) {
                t = r / k;
                break;
            }
        }
        t = r / k;
        range = r;
        pulse = w;
        const double gain = EstimateDynamicRange(w, t, d.Loss);
        if (Accepts(gain, d.Loss, d.End, w))
            return;
        if (IsAborted())
            return;
    }
}

double CDuveNormalPowerSMAutoSettings::MinimumAnalysisPeriod(double pulse, double rangeTime) const
{
    // The duty cycle can demand more than the range does: 1e-5 s at 0.01 needs 1e-3 s even for a
    // range of 5e-4 s.
    return std::max(pulse / Laser().MaxDutyCycle, rangeTime);
}

double CDuveNormalPowerSMAutoSettings::CountingPeriod(double rangeEnd, double rangeTime) const
{
    return std::max(rangeEnd, rangeTime);
}

double CDuveNormalPowerSMAutoSettings::VerificationPeriod(double, double, double rangeEnd) const
{
    return rangeEnd;
}

// Predicts the gain for one pulse from calibration and the averages that fit into m_time, and
// confirms a close result with a short acquisition. The hardware may therefore be used here, and
// LongPulseStep must have filled m_longTrace.
double CDuveNormalPowerSMAutoSettings::EstimateDynamicRange(double pulse, double rangeTime, double loss)
{
    const CAcquisitionSettings& s = m_context.Settings;
    const CPulse& entry = FindPulse(Laser(), pulse);
    // A range this pulse cannot serve yields 0, which Accepts turns down except for pulses above
    // 9e-6 s.
    if (rangeTime < entry.MinimumRange || rangeTime > entry.MaximumRange)
        return 0.0;
    const LONG top = m_parameters.GetDefaultGainMode(s.Wavelength, pulse);
    AcquisitionWindow window;
    m_geometry.ComputeWindow(s.Wavelength, pulse, rangeTime, s.OffsetTime, s.Mode, s.HighResolution, window, 0, 1, 1);
    ApplyTzMinimumDepp(m_context.Calibration, FindGainMode(entry, top).TzCode, window);
    CAcquisitionPlan plan(m_bus, m_context, m_laser, m_hardware, s.Wavelength, pulse, m_generators);
    CRepRateOptimizer optimizer(m_bus, m_context, m_laser, m_hardware, m_generators);
    const double g0 = m_parameters.GetSingleAcquisitionDynamicRange(top, s.Wavelength, pulse, false);
    plan.Build(window, kPlanStandard, g0);
    optimizer.AnalyseProbeTrace(m_longTrace, MinimumAnalysisPeriod(pulse, rangeTime), plan.GetPeriod());
    const double rangeEnd = optimizer.EstimateRangeEnd(m_longTrace, s.Wavelength, pulse, rangeTime);
    const ULONG counted = plan.AveragesForTime(window, m_time, CountingPeriod(rangeEnd, rangeTime), rangeTime);
    // The lower bound keeps the logarithm from going below zero; 10000 averages add 10 dB.
    const double n = std::clamp<double>(counted, 1.0, 131000.0);
    double gain = g0 + 2.5 * std::log10(n);
    // Measuring costs time, so it is done just where the estimate lies near the limits of 8 and 9
    // used by Accepts.
    if (!(loss + 7.0 < gain && gain < loss + 10.5))
        return gain;
    window.Averages = 100;
    PadRepetitionPeriod(m_context.Calibration, window, VerificationPeriod(pulse, rangeTime, std::max(rangeEnd, rangeTime)));
    CAcquisitionData record;
    Prepare(m_verificationTrace, record, window, pulse, top);
    m_fpga.Acquire(false);
    if (IsAborted())
        return gain;
    auto generator = NewGenerator();
    Build(*generator, record, m_verificationTrace, true);
    const double measured = MeasuredDynamicRange(m_verificationTrace);
    const double expected = g0 + 2.5 * std::log10(100.0);
    m_verificationTrace.ClearAcquisitionData();
    // Shifts the estimate by the measured deviation, in steps of 0.2. 100 averages add 5 dB, so
    // with g0 = 10 the expected value is 15; measuring 14.6 lowers a gain of 20 to 19.6.
    return gain + RoundToStep(measured - expected, 0.2);
}

} // namespace module_orcad
