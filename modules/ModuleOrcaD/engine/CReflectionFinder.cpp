/*
 * Walks once along the trace and the samples summed after it, keeping a backscatter baseline that
 * reflections rise above and the noise finally swallows. Analyze fills the event list and a
 * provisional end, then pushes that end out to where echoes between pairs of reflections could
 * still be seen. FindFiberEnd scores the same events, so it needs Analyze first. Analyze appends
 * to the list and is meant to run once per object. Positions are times counted from the output
 * connector, and the trace is held by reference.
 */
#include "modules/ModuleOrcaD/engine/CReflectionFinder.h"

#include "platform/physics/DuveDefaults.h"
#include "platform/physics/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace module_orcad {

namespace {

constexpr LONG kHighGain = 2;
constexpr LONG kNormalGain = 1;
constexpr LONG kLowGain = 0;

const CAcquisitionData* FirstOf(const CTraceData& trace, LONG first, LONG second, LONG third)
{
    for (LONG mode : {first, second, third}) {
        if (const CAcquisitionData* record = trace.FindAcquisitionData(mode))
            return record;
    }
    return nullptr;
}

double DbOf(const CAcquisitionData& record, double linear)
{
    // Five times the logarithm, not ten, because the light crosses the fibre twice and the loss is
    // stated one way.
    return 5.0 * std::log10(GetSampleScale(record) * linear);
}

} // namespace

// With a single gain record on the trace, m_high and m_low point to the same one; with none both
// are null and the public results are 0 or false.
CReflectionFinder::CReflectionFinder(const CTraceData& trace, double wavelength, double pulseWidth, LONG fiberCode)
    : m_trace(trace), m_wavelength(wavelength), m_pulseWidth(pulseWidth), m_fiberCode(fiberCode),
      m_high(FirstOf(trace, kHighGain, kNormalGain, kLowGain)), m_low(FirstOf(trace, kLowGain, kNormalGain, kHighGain))
{
}

void CReflectionFinder::Analyze()
{
    if (!m_high)
        return;
    FindReflections();
    ExtendEndForEchoes();
}

double CReflectionFinder::SamplePeriod() const
{
    return m_high->NumberOfAddedSamplesDecimation * m_high->BaseClockPeriod / m_high->NumberOfPhases;
}

double CReflectionFinder::PositionOf(LONG index) const
{
    return m_high ? index * SamplePeriod() : 0.0;
}

double CReflectionFinder::GetEndPositionFromLaser() const
{
    return m_high ? PositionOf(m_endIndex) + m_high->TimeFromLaserToOutputConnector : 0.0;
}

// A sample summed after the trace's end, as a level in 1/1024 dB; none or not positive is 0.
double CReflectionFinder::AfterEndLevel(const CAcquisitionData& record, size_t index) const
{
    const auto& samples = record.SummedAddedEPForRepRateAnalysisSamples;
    if (index >= samples.size() || samples[index] <= 0.0f)
        return 0.0;
    return 5120.0 * std::log10(samples[index] * GetSampleScale(record));
}

