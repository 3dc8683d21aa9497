// The high gain's tailing correction, the noise of one gain over a window of a stored trace, and
// where a trace meets its noise floor.

#include "platform/physics/Units.h"
#include "modules/ModuleOrcaD/tracegen/CTraceGenerator.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/RecordPositions.h"
#include "modules/ModuleOrcaD/tracegen/CTailFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace module_orcad {

namespace {

// With all three values zero the tail line would still evaluate to 10^0 = 1, so callers test here
// first; otherwise SubtractTail would take 1 off every sample of an uncorrected record.
bool AnyTail(double slope, double ordinate, double offset)
{
    return slope != 0.0 || ordinate != 0.0 || offset != 0.0;
}

// The tail line less the constant part the offsets already removed.
void SubtractTail(std::vector<float>& samples, size_t count, double slope, double ordinate, double offset)
{
    const float constant = offset > 0.0 ? static_cast<float>(std::pow(10.0, 0.2 * offset)) : 0.0f;
    count = std::min(count, samples.size());
    for (size_t i = 0; i < count; ++i) {
        const auto tail = static_cast<float>(std::pow(10.0, 0.2 * (static_cast<double>(i) * slope + ordinate)));
        samples[i] -= tail - constant;
    }
}

struct FittedLine {
    double level = 0.0; // at the first code
    double slope = 0.0; // per code
};

// Least-squares line through codes first to last, both included, in one pass without multiplying
// by the index: T sums the running sums, which gives the index-weighted sum as n * S - T. Codes
// 10, 12, 14 with unit 1 give S = 36, T = 10 + 22 + 36 = 68, V = 2, slope (72 - 68) / 2 = 2 and
// level 12 - 2 = 10.
FittedLine FitLine(LONG first, LONG last, const std::vector<USHORT>& codes, double unit)
{
    const LONG n = last - first + 1;
    // A single code has no slope, and V below would be zero.
    if (n < 2)
        return {unit * codes[static_cast<size_t>(first)], 0.0};
    double S = 0.0, T = 0.0;
    for (LONG k = first; k <= last; ++k) {
        S += codes[static_cast<size_t>(k)];
        T += S;
    }
    const double h = (n - 1) / 2.0;
    const double V = h * (2.0 * h + 1.0) * (h + 1.0) / 3.0;
    const double slope = unit * ((n + 1) * S / 2.0 - T) / V;
    return {unit * S / n - (n - 1) * slope / 2.0, slope};
}

} // namespace

// Works in place on m_HighSamples, so a second call without refilling that buffer would subtract
// the tail twice. The fit has to see the samples before the subtraction.
void CTraceGenerator::ComputeTailingCorrection(CTraceData& traceData)
{
    CAcquisitionData* h = traceData.FindAcquisitionData(kHighGain);
    if (!h || m_HighSamples.empty())
        return;
    const CAcquisitionTailingCorrection stored = h->TailingCorrection ? *h->TailingCorrection.get() : CAcquisitionTailingCorrection{};
    m_TailSlope = stored.SlopeCorrection;
    m_TailOrdinate = stored.OrdinateCorrection;
    m_TailOffset = stored.OffsetCorrection;
    const double noise = NoiseLevelDb(*h);
    // A noise within 1 dB of the one behind the stored fit would give no better fit.
    if (noise < m_LastTailNoiseLevel - 1.0) {
        CTailFit fit(m_TypicalAttenuation, m_HighSamples, *h);
        fit.LocateTailRegion();
        // Samples in one repetition period less the offset samples: a period of 10000 samples with
        // 500 offsets gives index 9500, where the line is extrapolated to see what is left of the
        // tail by then.
        const double next = h->RepetitionPeriod / SampleSpacing(*h) - static_cast<double>(h->SummedOffsetSamples.size());
        m_TailSlope = m_TailOrdinate = m_TailOffset = 0.0;
        if (fit.Fit(0.0)) {
            m_TailSlope = fit.Slope();
            m_TailOrdinate = fit.Ordinate();
        }
        const double atNextPulse = next * m_TailSlope + m_TailOrdinate;
        // A line still above 0 dB there means part of the tail is also in the offsets, so the fit
        // is repeated with that level as its constant. If the second fit fails or is flat, the
        // first line stays with offset 0.
        if (atNextPulse > 0.0 && fit.Fit(atNextPulse) && fit.Slope() != 0.0) {
            m_TailOffset = atNextPulse;
            m_TailSlope = fit.Slope();
            m_TailOrdinate = fit.Ordinate();
        }
        // The noise level is remembered only for a usable fit, so after a failed one the next call
        // tries again.
        if (AnyTail(m_TailSlope, m_TailOrdinate, m_TailOffset))
            m_LastTailNoiseLevel = noise;
    }
    if (AnyTail(m_TailSlope, m_TailOrdinate, m_TailOffset))
        SubtractTail(m_HighSamples, h->SummedSamples.size(), m_TailSlope, m_TailOrdinate, m_TailOffset);
    // Stored on the record so that PrepareNoiseWindow can later subtract the same tail, and so
    // that a call that skips the fit can reuse it.
    CAcquisitionTailingCorrection& kept = GetTailingCorrection(*h);
    kept.SlopeCorrection = m_TailSlope;
    kept.OrdinateCorrection = m_TailOrdinate;
    kept.OffsetCorrection = m_TailOffset;
}

