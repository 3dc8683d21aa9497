/*
 * Builds one trace from acquisitions of the same fiber taken at low, normal and high gain.
 * Generate prepares each acquisition into linear samples in m_Gains, then PrepareStitching picks
 * the stretch each gain contributes, NormalizeGainLevels brings low and high to the level of the
 * normal gain, and Assemble writes the joined samples in dB. Until Assemble runs, m_Record still
 * holds the previous trace, which IsOscillating and HighGainFromStart read as evidence. Used
 * portions are times from the output connector, and a gain is left out by making its start equal
 * its end. The noise methods reuse the same sample slots with a different filter.
 */
#include "analysis/EventSolver/engine/TraceGenerator.h"

#include "analysis/EventSolver/engine/AcquisitionOverlap.h"
#include "analysis/EventSolver/engine/AdcGlitchRepair.h"
#include "platform/physics/LowPassFilter.h"
#include "analysis/EventSolver/engine/TailFit.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

// The values double as indices into the arrays per gain, and their order is the order of the
// segments along the trace.
constexpr int kLow = 0, kNormal = 1, kHigh = 2;
constexpr float kStitchThreshold = 10.0f;       // dB above noise
constexpr float kRetryStitchThreshold = 8.0f;
// A ratio this near to one is worth less than a stored unit (5120 * log10(1.0001) = 0.22), so the
// samples are not rescaled for it.
constexpr double kUnitRatioLow = 0.9999, kUnitRatioHigh = 1.0001;
// About 0.02 dB either way; a larger difference from the reference leaves the gain as it was.
constexpr double kCloneRatioLow = 0.9907, kCloneRatioHigh = 1.0093;

double SpacingOf(const CAcquisitionRecord& a)
{
    // Interleaved phases divide the clock step: decimation 1, a 10 ns clock and 4 phases give a
    // sample every 2.5 ns.
    return a.NumberOfAddedSamplesDecimation * a.BaseClockPeriod / a.NumberOfPhases;
}

double Rms(const std::vector<float>& v)
{
    if (v.empty())
        return 0.0;
    double sum = 0.0;
    for (float x : v)
        sum += static_cast<double>(x) * x;
    const double mean = sum / static_cast<double>(v.size());
    // An empty or all-zero buffer gives 0, and so does a NaN mean, which fails the comparison.
    return mean > 0.0 ? std::sqrt(mean) : 0.0;
}

// in filtered at a bandwidth and scaled; scaled only when no filter applies.
std::vector<float> Filtered(const std::vector<float>& in, double bandwidth, double rate, double scale, bool filter)
{
    std::vector<float> out(in.size());
    const auto coefficients = filter ? SelectLowPassCoefficients(bandwidth, rate) : std::nullopt;
    if (!coefficients) {
        std::transform(in.begin(), in.end(), out.begin(), [&](float x) { return static_cast<float>(x * scale); });
        return out;
    }
    // The scale goes into the filter's gain, so one pass both filters and scales.
    ApplyIirFilter(*coefficients, static_cast<float>(coefficients->gain * scale), in.data(), out.data(),
        static_cast<int>(in.size()));
    return out;
}

double StitchMiddle(const CAcquisitionRecord& a)
{
    const double dt = SpacingOf(a);
    // Halving a whole number of steps keeps the middle on the sample grid of the start: 100 to 107
    // with a step of 1 gives 7 / 2 = 3, hence 103.
    const int half = static_cast<int>((a.StitchComputationEnd - a.StitchComputationStart) / dt) / 2;
    return a.StitchComputationStart + dt * half;
}

// An oscillating receiver needs the high gain's filters wider, up to 1.25 MHz.
double WidenedBandwidth(double bandwidth)
{
    constexpr double kWidest = 1.25e6;
    // 200 kHz becomes 800 kHz, 500 kHz stops at 1.25 MHz, and 2 MHz stays as it is.
    return bandwidth < kWidest ? std::min(bandwidth * 4.0, kWidest) : bandwidth;
}

bool HasTail(const CTailingCorrection& t)
{
    return t.SlopeCorrection != 0.0 || t.OrdinateCorrection != 0.0 || t.OffsetCorrection != 0.0;
}

// The tail, a line in dB less the part of it the offsets already took, leaves the samples.
void SubtractTail(const CTailingCorrection& t, std::vector<float>& work)
{
    // All zeros means no tail. Without this exit a zero line would still take 10^0 = 1 from each
    // sample.
    if (!HasTail(t))
        return;
    // Decibels here are 5 * log10 of the linear value, hence the factor 0.2: 5 dB is 10 in linear
    // terms.
    const double D = t.OffsetCorrection > 0.0 ? std::pow(10.0, t.OffsetCorrection * 0.2) : 0.0;
    for (std::size_t i = 0; i < work.size(); ++i)
        work[i] -= static_cast<float>(std::pow(10.0, (static_cast<double>(i) * t.SlopeCorrection + t.OrdinateCorrection) * 0.2) - D);
}

} // namespace

int ConnectorTimeToIndex(const CAcquisitionRecord& a, double t)
{
    const double dt = SpacingOf(a);
    if (!(dt > 0.0))
        return 0;
    // Rounds to the nearest sample, with 2.6 going to 3 and an exact 2.5 to 2. The result can be
    // negative or past the last sample, so code that indexes with it must bound it first.
    return static_cast<int>(std::floor((a.TimeToOutputConnector + t - a.PulseSamplingDelay) / dt + 0.49));
}

CTraceGenerator::CTraceGenerator(CTraceRecord& record) : m_Record(record) { }

void CTraceGenerator::SetFiberAttenuation(double typical, double maximum, double minimum)
{
    m_TypicalAttenuation = typical;
    m_MaximumAttenuation = maximum;
    m_MinimumAttenuation = minimum;
}

