#include "platform/simulation/ReflectionShaper.h"

#include <algorithm>
#include <cmath>

namespace simulation {

ReflectionShaper::ReflectionShaper(const LinkLayout& layout, const Acquisition& a, const ReceiverFilter& filter)
    : m_acquisition(a)
    , m_filter(filter)
    , m_traceMetresPerSecond(layout.traceMetresPerSecond())
    , m_firstAttenuation(layout.firstAttenuation())
{
    m_peakLength = static_cast<std::size_t>(std::ceil((a.pulseWidth + 8.0 * a.riseTime) / a.samplingPeriod)) + 2;
    m_shape.resize(m_peakLength + static_cast<std::size_t>(std::min(filter.settlingSamples(), a.sampleCount)));
}

// The share of each sample's period that the pulse covers, as the receiver answers it.
void ReflectionShaper::shapeFrom(std::int64_t firstIndex, double start)
{
    m_firstIndex = firstIndex;
    const double period = m_acquisition.samplingPeriod;
    const double end = start + m_acquisition.pulseWidth;
    const double full = std::min(period, m_acquisition.pulseWidth);
    for (std::size_t j = 0; j < m_shape.size(); ++j) {
        const double t = m_acquisition.rangeStart + static_cast<double>(firstIndex + static_cast<std::int64_t>(j)) * period;
        m_shape[j] = std::max(0.0, std::min(end, t) - std::max(start, t - period)) / full;
    }
    m_filter.apply(m_shape);
}

double ReflectionShaper::baseAt(std::size_t j, std::span<const double> trace) const
{
    const auto i = m_firstIndex + static_cast<std::int64_t>(j);
    return i >= 0 && i < static_cast<std::int64_t>(trace.size()) ? trace[static_cast<std::size_t>(i)] : 0.0;
}

// The amplitude that puts the sample at peak where the analysis reads the pulse's ratio: the
// peak over the line, less the line's own fall from the event to the peak at the first section's
// attenuation.
double ReflectionShaper::amplitudeFor(const ReflectionPulse& pulse, std::size_t peak, std::span<const double> trace) const
{
    const double t = m_acquisition.rangeStart +
                     static_cast<double>(m_firstIndex + static_cast<std::int64_t>(peak)) * m_acquisition.samplingPeriod;
    const double distance = (t - pulse.time) * m_traceMetresPerSecond;
    const double target = pulse.linePowerAt(t) * (pulse.ratio + std::pow(10.0, -m_firstAttenuation * distance / 5.0));
    return std::max(0.0, (target - baseAt(peak, trace)) / m_shape[peak]);
}

// Where the trace will be highest on the pulse's top; the later sample on ties, as the analysis reads it.
std::size_t ReflectionShaper::highestSum(double amplitude, std::size_t peak, std::span<const double> trace) const
{
    std::size_t best = peak;
    double highest = baseAt(peak, trace) + amplitude * m_shape[peak];
    for (std::size_t j = 0; j < m_peakLength; ++j) {
        if (m_shape[j] < 0.5 * m_shape[peak])
            continue;
        const double value = baseAt(j, trace) + amplitude * m_shape[j];
        if (value > highest || (value == highest && j > best)) {
            highest = value;
            best = j;
        }
    }
    return best;
}

std::int64_t ReflectionShaper::add(const ReflectionPulse& pulse, std::span<double> trace)
{
    shapeFrom(static_cast<std::int64_t>(std::floor((pulse.time - m_acquisition.rangeStart) / m_acquisition.samplingPeriod)),
              pulse.time);
    auto peak = static_cast<std::size_t>(std::max_element(m_shape.begin(), m_shape.begin() + m_peakLength) - m_shape.begin());
    double amplitude = pulse.power / m_shape[peak];
    for (int pass = 0; pulse.hasLine() && pass < 4; ++pass) {
        amplitude = amplitudeFor(pulse, peak, trace);
        const auto next = highestSum(amplitude, peak, trace);
        if (next == peak)
            break;
        peak = next;
    }
    for (std::size_t j = 0; j < m_shape.size(); ++j) {
        const auto i = m_firstIndex + static_cast<std::int64_t>(j);
        if (i >= 0 && i < static_cast<std::int64_t>(trace.size()))
            trace[static_cast<std::size_t>(i)] += amplitude * m_shape[j];
    }
    return m_firstIndex + static_cast<std::int64_t>(peak);
}

} // namespace simulation