// Refilters the record into the generator's own buffers for that gain, so whatever an earlier step
// left there is overwritten, even when the window is then rejected.
void CTraceGenerator::PrepareNoiseWindow(
    CTraceData& traceData, LONG gainMode, double start, double end, CAcquisitionData*& record, LONG& first, LONG& last)
{
    record = traceData.FindAcquisitionData(gainMode);
    if (!record)
        ThrowError(engine_error::kAcquisitionDataNotFound, gainMode, LONG(-1), LONG(-1));
    std::vector<float>& samples = Samples(gainMode);
    FilterRecord(*record, samples, &Offsets(gainMode), false, true);
    if (const CAcquisitionTailingCorrection* t = record->TailingCorrection.get();
        t && AnyTail(t->SlopeCorrection, t->OrdinateCorrection, t->OffsetCorrection))
        SubtractTail(samples, samples.size(), t->SlopeCorrection, t->OrdinateCorrection, t->OffsetCorrection);
    first = PositionToIndex(*record, start);
    last = PositionToIndex(*record, end);
    const auto count = static_cast<LONG>(samples.size());
    // Callers read from first up to but not including last, so a window that passes holds at least
    // one sample and stays inside the buffer.
    if (first < 1 || first >= count || last < 1 || last >= count || last <= first)
        ThrowError(E_INVALIDARG);
}

FilteredRmsNoise CTraceGenerator::ComputeFilteredRmsNoise(CTraceData& traceData, LONG gainMode, double start, double end)
{
    CAcquisitionData* record = nullptr;
    LONG first = 0, last = 0;
    PrepareNoiseWindow(traceData, gainMode, start, end, record, first, last);
    // A copy, because the mean is subtracted further down and the gain's buffer must keep its
    // level.
    std::vector<float> window(Samples(gainMode).begin() + first, Samples(gainMode).begin() + last);
    const auto n = static_cast<LONG>(window.size());
    const double scale = GetSampleScale(*record);
    FilteredRmsNoise result;
    const double rms = RmsOf(n, window.data());
    // Levels are 5 * log10 of the linear value, so an rms of 100 is 10 dB. Dividing by the scale
    // first gives the raw level.
    result.NormalizedRmsNoise = 5.0 * std::log10(rms);
    result.RawRmsNoise = 5.0 * std::log10(rms / scale);
    const double mean = MeanOf(n, window.data());
    SubtractFrom(n, window.data(), mean);
    const double centred = RmsOf(n, window.data());
    result.NormalizedRMSNoiseZeroCorrectedDbDuve = 5.0 * std::log10(centred);
    result.RawRMSNoiseZeroCorrectedDbDuve = 5.0 * std::log10(centred / scale);
    // Undoes the power-of-two normalisation: with an exponent difference of 3, a mean of 16
    // becomes 2.
    result.RawZeroCorrectionOneAverage = mean / std::pow(2.0, record->NormalizationExponent - record->BaseSumBits);
    return result;
}

Filtered98PercentNoise CTraceGenerator::ComputeFiltered98PercentNoise(
    CTraceData& traceData, LONG gainMode, double start, double end)
{
    CAcquisitionData* record = nullptr;
    LONG first = 0, last = 0;
    PrepareNoiseWindow(traceData, gainMode, start, end, record, first, last);
    const double v = NoiseAt98Percent(last - first, Samples(gainMode).data() + first);
    return {5.0 * std::log10(v), 5.0 * std::log10(v / GetSampleScale(*record))};
}