CAcquisitionRecord* CTraceGenerator::FirstOfGain(int gainMode) const
{
    // With several acquisitions of one gain the first in the record stands for it; null means the
    // gain was not acquired.
    for (int k = 0; k < m_Record.AcquisitionCount(); ++k) {
        if (m_Record.Acquisition(k).m_GainMode == gainMode)
            return &m_Record.Acquisition(k);
    }
    return nullptr;
}

double CTraceGenerator::GridStart(const CAcquisitionRecord& a) const
{
    const double dt = SpacingOf(a);
    const double t0 = a.PulseSamplingDelay - a.TimeToOutputConnector;
    // The cast cuts toward zero and can land a step early, so the loop moves up to the first
    // sample no more than half a step before m_StartTime. With t0 = -9, a step of 4 and a start of
    // 0, i goes from 1 to 2 and the result is -1.
    int i = static_cast<int>((m_StartTime - dt / 2.0 - t0) / dt);
    while (t0 + i * dt < m_StartTime - dt / 2.0)
        ++i;
    return t0 + i * dt;
}

double CTraceGenerator::GridEnd(const CAcquisitionRecord& a) const
{
    const double dt = SpacingOf(a);
    const double start = GridStart(a);
    const int first = ConnectorTimeToIndex(a, start);
    // The end is exclusive, one step behind the last sample, which is how Assemble turns it into a
    // segment length.
    return start + dt * (static_cast<double>(a.m_SummedSamples.size()) - first);
}

int CTraceGenerator::Generate(bool skipFilter, LastStep step, int forcedGain)
{
    for (auto& a : m_Record.m_Acquisitions) {
        // Starts from the full range and an empty stitch interval, so nothing from an earlier run
        // passes for an overlap.
        a->UsedPortionStart = a->RangeStart;
        a->UsedPortionEnd = a->RangeEnd;
        a->StitchComputationStart = a->StitchComputationEnd = 0.0;
        m_StartTime = a->TimeToOutputConnector <= a->PulseSamplingDelay ? a->PulseSamplingDelay : 0.0;
    }
    if (step == LastStep::ForcedGain) {
        CAcquisitionRecord* keep = FirstOfGain(forcedGain);
        // Runs backward so that erasing does not shift the indices still to come, and leaves at
        // least one acquisition in the record. The others are gone for good. keep stays valid
        // because the list holds pointers, not the acquisitions themselves.
        for (int k = m_Record.AcquisitionCount() - 1; k >= 0 && m_Record.AcquisitionCount() > 1; --k) {
            if (&m_Record.Acquisition(k) != keep)
                m_Record.m_Acquisitions.erase(m_Record.m_Acquisitions.begin() + k);
        }
        if (!keep)
            return kMissingAcquisition;
        Gain& gain = m_Gains[static_cast<std::size_t>(Slot(forcedGain))];
        gain.acquisition = keep;
        PrepareSamples(*keep, gain, false, false);
        keep->UsedPortionStart = keep->RangeStart = GridStart(*keep);
        keep->UsedPortionEnd = keep->RangeEnd = GridEnd(*keep);
        NormalizeGainLevels();
        return 0;
    }
    const int count = m_Record.AcquisitionCount();
    for (int k = 0; k < count; ++k) {
        // A copy, so the values that select the acquisition stay fixed while PrepareAcquisition
        // changes the one in the record.
        const CAcquisitionRecord model = [&] {
            CAcquisitionRecord copy;
            copy.CopyFrom(m_Record.Acquisition(k), false);
            return copy;
        }();
        if (const int r = PrepareAcquisition(model, skipFilter))
            return r;
        // The order matters: the overlap search needs samples free of phase offsets, and the tail
        // is subtracted before NormalizeGainLevels measures the level ratio after the loop.
        CorrectPhaseOffsets();
        PrepareStitching(model.m_GainMode);
        if (model.m_GainMode == kHigh && model.m_TailingCorrection)
            ComputeTailingCorrection();
    }
    if (step == LastStep::ForceHighStitch)
        ForceHighStitch();
    else
        NormalizeGainLevels();
    return 0;
}

int CTraceGenerator::PrepareAcquisition(const CAcquisitionRecord& model, bool skipFilter)
{
    for (auto& a : m_Record.m_Acquisitions) {
        // Exact comparison of the doubles works because the model was copied from one of these
        // acquisitions.
        if (a->m_GainMode == model.m_GainMode && a->NominalPulseWidth == model.NominalPulseWidth &&
            a->NominalWavelength == model.NominalWavelength) {
            Gain& gain = m_Gains[static_cast<std::size_t>(Slot(a->m_GainMode))];
            gain.acquisition = a.get();
            // The wider bandwidths are written to the acquisition before PrepareSamples, which
            // selects its filters by them.
            if (a->m_GainMode == kHigh && IsOscillating()) {
                a->HighBandwidthFilter = WidenedBandwidth(a->HighBandwidthFilter);
                a->LowBandwidthFilter = WidenedBandwidth(a->LowBandwidthFilter);
            }
            PrepareSamples(*a, gain, skipFilter, false);
            return 0;
        }
    }
    return kMissingAcquisition;
}

