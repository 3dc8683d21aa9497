#include "analysis/EventSolver/engine/AdcGlitchRepair.h"

#include "analysis/EventSolver/engine/AcquisitionRecord.h"
#include "platform/physics/LowPassFilter.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

struct GlitchLimits {
    int length = 1;         // samples of one glitch
    double trigger = 0.0;   // summed units
    double relativeAmplitude = 0.0;
    double maximumDistortion = 0.0; // dB
    double filterBandwidth = 0.0;   // Hz
    int window = 1000;      // samples
    double noiseFloor = 0.0;
    double injection = 0.0;
};

GlitchLimits LimitsOf(const CAcquisitionRecord& a)
{
    const CAdcPatchRecord& patch = *a.m_AdcPatch;
    const double dt = a.GetSampleSpacing();
    GlitchLimits l;
    l.length = std::max(1, static_cast<int>(std::lround(patch.AdcPipelinePatchDurationToApply / dt)));
    l.trigger = std::exp2(a.NormalizationExponent - a.BaseSumBits) * patch.AdcPipelinePatchTriggerLevel;
    l.relativeAmplitude = patch.RelativeGlitchAmplitude * 4.0;
    l.maximumDistortion = patch.HighSnrMaximumTraceDistortion;
    l.filterBandwidth = patch.AdcPipelinePatchFilterBandwidth;
    l.window = std::max(1000, static_cast<int>(5.0 * a.NominalPulseWidth / dt));
    l.noiseFloor = a.LowBandwidthFilteredRawDataRmsNoise;
    l.injection = a.ExpectedInjectionLinear;
    return l;
}

// The smallest value of v filtered at the patch bandwidth, once the filter has settled.
double FilteredMinimum(std::vector<float> v, const GlitchLimits& l, double rate)
{
    std::vector<float> out(v.size());
    if (const auto c = SelectLowPassCoefficients(l.filterBandwidth, rate))
        ApplyIirFilter(*c, c->gain, v.data(), out.data(), static_cast<int>(v.size()));
    else
        out = v;
    const std::size_t settled = out.size() / 4;
    return *std::min_element(out.begin() + static_cast<std::ptrdiff_t>(settled), out.end());
}

// The level before a step: the samples before it kept between the noise floor and well above the
// injection, then, once a first minimum is known, between a quarter of it and the glitch size
// that a step of this top can cause.
double BaselineBefore(const std::vector<float>& s, int stepStart, double top, const GlitchLimits& l, double rate)
{
    const int from = std::max(0, stepStart - l.window);
    std::vector<float> v(s.begin() + from, s.begin() + stepStart);
    for (float& x : v)
        x = static_cast<float>(std::clamp<double>(x, l.noiseFloor, 3.16 * l.injection));
    const double first = FilteredMinimum(v, l, rate);
    const double upper = std::min(4.0 * first, first + l.relativeAmplitude * (top - first) + 3.0 * l.noiseFloor);
    for (float& x : v)
        x = static_cast<float>(std::clamp<double>(x, 0.25 * first, std::max(upper, 0.25 * first)));
    return FilteredMinimum(v, l, rate);
}

// The noise of the replaced stretch: offset samples at quarter-length steps outside the zone the
// laser's own light reaches.
class OffsetNoise {
public:
    explicit OffsetNoise(const CAcquisitionRecord& a)
        : m_Offsets(a.m_SummedOffsetSamples), m_ZoneStart(a.ExcludedOffsetZoneStart), m_ZoneEnd(a.ExcludedOffsetZoneEnd)
    {
    }
    float Next()
    {
        const int n = static_cast<int>(m_Offsets.size());
        for (int tries = 0; tries < n; ++tries) {
            ++m_Count;
            const int at = (m_Count * std::max(1, n / 4) + m_Count / 4) % n;
            const bool excluded = (m_ZoneStart != 0 || m_ZoneEnd != 0) && at >= m_ZoneStart && at <= m_ZoneEnd;
            if (!excluded)
                return m_Offsets[static_cast<std::size_t>(at)];
        }
        return 0.0f;
    }

private:
    const std::vector<float>& m_Offsets;
    int m_ZoneStart, m_ZoneEnd;
    int m_Count = 0;
};

} // namespace

void RepairAdcGlitches(const CAcquisitionRecord& a, std::vector<float>& s)
{
    if (!a.m_AdcPatch || !(a.HighBandwidthFilter > a.m_AdcPatch->AdcPipelinePatchFilterBandwidth - 1.0) ||
        !(a.GetSampleSpacing() > 0.0))
        return;
    const GlitchLimits l = LimitsOf(a);
    const double rate = 1.0 / a.GetSampleSpacing();
    const int n = static_cast<int>(s.size());
    OffsetNoise offsetNoise(a);
    for (int i = 0; i + l.length < n; ++i) {
        const double before = s[static_cast<std::size_t>(i)];
        const double after = s[static_cast<std::size_t>(i + l.length)];
        if (!(after > l.trigger && before > l.noiseFloor && after > before + l.trigger))
            continue;
        int top = i + l.length;
        while (top + 1 < n && s[static_cast<std::size_t>(top + 1)] > s[static_cast<std::size_t>(top)])
            ++top;
        const double topLevel = s[static_cast<std::size_t>(top)];
        const double middle = 0.5 * (topLevel + before);
        int stepStart = top;
        while (stepStart > 0 && !(s[static_cast<std::size_t>(stepStart - 1)] < middle &&
                                   s[static_cast<std::size_t>(stepStart - 1)] < s[static_cast<std::size_t>(stepStart)]))
            --stepStart;
        if (stepStart == 0)
            continue;
        const double baseline = BaselineBefore(s, stepStart, topLevel, l, rate);
        if (!(baseline > 0.0) || topLevel > 4.0 * baseline)
            continue; // a reflection, not a glitch
        const double r = l.noiseFloor > 0.0 ? baseline / l.noiseFloor : HUGE_VAL;
        const double noiseDistortion = r > 3.0 ? 5.0 * std::log10((r + 3.0) / (r - 3.0)) : HUGE_VAL;
        const double relativeLevel = 5.0 * std::log10(topLevel / baseline);
        if (relativeLevel < l.maximumDistortion || relativeLevel < noiseDistortion)
            continue;
        // The bump ends where the samples are back within 1 dB and the noise of the level before.
        const double back = 1.2589 * baseline + 3.0 * l.noiseFloor;
        int end = top;
        while (end < n && end - stepStart < l.window && s[static_cast<std::size_t>(end)] >= back)
            ++end;
        if (end >= n || end - stepStart >= l.window)
            continue; // a lasting step
        for (int k = stepStart; k < end; ++k)
            s[static_cast<std::size_t>(k)] = static_cast<float>(baseline + offsetNoise.Next());
        i = end - 1;
    }
}

} // namespace DuveSignalProcessing