// Slides a fitted window along the stored trace in half-window steps and stops at the first one
// that continues the previous level and falls no faster than the expected attenuation allows. If
// none qualifies, the result holds the injection level with found false; unusable input gives
// level 0.
NoiseCrossing CTraceGenerator::EstimateNoiseCrossing(
    const CTraceData& traceData, double windowTime, double groupIndex, double attenuationPerMetre) const
{
    if (traceData.AcquisitionDataCount() == 0 || !(traceData.SamplingPeriod > 0.0) || !(groupIndex > 0.0))
        return {};
    const CAcquisitionData* r = &traceData.AcquisitionData(0);
    for (size_t i = 1; i < traceData.AcquisitionDataCount(); ++i) {
        const CAcquisitionData& c = traceData.AcquisitionData(i);
        if (c.UsedPortionEnd > c.UsedPortionStart && c.UsedPortionStart < r->UsedPortionStart)
            r = &c;
    }
    // At least 2 samples, because the loop advances by N / 2 and would never move on with a step
    // of 0.
    const LONG N = std::max<LONG>(2, static_cast<LONG>(std::trunc(std::max(windowTime, 2.5e-7) / traceData.SamplingPeriod)));
    const double inj = GetLevelDbB(*r), noise = NoiseLevelDb(*r);
    NoiseCrossing result{inj, false};
    double tolerance = 2.0;
    // The tolerance shrinks as the signal rises above the noise: 5 dB gives a ratio of 10 and 5 *
    // log10(13 / 7) = 1.34 dB, 10 dB gives 0.13 dB. At a ratio of 3 the formula has no finite
    // value, so 2 dB stands in from there down.
    if (const double snr = std::pow(10.0, 0.2 * (inj - noise)); snr > 3.0)
        tolerance = 5.0 * std::log10((snr + 3.0) / (snr - 3.0));
    const double metresPerSample = traceData.SamplingPeriod * physics::metresPerSecond(groupIndex, 0.0);
    const double loss = N * metresPerSample * attenuationPerMetre;
    const std::vector<USHORT>& codes = traceData.Samples;
    const auto count = static_cast<LONG>(codes.size());
    if (N / 2 + N >= count)
        return result;
    // Start, middle and end levels of the window's fitted line.
    const auto levels = [&](LONG first, LONG last) {
        const FittedLine line = FitLine(first, last, codes, 1.0 / 1024.0);
        const double span = last - first;
        return std::array<double, 3>{line.level, line.level + line.slope * span / 2.0, line.level + line.slope * span};
    };
    // Used as rings: each step reads only the previous window's slot, so ten entries serve a trace
    // of any length.
    std::array<double, 10> M{}, E{};
    const auto zero = levels(N / 2, N / 2 + N);
    M[0] = std::max(zero[1], noise);
    E[0] = zero[2];
    const LONG origin = OriginPositionToIndex(*r, r->NominalPulseWidth);
    for (LONG w = 1;; ++w) {
        const LONG first = origin + w * (N / 2);
        if (first < 0 || first + N >= count)
            break;
        const auto [b, m, e] = levels(first, first + N);
        const size_t slot = static_cast<size_t>(w % 10), previous = static_cast<size_t>((w - 1) % 10);
        E[slot] = e;
        // A window that rises above the reference, as over a peak, does not become the new
        // reference; the old middle level is carried on, while its end level is still recorded for
        // the next comparison.
        if (m > M[previous] + tolerance) {
            M[slot] = M[previous];
            continue;
        }
        M[slot] = m;
        if (e <= E[previous] + tolerance && m - M[previous] - loss <= tolerance && b <= m + loss / 2.0 + 0.1 + tolerance) {
            result.found = true;
            // The middle level plus the expected loss from sample 0 to the window, held between
            // the window's middle and start levels: middle 18.0, start 18.3 and a loss of 0.2 give
            // 18.2.
            result.level = std::max(std::min(b, first * metresPerSample * attenuationPerMetre + m), m);
            return result;
        }
    }
    return result;
}

} // namespace module_orcad