// The previous trace shows the receiver oscillating when, after a fall of more than 5 dB, it rises
// again above the power the low gain can take before oscillating (or above saturation).
bool CTraceGenerator::IsOscillating()
{
    // Only a positive finding is remembered; a negative one is worked out again on the next call.
    if (m_Oscillation)
        return true;
    const CAcquisitionRecord* low = FirstOfGain(kLow);
    if (!low || !FirstOfGain(kHigh) || !(m_Record.m_SamplingPeriod > 0.0))
        return false;
    // The low gain's power limit on the normalized scale of the trace, so that it can be compared
    // with stored samples after conversion to 1024 units per dB.
    const double power = std::exp2(low->NormalizationExponent - low->BaseSumBits) *
                         low->NormalizationGainAppliedForStitch * low->MaximumPowerBeforeOscillationLinear;
    const double P = power > 0.0 ? 5.0 * std::log10(power) : 0.0;
    if (P * 1024.0 > 75000.0)
        return false;
    // The cap stays below 65535, so a 16-bit sample can still exceed the limit.
    const double B = std::min(P * 1024.0, 65000.0);
    if (B < 1.0)
        return false;
    const auto& s = m_Record.m_Samples;
    const int n = static_cast<int>(s.size());
    // Number of samples in 10 microseconds, 1000 at a 10 ns period. The fall is looked for five
    // times as far ahead, and end keeps that look-ahead inside the trace.
    const int d = static_cast<int>(std::min(1e-5 / m_Record.m_SamplingPeriod, 1e9));
    const int end = n - 5 * d;
    if (d >= end)
        return false;
    // Samples at or above the expected injection are skipped, as they belong to the start of the
    // trace and not to a fall.
    int i = d;
    while (i < end && s[static_cast<std::size_t>(i)] >= m_Record.m_ExpectedInjection * 1024.0)
        ++i;
    const double limit = std::min(B, m_Record.m_SaturationLevel * 1024.0);
    double minimum = 65536.0;
    for (; i < end; ++i) {
        minimum = std::min(minimum, static_cast<double>(s[static_cast<std::size_t>(i)]));
        // 5120 is 5 dB: with a running minimum of 30000, the sample ahead must be 24879 or less to
        // count as the fall.
        if (!(s[static_cast<std::size_t>(i + 5 * d)] + 5120.0 < minimum))
            continue;
        // Only the first fall is judged. If nothing behind it rises over the limit, the search
        // ends with no oscillation.
        for (int j = i + 5 * d; j < n; ++j) {
            if (s[static_cast<std::size_t>(j)] > limit) {
                m_Oscillation = true;
                return true;
            }
        }
        return false;
    }
    return false;
}

void CTraceGenerator::CorrectPhaseOffsets()
{
    // A gain with no samples prepared, or with no offset zone found, is left uncorrected.
    for (int g : {kHigh, kNormal, kLow}) {
        Gain& gain = m_Gains[static_cast<std::size_t>(g)];
        if (gain.HasWork() && FindExcludedOffsetZone(*gain.acquisition, gain.offsets, m_OffsetZone))
            SubtractPhaseMeans(*gain.acquisition, gain.offsets, gain.work, m_OffsetZone);
    }
}

void CTraceGenerator::PrepareSamples(CAcquisitionRecord& a, Gain& gain, bool skipFilter, bool noiseMode)
{
    const double K = a.GetGainFactor();
    const double rate = 1.0 / SpacingOf(a);
    // The summed samples as filtered: the converter's glitches repaired in the gains that see them.
    auto copy = [&] {
        // Repairs work on a copy, so the summed samples in the record stay as acquired and can be
        // prepared again.
        std::vector<float> c = a.m_SummedSamples;
        if (!skipFilter && a.m_GainMode != kLow)
            RepairAdcGlitches(a, c);
        return c;
    };
    // For noise the whole trace goes through the low-bandwidth filter, without a transition, so
    // one noise figure holds for both bandwidths.
    if (noiseMode) {
        const bool filter = SelectLowPassCoefficients(a.LowBandwidthFilter, rate).has_value();
        gain.offsets = Filtered(a.m_SummedOffsetSamples, a.LowBandwidthFilter, rate, K, filter);
        gain.work = Filtered(filter ? copy() : a.m_SummedSamples, a.LowBandwidthFilter, rate, K, filter);
        if (filter)
            a.LowBandwidthFilteredRawDataRmsNoise = a.HighBandwidthFilteredRawDataRmsNoise = Rms(gain.offsets) / K;
        return;
    }
    const bool filter = !skipFilter && SelectLowPassCoefficients(a.HighBandwidthFilter, rate).has_value();
    gain.offsets = Filtered(a.m_SummedOffsetSamples, a.HighBandwidthFilter, rate, K, filter);
    // The offsets are already scaled by K; dividing by it stores the noise in raw units. Without a
    // filter the stored figures stay as they were.
    if (filter)
        a.HighBandwidthFilteredRawDataRmsNoise = a.LowBandwidthFilteredRawDataRmsNoise = Rms(gain.offsets) / K;
    const std::vector<float> repaired = copy();
    gain.work = Filtered(repaired, a.HighBandwidthFilter, rate, K, filter);
    // The difference is cut to whole hertz and must exceed 1, so bandwidths less than 2 Hz apart
    // count as the same filter.
    if (std::fabs(std::trunc(a.LowBandwidthFilter - a.HighBandwidthFilter)) > 1.0 && !skipFilter &&
        SelectLowPassCoefficients(a.LowBandwidthFilter, rate))
        ApplyFilterTransition(a, gain, repaired);
}

// Near the instrument the high-bandwidth samples, beyond the point where both copies agree the
// quieter low-bandwidth ones.
void CTraceGenerator::ApplyFilterTransition(CAcquisitionRecord& a, Gain& gain, const std::vector<float>& repaired)
{
    const double K = a.GetGainFactor();
    const double rate = 1.0 / SpacingOf(a);
    // The offsets and the noise figure change to the low bandwidth even if no transition is found
    // below.
    gain.offsets = Filtered(a.m_SummedOffsetSamples, a.LowBandwidthFilter, rate, K, true);
    a.LowBandwidthFilteredRawDataRmsNoise = Rms(gain.offsets) / K;
    std::vector<float> low = Filtered(repaired, a.LowBandwidthFilter, rate, K, true);
    // The overlap search works on copies, so the stitch interval of the acquisition itself, meant
    // for joining gains, is not disturbed.
    CAcquisitionRecord high, quiet;
    high.CopyFrom(a, false);
    quiet.CopyFrom(a, false);
    quiet.StitchComputationStart = quiet.StitchComputationEnd = 0.0;
    // Without an overlap the high-bandwidth samples stay in use over the whole length.
    if (FindOverlap(high, gain.work, quiet, low, 1, kStitchThreshold, false) != 1)
        return;
    a.FilterTransitionPosition = quiet.StitchComputationStart;
    // The change happens in the middle of the overlap: indices 200 and 301 give 250.
    const int from = (ConnectorTimeToIndex(a, quiet.StitchComputationStart) +
                         ConnectorTimeToIndex(a, quiet.StitchComputationEnd)) / 2;
    for (int i = std::max(from, 0); i < static_cast<int>(gain.work.size()); ++i)
        gain.work[static_cast<std::size_t>(i)] = low[static_cast<std::size_t>(i)];
}

