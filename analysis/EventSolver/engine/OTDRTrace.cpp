/*
 * Holds the samples of one trace and answers questions about them by position: level, noise floor,
 * acquisition class and extremes. The acquisition parameters must be set first, since SetSamples
 * takes the sample count from them and ComputeScales derives the pulse length and sample
 * densities. The start indices of the normal and high gain parts then decide which noise,
 * correction and class apply to a sample.
 */
#include "analysis/EventSolver/engine/OTDRTrace.h"

#include "platform/physics/Units.h"
#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/LegacyUnits.h"

#include <algorithm>
#include <cmath>

namespace DuveLegacyAnalysis {

namespace {

constexpr double kNoiseFloorUsable = 0.001; // dB: below, a normal-gain noise floor counts as unset

struct BackscatterRow {
    float wavelength; // nm, compared exactly
    double backscatter;
};

constexpr BackscatterRow kBackscatter[] = {{1310.0f, -79.47}, {1490.0f, -81.9}, {1550.0f, -81.9}, {1625.0f, -82.64}};
constexpr double kDefaultBackscatter = -81.9;

bool InModels(int model, int first, int last) { return first <= model && model <= last; }

} // namespace

std::size_t COTDRTrace::Clamp(int i) const
{
    return static_cast<std::size_t>(std::clamp(i, 0, Last()));
}

void COTDRTrace::SetSamples(std::span<const std::uint16_t> stored)
{
    // The parameters fix the length, not the input: missing samples stay 0, surplus ones are
    // dropped, and without parameters the trace becomes empty.
    const std::size_t count = m_Parameters ? m_Parameters->NumberOfSamples : 0;
    m_RawSamples.assign(count, 0);
    std::copy_n(stored.begin(), std::min(count, stored.size()), m_RawSamples.begin());
    m_Samples.resize(count);
    std::transform(m_RawSamples.begin(), m_RawSamples.end(), m_Samples.begin(),
                   [](std::uint16_t raw) { return raw / kStoredPerDb; });
    // Anything kept in m_CodePowers was worked out for the former samples and must go with them.
    m_CodePowers.Clear();
}

double COTDRTrace::PowerAbove(int i, double reference) const
{
    return m_CodePowers.Above(Raw(i), Sample(i), reference);
}

void COTDRTrace::ComputeScales()
{
    if (!m_Parameters)
        return;
    // The group index and helix factor enter every length below, so a change to either needs a new
    // call.
    const double v = physics::metresPerSecond(m_GroupIndex, m_HelixFactor);
    const double T = m_Parameters->SamplingPeriod;
    m_PulseLength = v * m_Parameters->PulseWidth * 1e-9;
    m_SampleSpacing = v * T;
    using DuveSignalProcessing::TruncIndex;
    m_SamplesPerKm = TruncIndex(1000.0 / m_SampleSpacing + 0.5);
    m_PulseSamples = std::max(1, TruncIndex(m_PulseLength / m_SampleSpacing + 0.5));
    // A 5 ns period gives 10 samples, while a 200 ns period would round to 0 and is raised to 1,
    // so the density stays usable as a divisor.
    m_SamplesPer50ns = std::max(1, TruncIndex(5e-8 / T + 0.5));
    m_Backscatter = kDefaultBackscatter;
    // A wavelength slightly off a row, such as 1309.9, keeps the default -81.9 instead of -79.47.
    for (const BackscatterRow& row : kBackscatter)
        if (m_Parameters->Wavelength == row.wavelength)
            m_Backscatter = row.backscatter;
}

double COTDRTrace::PulseWidth() const { return m_Parameters ? m_Parameters->PulseWidth : 0.0; }
double COTDRTrace::Wavelength() const { return m_Parameters ? m_Parameters->Wavelength : 0.0; }
int COTDRTrace::PulseWidthNs() const { return DuveSignalProcessing::TruncIndex(PulseWidth() + 0.5); }
int COTDRTrace::WavelengthNm() const { return DuveSignalProcessing::TruncIndex(Wavelength() + 0.5); }

bool COTDRTrace::HasNormalGainSegment() const { return m_Parameters && m_Parameters->NormalGainStartIndex != 0; }
// A high-gain acquisition whose used part starts past the last sample adds no sample to the trace:
// its start must not lift the end threshold to the high gain's.
bool COTDRTrace::HasHighGainSegment() const
{
    return m_Parameters && m_Parameters->HighGainStartIndex != 0
        && m_Parameters->HighGainStartIndex < m_Parameters->NumberOfSamples;
}

double COTDRTrace::GetReflectanceCorrection(int i) const
{
    const AnalysisParameters& p = *m_Parameters;
    const double x = Sample(i);
    // The high gain part is tested first, and a sample at or above its saturation level falls
    // through to the two tests on the normal gain.
    if (x < p.HighGainSaturationLevel && i > p.HighGainStartIndex)
        return p.HighGainFresnelCorrection;
    if (x >= p.NormalGainSaturationLevel)
        return p.LowGainFresnelCorrection;
    return p.NormalGainFresnelCorrection;
}

double COTDRTrace::GetBackscatterLevel(double pulseWidth) const
{
    // Written as a negation so that NaN is caught along with zero and negative widths. A width of
    // 100 with -81.9 gives 20 - 81.9 = -61.9.
    if (!(pulseWidth > 0.0))
        return std::nan("");
    return 10.0 * std::log10(pulseWidth) + m_Backscatter;
}

int COTDRTrace::FindMaximum(int start, int end) const
{
    // An invalid range, or one of a single sample, gives 0, which is also a valid index, so
    // callers should check the range themselves.
    if (start < 0 || start >= end || end >= Count())
        return 0;
    int best = start;
    // The end is inclusive, and among equal samples the last one wins; FindMinimum does the same.
    for (int i = start + 1; i <= end; ++i)
        if (m_Samples[std::size_t(i)] >= m_Samples[std::size_t(best)])
            best = i;
    return best;
}

int COTDRTrace::FindMinimum(int start, int end) const
{
    if (start < 0 || start >= end || end >= Count())
        return 0;
    int best = start;
    for (int i = start + 1; i <= end; ++i)
        if (m_Samples[std::size_t(i)] <= m_Samples[std::size_t(best)])
            best = i;
    return best;
}

double COTDRTrace::GetNoiseFloor(int i) const
{
    const AnalysisParameters& p = *m_Parameters;
    if (HasHighGainSegment() && i >= p.HighGainStartIndex)
        return p.HighGainNoise;
    // With a normal gain part, samples before its start report a floor of 0; the low gain noise is
    // used as a fallback when there is no such part.
    if (HasNormalGainSegment())
        return i >= p.NormalGainStartIndex ? p.NormalGainNoise : 0.0;
    return p.NormalGainNoise >= kNoiseFloorUsable ? p.NormalGainNoise : p.LowGainNoise;
}

int COTDRTrace::GetAcquisitionClass(int i) const
{
    const AnalysisParameters& p = *m_Parameters;
    const int model = p.ModelNumber;
    const int P = PulseWidthNs();
    // The order of the tests matters: these models take class 51 at every sample, before any gain
    // part is looked at.
    if (InModels(model, 138, 143) || InModels(model, 31, 36))
        return 51;
    if (i < p.NormalGainStartIndex)
        return 51;
    const bool lowModels = InModels(model, 104, 106) || InModels(model, 109, 111);
    const bool family144 = InModels(model, 144, 149);
    // Models in lowModels skip this branch, so their high gain samples are classed by the rules at
    // the end. For most other models a 100 ns pulse gives 33 here and 50 in the normal gain part.
    if (HasHighGainSegment() && i > p.HighGainStartIndex && !lowModels) {
        if (P == 10 || P == 30)
            return 0;
        // This comes after the short pulses, so models 144 to 149 still get class 0 at 10 and 30
        // ns, and 50 at the other widths.
        if (family144)
            return 50;
        if (P == 100)
            return 33;
        return (P == 275 || P == 1000 || P == 2500) ? 17 : 0;
    }
    if (family144)
        return 51;
    if (P == 10 || P == 30 || P == 100)
        return 50;
    return (P == 275 || P == 1000 || P == 2500) ? 33 : 17;
}

} // namespace DuveLegacyAnalysis