void CReflectionFinder::FindReflections()
{
    const CAcquisitionData& high = *m_high;
    const double period = SamplePeriod();
    const double start = DbOf(high, high.ExpectedInjectionLinear) + m_trace.FiberCInjectionLevelCorrection;
    // Event 0 stands for the module's own reflection. Its index is negative because index 0 is the
    // output connector, and it lets echoes off the module be computed like those between other
    // reflections.
    m_events.push_back({start, high.InternalModuleReflection, 0.0, -static_cast<LONG>(high.TimeToOutputConnector / period)});

    const double beta = 10.0 * std::log10(m_pulseWidth * 1e9) + DuveSignalProcessing::GetNormalizedRbs(m_wavelength, m_fiberCode);
    double baseline = start * 1024.0;
    const double injection = baseline;
    const double noiseFiltered = DbOf(high, high.LowBandwidthFilteredRawDataRmsNoise) * 1024.0;
    const double noiseUnfiltered = DbOf(high, high.UnfilteredRawDataRmsNoise) * 1024.0;
    const auto pulse = static_cast<LONG>((high.NominalPulseWidth + high.PulseRiseTime + high.PulseFallTime) / period);
    const double saturation = DbOf(high, high.SaturationLevelLinear) * 1024.0;
    const auto& samples = m_trace.Samples;
    const LONG n = static_cast<LONG>(samples.size());
    const LONG total = n + static_cast<LONG>(high.SummedAddedEPForRepRateAnalysisSamples.size());
    m_lastReflectionIndex = 0;

    const auto noiseAt = [&](LONG i) { return i < n ? noiseFiltered : noiseUnfiltered; };
    const auto valueAt = [&](LONG i) { return i < n ? double(samples[i]) : AfterEndLevel(high, size_t(i - n)); };
    // Beyond the trace a saturated high-gain value gives way to the low-gain one.
    const auto unsaturatedAt = [&](LONG i) {
        double v = valueAt(i);
        if (i < n || v <= saturation || !m_low)
            return v;
        const double low = AfterEndLevel(*m_low, size_t(i - n));
        return low > 0.0 ? std::max(v, low) : v;
    };

    LONG i = 0;
    // Skips the rising start of the trace: the walk begins at the first sample that falls below
    // its predecessor or already stands out as a reflection.
    while (i < n && !(samples[i] > baseline && samples[i] > noiseFiltered + 5120) && !(i > 0 && samples[i] < samples[i - 1]))
        ++i;
    for (; i < total; ++i) {
        double v = valueAt(i);
        double noise = noiseAt(i);
        // A reflection has to rise 1.5 dB above the baseline and 5 dB above the noise, in units of
        // 1/1024 dB.
        if (v > baseline + 1536 && v > noise + 5120) {
            double peak = v;
            LONG peakIndex = i;
            LONG j = i + 1;
            for (; j < total; ++j) {
                v = unsaturatedAt(j);
                noise = noiseAt(j);
                if (v > peak) {
                    peak = v;
                    peakIndex = j;
                }
                if (v < baseline)
                    break;
                // Once a pulse length past the peak, the baseline creeps towards the signal so
                // that a tail staying above the old baseline still ends the event. With a pulse of
                // 9 samples, baseline 10000 and value 11000 give 10100.
                if (j > peakIndex + pulse && v < injection + 1024 && v > noise)
                    baseline = (v + pulse * baseline) / (pulse + 1);
            }
            // Dividing by 512 instead of 1024 doubles the one-way decibels: a peak 5120 above the
            // baseline adds 10 dB, so with a beta of -60 the reflectance is -50 dB.
            const double reflectance = std::max((peak - baseline) / 512.0, 0.0) + beta;
            m_events.push_back({baseline / 1024.0, reflectance, peak / 1024.0, peakIndex});
            m_lastReflectionIndex = peakIndex;
            // Light from a later reflection disproves an end found before it, so the search starts
            // again; m_firstEndIndex keeps the first one.
            m_endIndex = 0;
            i = std::min(j, total - 1);
        } else if (v < baseline && i > pulse) {
            // The baseline follows the signal downwards only and stops at the noise.
            baseline = v <= noise ? noise : v;
        }
        if (m_endIndex == 0 && v < noiseFiltered && v < noiseUnfiltered && i > pulse) {
            m_endIndex = i;
            m_endFound = true;
            if (m_firstEndIndex == 0)
                m_firstEndIndex = i;
        }
    }
    // True when no end was found after the last reflection; the end is then placed 2 µs behind it.
    if (m_endIndex < m_events.back().Index)
        m_endIndex = m_events.back().Index + static_cast<LONG>(2e-6 / period);
}