void CTraceGenerator::PrepareStitching(int g)
{
    CAcquisitionRecord* low = FirstOfGain(kLow);
    CAcquisitionRecord* normal = FirstOfGain(kNormal);
    CAcquisitionRecord* high = FirstOfGain(kHigh);
    for (CAcquisitionRecord* a : {low, normal, high}) {
        if (a) {
            // The ranges are set again on each call, for all gains, because the portions below are
            // derived from them.
            a->RangeStart = GridStart(*a);
            a->RangeEnd = GridEnd(*a);
        }
    }
    Gain& wl = m_Gains[kLow];
    Gain& wn = m_Gains[kNormal];
    Gain& wh = m_Gains[kHigh];
    if ((g == kLow || g == kNormal) && low && normal && wl.HasWork() && wn.HasWork()) {
        // The low gain is needed near the instrument only when the expected injection comes within
        // 2 dB of the normal gain's saturation, or above it.
        const bool saturatedNear = normal->GetExpectedInjectionDb() + 2.0 > normal->GetSaturationLevelDb();
        const int r = FindOverlap(*normal, wn.work, *low, wl.work, 0, kStitchThreshold, saturatedNear);
        if (r == 1 && saturatedNear) {
            const double M = StitchMiddle(*low);
            // The overlap lies behind everything the normal gain contributes, so the low gain is
            // left out. Emptying its stitch interval also keeps NormalizeGainLevels from measuring
            // a ratio there.
            if (M >= normal->UsedPortionEnd) {
                normal->UsedPortionStart = low->UsedPortionStart = low->UsedPortionEnd = normal->RangeStart;
                low->StitchComputationStart = low->StitchComputationEnd = 0.0;
            } else {
                low->UsedPortionEnd = normal->UsedPortionStart = M;
            }
        } else if (r == 0) {
            normal->UsedPortionStart = normal->RangeStart;
        }
    }
    if ((g == kNormal || g == kHigh) && normal && high && wn.HasWork() && wh.HasWork()) {
        int r = FindOverlap(*normal, wn.work, *high, wh.work, 1, kStitchThreshold, false);
        // A second search accepts 8 dB above noise where 10 dB found nothing.
        if (r == 0)
            r = FindOverlap(*normal, wn.work, *high, wh.work, 1, kRetryStitchThreshold, true);
        if (r == 1) {
            // A real overlap makes an earlier junction obsolete; clearing it keeps BlendJunction
            // from changing the samples.
            m_Junction = {};
            const double M = StitchMiddle(*high);
            high->UsedPortionStart = normal->UsedPortionEnd = M;
            // The high gain would begin before the normal one does, giving the normal gain a
            // negative length. The normal gain then starts at its range start and the low gain is
            // left out.
            if (M < normal->UsedPortionStart) {
                normal->UsedPortionStart = normal->RangeStart;
                if (low)
                    low->UsedPortionStart = low->UsedPortionEnd = normal->RangeStart;
            }
            high->UsedPortionEnd = high->RangeEnd;
        } else if (r == 0) {
            normal->UsedPortionEnd = normal->RangeEnd;
        }
    }
    // Comes last because it overrides the portions chosen above: the high gain covers its full
    // range and the others get none.
    if (normal && high && HighGainFromStart(*normal, *high)) {
        high->UsedPortionStart = high->RangeStart;
        high->UsedPortionEnd = high->RangeEnd;
        for (CAcquisitionRecord* a : {low, normal}) {
            if (a)
                a->UsedPortionStart = a->UsedPortionEnd = high->RangeStart;
        }
    }
}

// A previous trace that starts below the high gain's saturation and well below the injection
// never needed the other gains.
bool CTraceGenerator::HighGainFromStart(const CAcquisitionRecord& normal, const CAcquisitionRecord& high) const
{
    const auto& s = m_Record.m_Samples;
    if (s.empty() || !(m_Record.m_SamplingPeriod > 0.0))
        return false;
    const auto A = static_cast<std::uint16_t>(std::clamp(high.GetSaturationLevelDb() * 1024.0, 0.0, 65535.0));
    auto B = static_cast<std::uint16_t>(std::clamp(normal.GetExpectedInjectionDb() * 1024.0, 0.0, 65535.0));
    // The start must lie 3 dB below the expected injection: 20 dB gives 20480 - 3072 = 17408.
    // Levels of 3 dB or less are used without the margin, which would wrap the unsigned value.
    if (B > 3072)
        B = static_cast<std::uint16_t>(B - 3072);
    // Only the first two pulse widths are checked, 20 samples for a 100 ns pulse at 10 ns.
    const int n = static_cast<int>(std::clamp(2.0 * high.NominalPulseWidth / m_Record.m_SamplingPeriod, 0.0, 1e9));
    if (n <= 0)
        return false;
    const auto first = s.begin() + std::min<std::ptrdiff_t>(n, static_cast<std::ptrdiff_t>(s.size()));
    return std::all_of(s.begin(), first, [&](std::uint16_t v) { return v <= A && v <= B; });
}

// The tail estimate is fitted again only when this acquisition's noise lies more than 1 dB below
// the noise behind the last estimate; the estimate goes back into the acquisition's record.
void CTraceGenerator::ComputeTailingCorrection()
{
    Gain& gain = m_Gains[kHigh];
    CAcquisitionRecord* a = gain.acquisition;
    if (!a || !a->m_TailingCorrection || gain.work.empty())
        return;
    CTailingCorrection& t = *a->m_TailingCorrection;
    CTailingCorrection estimate = t;
    const double K = a->GetGainFactor();
    const double noise = 5.0 * std::log10(K * a->LowBandwidthFilteredRawDataRmsNoise);
    // After a fit at a noise of -20 dB only an acquisition below -21 dB is fitted again; otherwise
    // the stored estimate is subtracted as it is.
    if (noise < m_TailNoiseLevel - 1.0) {
        const bool filter = SelectLowPassCoefficients(a->LowBandwidthFilter, 1.0 / SpacingOf(*a)).has_value();
        CTailFit fit(m_TypicalAttenuation, gain.work, *a,
            Filtered(a->m_SummedAddedEPSamples, a->LowBandwidthFilter, 1.0 / SpacingOf(*a), filter ? K : 1.0, filter));
        fit.FindTailStart();
        estimate = {};
        const double next = a->RepetitionPeriod / SpacingOf(*a) - static_cast<double>(gain.work.size());
        // The first fit assumes no offset. If its line is still above 0 dB at next, that value
        // becomes the offset of a second fit, and the first result stands when the second fails or
        // has no slope.
        if (fit.FitTail(0.0)) {
            estimate.SlopeCorrection = fit.Slope();
            estimate.OrdinateCorrection = fit.Ordinate();
        }
        const double atNextPulse = next * estimate.SlopeCorrection + estimate.OrdinateCorrection;
        if (atNextPulse > 0.0 && fit.FitTail(atNextPulse) && fit.Slope() != 0.0) {
            estimate = {fit.Slope(), fit.Ordinate(), atNextPulse};
        }
        // The noise level is remembered only for a tail that was found, so a failed fit does not
        // raise the bar for later attempts.
        if (HasTail(estimate))
            m_TailNoiseLevel = noise;
    }
    SubtractTail(estimate, gain.work);
    t = estimate;
}

void CTraceGenerator::NormalizeGainLevels()
{
    CAcquisitionRecord* low = FirstOfGain(kLow);
    CAcquisitionRecord* normal = FirstOfGain(kNormal);
    CAcquisitionRecord* high = FirstOfGain(kHigh);
    m_LowCorrection = m_HighCorrection = 0;
    // Scales a later-named gain to the normal one by the level ratio over their stitch interval.
    // It returns false when there is no interval or no usable ratio, and the callers then try
    // their fallback.
    auto match = [&](CAcquisitionRecord* later, Gain& laterGain, int& correction) {
        if (!normal || !later || !m_Gains[kNormal].HasWork() || !laterGain.HasWork() ||
            !(later->StitchComputationStart < later->StitchComputationEnd))
            return false;
        float R = 0.0f;
        // The stitch interval counts from the connector while the measurement starts from the
        // pulse delays, so the time to the connector is added.
        if (!MeasureLevelRatio(normal->PulseSamplingDelay, later->PulseSamplingDelay, SpacingOf(*normal),
                SpacingOf(*later), later->StitchComputationStart + later->TimeToOutputConnector,
                later->StitchComputationEnd + later->TimeToOutputConnector, m_Gains[kNormal].work, laterGain.work, R) ||
            R == 0.0f)
            return false;
        // Stored units are 1024 per dB at 5 dB per decade, hence 5120: a ratio of 2 is 1541 units.
        correction = static_cast<int>(std::log10(R) * 5120.0);
        if (R < kUnitRatioLow || R > kUnitRatioHigh) {
            later->NormalizationGainAppliedForStitch *= R;
            for (float& v : laterGain.work)
                v *= R;
            // The samples now carry the ratio, so adding the correction in Assemble as well would
            // apply it twice.
            correction = 0;
        }
        return true;
    };
    // The fallback for the low gain looks for a single common point, and only if the normal gain
    // is expected to come near its saturation.
    if (!match(low, m_Gains[kLow], m_LowCorrection) && low && normal && m_Gains[kLow].HasWork() &&
        m_Gains[kNormal].HasWork() && normal->GetExpectedInjectionDb() + 2.0 > normal->GetSaturationLevelDb() &&
        FindPointOverlap(*normal, m_Gains[kNormal].work, *low, m_Gains[kLow].work) == 1) {
        low->StitchComputationStart = std::min(low->StitchComputationStart, normal->UsedPortionEnd);
        low->UsedPortionEnd = normal->UsedPortionStart = low->StitchComputationStart;
    }
    // The junction search is the fallback for the high gain when no level ratio could be measured.
    if (!match(high, m_Gains[kHigh], m_HighCorrection) && normal && high && m_Gains[kNormal].HasWork() &&
        m_Gains[kHigh].HasWork() &&
        FindJunction(m_TypicalAttenuation, *normal, m_Gains[kNormal].work, *high, m_Gains[kHigh].work, m_Junction))
        JoinAtJunction(*normal, *high);
    Assemble();
}

// Where no stretch shows both gains valid, the high gain starts at the junction found; an
// oscillating receiver's high gain is not used at all.
void CTraceGenerator::JoinAtJunction(CAcquisitionRecord& normal, CAcquisitionRecord& high)
{
    high.UsedPortionEnd = high.RangeEnd;
    if (IsOscillating()) {
        // An empty portion drops the high gain, and the normal gain keeps the end it already had.
        high.UsedPortionStart = high.UsedPortionEnd = high.RangeStart;
        return;
    }
    high.UsedPortionStart = normal.UsedPortionEnd = high.StitchComputationStart;
    // A junction ahead of the normal gain's start would invert its portion, so the start moves
    // back and the low gain is left out.
    if (normal.UsedPortionStart > normal.UsedPortionEnd) {
        normal.UsedPortionStart = high.RangeStart;
        if (CAcquisitionRecord* low = FirstOfGain(kLow))
            low->UsedPortionStart = low->UsedPortionEnd = high.RangeStart;
    }
}