void CReflectionFinder::ExtendEndForEchoes()
{
    const CAcquisitionData& high = *m_high;
    double floor = DbOf(high, high.LowBandwidthFilteredRawDataRmsNoise);
    const double summed = double(high.NumberOfAverages) * high.NumberOfAddedSamplesDecimation;
    // Estimates the noise after 131000 sums, as averaging lowers it with the square root of the
    // count: 13100 sums lower the floor by 2.5 dB.
    if (summed > 0.0 && summed < 131000.0)
        floor -= 2.5 * std::log10(131000.0 / summed);

    for (size_t i = 1; i < m_events.size(); ++i) {
        const CReflectionEvent& far = m_events[i];
        for (size_t j = 0; j < i; ++j) {
            const CReflectionEvent& near = m_events[j];
            const double drop = std::max(near.Level - far.Level, 0.0);
            double echo = far.Peak;
            LONG position = far.Index;
            for (int k = 1; k <= 5; ++k) {
                // Each extra round trip costs both reflectances, halved to the one-way scale, and
                // the loss between the two. A far peak of 20 dB with reflectances of -14 and -16
                // and a drop of 1 gives 4 dB, then -12, which stops the loop. With events at 1000
                // and 3000 the first echo lies at 5000.
                echo += far.Reflectance * 0.5 + near.Reflectance * 0.5 - drop;
                if (echo < floor || echo < 0.0)
                    break;
                position += far.Index - near.Index;
                m_endIndex = std::max(m_endIndex, position);
            }
        }
    }
    if (!m_endFound) {
        // The signal never reached the noise, so the end is put at least 200 µs past the summed
        // samples.
        const auto least = static_cast<LONG>(0.0002 / SamplePeriod() + double(high.SummedSamples.size()));
        m_endIndex = std::max(m_endIndex, least);
    }
}

bool CReflectionFinder::IsNotEcho(size_t k) const
{
    const CReflectionEvent& candidate = m_events[k];
    double strongest = 0.0;
    for (size_t i = 1; i < k; ++i) {
        for (size_t j = 0; j < i; ++j) {
            const CReflectionEvent& near = m_events[j];
            const CReflectionEvent& far = m_events[i];
            if (std::abs(candidate.Index - (2 * far.Index - near.Index)) >= 4)
                continue;
            const double echo = far.Peak + near.Reflectance * 0.5 + far.Reflectance * 0.5 - std::max(near.Level - far.Level, 0.0);
            strongest = std::max(strongest, echo);
        }
    }
    // Without a matching pair the strongest echo stays 0, so the candidate's peak still has to
    // exceed 5 dB.
    return strongest + 5.0 < candidate.Peak;
}

double CReflectionFinder::LossAfter(size_t k) const
{
    const auto& samples = m_trace.Samples;
    LONG last = static_cast<LONG>(samples.size()) - 1;
    if (k + 1 < m_events.size())
        last = std::min(last, m_events[k + 1].Index);
    const LONG a = m_events[k].Index;
    if (a < 0 || a >= last)
        return 0.0;
    // Averages the middle half of the stretch, away from the reflection's tail and the next rise:
    // over 400 samples, offsets 100 to 299.
    const LONG q1 = (last - a) / 4;
    const LONG q3 = (last - a) * 3 / 4;
    if (q3 <= q1)
        return 0.0;
    double sum = 0.0;
    for (LONG x = a + q1; x < a + q3; ++x)
        sum += samples[x];
    const double mean = sum / (q3 - q1);
    LONG x = a;
    while (x < last && samples[x] >= mean)
        ++x;
    const double ior = DuveSignalProcessing::GetDefaultIor(m_high->NominalWavelength, m_fiberCode);
    const double lossPerSample = DuveSignalProcessing::GetDefaultFiberAttenuation(m_wavelength, m_fiberCode) * SamplePeriod()
        * physics::metresPerSecond(ior, 0.0);
    return m_events[k].Level - mean / 1024.0 - lossPerSample * (x - a);
}

bool CReflectionFinder::FindFiberEnd(double& position, double& loss) const
{
    if (!m_high || m_events.size() < 2)
        return false;
    int best = 0;
    size_t end = 0;
    for (size_t k = 1; k < m_events.size(); ++k) {
        // One point each for not being an echo, for a reflectance of -20 dB or more and for over 5
        // dB of loss behind it. Two points are needed, and a tie goes to the later event: scores
        // 2, 3, 2 pick the second, 2, 2 the last.
        const int score = (IsNotEcho(k) ? 1 : 0) + (m_events[k].Reflectance >= -20.0 ? 1 : 0) + (LossAfter(k) > 5.0 ? 1 : 0);
        if (score > 1 && score >= best) {
            best = score;
            end = k;
        }
    }
    if (end == 0)
        return false;
    position = SamplePeriod() * m_events[end].Index;
    loss = m_events.front().Level - m_events[end].Level;
    return true;
}

} // namespace module_orcad