// Over the junction the high gain's first samples take over gradually: a linear blend with the
// normal gain (never rising) over a dip, or a straight line in dB over a ramp.
void CTraceGenerator::BlendJunction(int offset)
{
    const CAcquisitionRecord* normal = FirstOfGain(kNormal);
    const CAcquisitionRecord* high = FirstOfGain(kHigh);
    // There is something to blend only when both gains contribute samples and the junction is a
    // dip (1) or a ramp (2).
    if ((m_Junction.mode != 1 && m_Junction.mode != 2) || !normal || !high || m_SegmentLength[kNormal] == 0 ||
        m_SegmentLength[kHigh] == 0)
        return;
    const double from = high->StitchComputationStart, to = high->StitchComputationEnd;
    if (!(to > from))
        return;
    const auto& normalWork = m_Gains[kNormal].work;
    const auto& highWork = m_Gains[kHigh].work;
    const auto normalAt = [&](double t) {
        const int k = std::clamp(ConnectorTimeToIndex(*normal, t), 0, static_cast<int>(normalWork.size()) - 1);
        return static_cast<double>(normalWork[static_cast<std::size_t>(k)]);
    };
    const double startDb = TraceSampleOf(normalAt(from));
    const int endIndex = std::clamp(ConnectorTimeToIndex(*high, to), 0, static_cast<int>(highWork.size()) - 1);
    const double endDb = TraceSampleOf(highWork[static_cast<std::size_t>(endIndex)]);
    // Starts at infinity so that the first normal sample sets the running minimum, which keeps a
    // later rise in the normal gain out of the blend.
    double previousNormal = HUGE_VAL;
    auto& samples = m_Record.m_Samples;
    for (int i = 0; i < m_SegmentLength[kHigh]; ++i) {
        const int k = m_SegmentStart[kHigh] + i;
        // Time of the sample from the connector, the inverse of ConnectorTimeToIndex.
        const double t = high->PulseSamplingDelay - high->TimeToOutputConnector + k * SpacingOf(*high);
        if (t > to)
            break;
        // The weight of the high gain grows from 0 to 1. On a ramp from 20000 to 10000 a quarter
        // of the way gives 0.75 * 20000 + 0.25 * 10000 = 17500.
        const double w = std::clamp((t - from) / (to - from), 0.0, 1.0);
        double value = 0.0;
        if (m_Junction.mode == 1) {
            previousNormal = std::min(previousNormal, normalAt(t));
            value = TraceSampleOf((1.0 - w) * previousNormal + w * highWork[static_cast<std::size_t>(k)]);
        } else {
            value = std::round((1.0 - w) * startDb + w * endDb);
        }
        samples[static_cast<std::size_t>(offset + i)] = static_cast<std::uint16_t>(std::clamp(value, 0.0, 65535.0));
    }
}

void CTraceGenerator::Assemble()
{
    std::array<const CAcquisitionRecord*, 3> a{};
    int total = 0;
    for (int g = kLow; g <= kHigh; ++g) {
        a[static_cast<std::size_t>(g)] = m_Gains[static_cast<std::size_t>(g)].HasWork() ? FirstOfGain(g) : nullptr;
        m_SegmentStart[static_cast<std::size_t>(g)] = m_SegmentLength[static_cast<std::size_t>(g)] = 0;
        if (const CAcquisitionRecord* r = a[static_cast<std::size_t>(g)]) {
            const int n = static_cast<int>(m_Gains[static_cast<std::size_t>(g)].work.size());
            const int from = std::clamp(ConnectorTimeToIndex(*r, r->UsedPortionStart), 0, n);
            // Using from as the lower bound turns an inverted portion into an empty one instead of
            // a negative length.
            const int to = std::clamp(ConnectorTimeToIndex(*r, r->UsedPortionEnd), from, n);
            m_SegmentStart[static_cast<std::size_t>(g)] = from;
            m_SegmentLength[static_cast<std::size_t>(g)] = to - from;
            total += to - from;
        }
    }
    const CAcquisitionRecord* first = nullptr;
    const CAcquisitionRecord* last = nullptr;
    for (int g : {kLow, kNormal, kHigh}) {
        if (!first && m_SegmentLength[static_cast<std::size_t>(g)] > 0)
            first = a[static_cast<std::size_t>(g)];
    }
    for (int g : {kHigh, kNormal, kLow}) {
        if (!last && m_SegmentLength[static_cast<std::size_t>(g)] > 0)
            last = a[static_cast<std::size_t>(g)];
    }
    // The start of the trace is described by the first gain that contributes, and its noise and
    // range end by the last one.
    if (first) {
        m_Record.m_ExpectedInjection = first->GetExpectedInjectionDb();
        m_Record.m_RangeStart = first->UsedPortionStart;
        m_Record.m_SamplingPeriod = SpacingOf(*first);
    }
    // The saturation level comes from the lowest gain with prepared samples, even if that gain
    // contributes none to the trace.
    for (int g : {kLow, kNormal, kHigh}) {
        if (a[static_cast<std::size_t>(g)]) {
            m_Record.m_SaturationLevel = a[static_cast<std::size_t>(g)]->GetSaturationLevelDb();
            break;
        }
    }
    if (last) {
        m_Record.m_RmsNoise = 5.0 * std::log10(last->GetGainFactor() * last->LowBandwidthFilteredRawDataRmsNoise);
        m_Record.m_RangeEnd = last->RangeEnd;
    }
    m_Record.m_ScaleFactor = CTraceRecord::kEngineScale;
    auto& samples = m_Record.GetSamples(total);
    int at = 0;
    std::array<int, 3> offset{};
    for (int g : {kLow, kNormal, kHigh}) {
        // The offset of each segment is kept so that the repairs below find its samples in the
        // joined trace.
        offset[static_cast<std::size_t>(g)] = at;
        const int correction = g == kLow ? m_LowCorrection : g == kHigh ? m_HighCorrection : 0;
        const auto& work = m_Gains[static_cast<std::size_t>(g)].work;
        for (int i = 0; i < m_SegmentLength[static_cast<std::size_t>(g)]; ++i) {
            const int value = TraceSampleOf(work[static_cast<std::size_t>(m_SegmentStart[static_cast<std::size_t>(g)] + i)]);
            const int corrected = value + correction;
            // Limits the value to 16 bits; without this a negative sum would wrap to a very high
            // level.
            samples[static_cast<std::size_t>(at++)] = static_cast<std::uint16_t>(corrected < 1 ? 0 : std::min(corrected, 65535));
        }
    }
    // These steps overwrite samples already written. The blend comes first, so the saturation
    // repair has the last word on the high gain's segment.
    BlendJunction(offset[kHigh]);
    RepairSaturation(kNormal, kHigh, offset[kHigh], 0);
    RepairSaturation(kLow, kNormal, offset[kNormal], m_LowCorrection);
}

// A later gain's sample at its saturation is raised to the earlier gain's sample of the same time
// when that one is higher.
void CTraceGenerator::RepairSaturation(int earlier, int later, int offset, int correction)
{
    const CAcquisitionRecord* e = FirstOfGain(earlier);
    const CAcquisitionRecord* l = FirstOfGain(later);
    const auto& earlierWork = m_Gains[static_cast<std::size_t>(earlier)].work;
    if (!e || !l || earlierWork.empty())
        return;
    // Samples count as saturated from 1 dB below the level: 30 dB is 30720, so those above 29696
    // are checked. A level of 1 dB or less gets no margin.
    double limit = l->GetSaturationLevelDb() * 1024.0;
    if (limit > 1024.0)
        limit -= 1024.0;
    const double saturation = l->GetSaturationLevelDb() * 1024.0;
    const int start = m_SegmentStart[static_cast<std::size_t>(later)];
    auto& samples = m_Record.m_Samples;
    for (int i = 0; i < m_SegmentLength[static_cast<std::size_t>(later)]; ++i) {
        auto& s = samples[static_cast<std::size_t>(offset + i)];
        if (s <= limit)
            continue;
        const double t = l->PulseSamplingDelay - l->TimeToOutputConnector + (start + i) * SpacingOf(*l);
        // The earlier gain is read over all its prepared samples, including those outside its own
        // segment.
        const int k = ConnectorTimeToIndex(*e, t);
        if (k < 0 || k >= static_cast<int>(earlierWork.size()))
            continue;
        const int value = TraceSampleOf(earlierWork[static_cast<std::size_t>(k)]) + correction;
        // With saturation at 30720 a sample of 30000 is raised to an earlier 31000, but not to
        // 30500, which the later gain could still have shown.
        if (value > s && value > saturation)
            s = static_cast<std::uint16_t>(std::min(value, 65535));
    }
}

void CTraceGenerator::ForceHighStitch()
{
    NormalizeGainLevels();
    CAcquisitionRecord* normal = FirstOfGain(kNormal);
    CAcquisitionRecord* high = FirstOfGain(kHigh);
    // The join is forced only when the normal procedure left the high gain without samples.
    if (!normal || !high || m_SegmentLength[kHigh] > 0)
        return;
    const double T = m_Record.m_SamplingPeriod;
    const double limit = high->GetSaturationLevelDb() * 1024.0;
    // Begins one pulse width into the trace and joins at the first sample the high gain can show
    // without saturating. If there is none, the trace stays as assembled.
    for (int i = static_cast<int>(high->NominalPulseWidth / T); i < m_Record.SampleCount(); ++i) {
        if (m_Record.Sample(i) < limit) {
            // The high gain takes over the normal gain's old end, so this must come before that
            // end is moved.
            high->UsedPortionEnd = normal->UsedPortionEnd;
            normal->UsedPortionEnd = high->UsedPortionStart = normal->RangeStart + i * T;
            Assemble();
            return;
        }
    }
}

void CTraceGenerator::NormalizeToReference(CTraceRecord& reference)
{
    auto firstOf = [](CTraceRecord& r, int g) -> CAcquisitionRecord* {
        for (auto& a : r.m_Acquisitions) {
            if (a->m_GainMode == g)
                return a.get();
        }
        return nullptr;
    };
    CAcquisitionRecord* normal = FirstOfGain(kNormal);
    for (int g : {kLow, kHigh}) {
        CAcquisitionRecord* t = FirstOfGain(g);
        CAcquisitionRecord* r = firstOf(reference, g);
        CAcquisitionRecord* rn = firstOf(reference, kNormal);
        Gain& gain = m_Gains[static_cast<std::size_t>(g)];
        // Works on samples prepared by an earlier Generate. A gain missing in either trace, or
        // without a stitch interval in both, keeps its own level and portion.
        if (!normal || !t || !r || !rn || !gain.HasWork() || !(t->StitchComputationStart < t->StitchComputationEnd) ||
            !(r->StitchComputationStart < r->StitchComputationEnd))
            continue;
        float rho = 0.0f;
        // The ratio is measured on this trace's samples but over the reference's interval, so both
        // traces are joined at the same place.
        if (!MeasureLevelRatio(normal->PulseSamplingDelay, t->PulseSamplingDelay, SpacingOf(*normal), SpacingOf(*t),
                r->StitchComputationStart + t->TimeToOutputConnector, r->StitchComputationEnd + t->TimeToOutputConnector,
                m_Gains[kNormal].work, gain.work, rho) ||
            !(rho > kCloneRatioLow && rho < kCloneRatioHigh))
            continue;
        t->NormalizationGainAppliedForStitch *= rho;
        t->StitchComputationStart = r->StitchComputationStart;
        t->StitchComputationEnd = r->StitchComputationEnd;
        if (g == kLow) {
            // Both sides of the boundary are taken from the reference together, otherwise the
            // segments could overlap or leave a gap.
            t->UsedPortionEnd = r->UsedPortionEnd;
            normal->UsedPortionStart = rn->UsedPortionStart;
        } else {
            normal->UsedPortionEnd = rn->UsedPortionEnd;
            t->UsedPortionStart = r->UsedPortionStart;
        }
        for (float& v : gain.work)
            v *= rho;
    }
    Assemble();
}

void CTraceGenerator::ScaleAcquisitions(double dB)
{
    // 5 dB multiplies by 10. Samples, noise and level limits get the same factor, so their ratios
    // stay as they were; samples already prepared in m_Gains are not touched.
    const double f = std::pow(10.0, dB * 0.2);
    for (auto& a : m_Record.m_Acquisitions) {
        for (auto* buffer : {&a->m_SummedOffsetSamples, &a->m_SummedSamples, &a->m_SummedAddedEPSamples}) {
            for (float& v : *buffer)
                v = static_cast<float>(v * f);
        }
        for (double* value : {&a->UnfilteredRawDataRmsNoise, &a->HighBandwidthFilteredRawDataRmsNoise,
                 &a->LowBandwidthFilteredRawDataRmsNoise, &a->SaturationLevelLinear, &a->ExpectedInjectionLinear,
                 &a->MaximumPowerBeforeOscillationLinear})
            *value *= f;
        // The trigger level is compared with scaled samples and so must follow them; the result is
        // cut to a whole number.
        if (a->m_AdcPatch)
            a->m_AdcPatch->AdcPipelinePatchTriggerLevel = static_cast<int>(f * a->m_AdcPatch->AdcPipelinePatchTriggerLevel);
    }
}

void CTraceGenerator::AddNormalizationExponent(double dB)
{
    // The same change as a power of two, leaving the samples alone: 5 dB adds log2(10) = 3.32 to
    // the exponent.
    const double added = std::log2(std::pow(10.0, dB * 0.2));
    for (auto& a : m_Record.m_Acquisitions)
        a->NormalizationExponent += added;
}

int CTraceGenerator::PrepareNoise(int gainMode, double start, double end, int& first, int& count)
{
    CAcquisitionRecord* a = FirstOfGain(gainMode);
    if (!a)
        return kMissingAcquisition;
    Gain& gain = m_Gains[static_cast<std::size_t>(Slot(gainMode))];
    gain.acquisition = a;
    // Replaces the samples held for this gain with the noise version, so a trace must be generated
    // again before it is assembled.
    PrepareSamples(*a, gain, false, true);
    if (a->m_TailingCorrection)
        SubtractTail(*a->m_TailingCorrection, gain.work);
    const int n = static_cast<int>(gain.work.size());
    const int iStart = ConnectorTimeToIndex(*a, start);
    const int iEnd = ConnectorTimeToIndex(*a, end);
    // Both ends must lie strictly inside the samples, index 0 excluded, which guarantees callers a
    // count of at least 1.
    if (!(0 < iStart && iStart < n && 0 < iEnd && iEnd < n && iStart < iEnd))
        return kInvalidNoiseWindow;
    first = iStart;
    count = iEnd - iStart;
    return 0;
}

int CTraceGenerator::ComputeRmsNoise(int gainMode, double start, double end, RmsNoiseResult& result)
{
    result = {};
    int first = 0, count = 0;
    if (const int r = PrepareNoise(gainMode, start, end, first, count))
        return r;
    const CAcquisitionRecord& a = *FirstOfGain(gainMode);
    const double K = a.GetGainFactor();
    // A copy, because the mean is subtracted from it below.
    std::vector<float> window(m_Gains[static_cast<std::size_t>(Slot(gainMode))].work.begin() + first,
        m_Gains[static_cast<std::size_t>(Slot(gainMode))].work.begin() + first + count);
    const double r = Rms(window);
    result.normalizedRmsNoise = 5.0 * std::log10(r);
    result.rawRmsNoise = 5.0 * std::log10(r / K);
    double mean = 0.0;
    for (float v : window)
        mean += v;
    mean /= count;
    for (float& v : window)
        v = static_cast<float>(v - mean);
    // Noise about its own mean: samples 3 and 5 have an RMS of 4.12, but 1 after their mean of 4
    // is removed.
    const double r0 = Rms(window);
    result.normalizedZeroCorrected = 5.0 * std::log10(r0);
    result.rawZeroCorrected = 5.0 * std::log10(r0 / K);
    result.rawZeroCorrectionOneAverage = mean / std::exp2(a.NormalizationExponent - a.BaseSumBits);
    return 0;
}

int CTraceGenerator::Compute98PercentNoise(int gainMode, double start, double end, double& normalized, double& raw)
{
    // The values left in place when the window or the gain is refused.
    normalized = raw = 1.0;
    int first = 0, count = 0;
    if (const int r = PrepareNoise(gainMode, start, end, first, count))
        return r;
    const auto& work = m_Gains[static_cast<std::size_t>(Slot(gainMode))].work;
    // Two percent may lie outside the level, 20 of 1000 samples.
    const double allowed = count * 0.02;
    auto exceeding = [&](double level) {
        int n = 0;
        for (int i = first; i < first + count; ++i) {
            const double v = work[static_cast<std::size_t>(i)];
            n += (v > level || v < -level) ? 1 : 0;
        }
        return n;
    };
    // Steps of 0.05 dB down and up, which set the resolution of the result.
    constexpr double kDown = 0.9772372245788574, kUp = 1.0232930183410645;
    double level = 100.0;
    if (exceeding(level) <= allowed) {
        while (level > 1e-30 && exceeding(level) <= allowed)
            level *= kDown;
        // The loop stops one step too low, so this goes back to the last level that still held
        // enough samples. The bound of 1e-30 ends the search for an all-zero window.
        level *= kUp;
    } else {
        while (level < 1e30 && exceeding(level) > allowed)
            level *= kUp;
    }
    const double K = FirstOfGain(gainMode)->GetGainFactor();
    normalized = 5.0 * std::log10(level);
    raw = 5.0 * std::log10(level / K);
    return 0;
}

} // namespace DuveSignalProcessing
