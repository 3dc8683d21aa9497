#include "files/TraceTranscoder/SampleLevels.h"

#include <algorithm>
#include <cmath>

namespace transcoder {
namespace {

// A receiver that clipped writes the same value several samples in a row, a little below any
// overshoot spike at the top of the trace.
constexpr size_t kClippedRun = 4;
constexpr double kClippedBelowTop = 3.0; // dB
// Nothing in a trace without a clipped run reached the receiver's limit: it lies above the top.
constexpr double kAboveTop = 0.5;        // dB
constexpr double kNoiseAgreement = 3.0;  // dB

class TraceSamples {
public:
    TraceSamples(std::span<const std::uint16_t> raw, double unitsPerDb, int pulseSamples)
        : m_raw(raw), m_unitsPerDb(unitsPerDb), m_pulse(static_cast<size_t>(std::max(pulseSamples, 1))),
          m_lowest(*std::min_element(raw.begin(), raw.end())), m_top(*std::max_element(raw.begin(), raw.end()))
    {
    }

    SampleLevels measure() const
    {
        SampleLevels levels;
        levels.lowest = dB(m_lowest);
        levels.noise = quietestStretch();
        levels.launch = std::max(std::min(backscatterAtStart(), dB(m_top)), levels.noise);
        levels.saturation = clippedLevel();
        return levels;
    }

private:
    double dB(double raw) const { return raw / m_unitsPerDb; }

    // Power of a sample, in the units whose mean square the noise level is: the trace keeps
    // 5·log10 of the linear signal.
    double squared(std::uint16_t raw) const { return std::pow(10.0, 0.4 * dB(raw)); }

    // Samples at the weakest value are the writer's "no signal" (some writers fill whole
    // stretches with it); they are no noise. A stretch needs a quarter of its samples left.
    double quietestStretch() const
    {
        const size_t n = m_raw.size();
        const size_t width = std::min(n, std::max<size_t>(64, 4 * m_pulse));
        const size_t first = std::min(n / 2, n - width);
        double quietest = INFINITY;
        double sum = 0.0;
        size_t count = 0;
        for (size_t start = first; start + width <= n; start += width) {
            double windowSum = 0.0;
            size_t windowCount = 0;
            for (size_t i = start; i < start + width; ++i) {
                if (m_raw[i] == m_lowest)
                    continue;
                windowSum += squared(m_raw[i]);
                ++windowCount;
            }
            sum += windowSum;
            count += windowCount;
            if (4 * windowCount >= width)
                quietest = std::min(quietest, 2.5 * std::log10(windowSum / static_cast<double>(windowCount)));
        }
        if (std::isfinite(quietest))
            return quietest;
        return count > 0 ? 2.5 * std::log10(sum / static_cast<double>(count)) : dB(m_lowest);
    }

    // The launch peak is the strongest sample near the start; the backscatter after its dead
    // zone, fitted over a few pulses, is carried back to the first sample.
    double backscatterAtStart() const
    {
        const size_t n = m_raw.size();
        const size_t head = std::min(n, std::max<size_t>(64, 8 * m_pulse));
        const auto peak = static_cast<size_t>(std::max_element(m_raw.begin(), m_raw.begin() + head) - m_raw.begin());
        const size_t start = peak + m_pulse + std::max<size_t>(m_pulse / 2, 2);
        const size_t end = std::min(n, start + std::max<size_t>(32, 4 * m_pulse));
        if (start + 2 > end)
            return dB(m_raw[peak]);
        double sumX = 0.0;
        double sumY = 0.0;
        for (size_t i = start; i < end; ++i) {
            sumX += static_cast<double>(i);
            sumY += dB(m_raw[i]);
        }
        const double count = static_cast<double>(end - start);
        const double meanX = sumX / count;
        const double meanY = sumY / count;
        double covariance = 0.0;
        double variance = 0.0;
        for (size_t i = start; i < end; ++i) {
            covariance += (static_cast<double>(i) - meanX) * (dB(m_raw[i]) - meanY);
            variance += (static_cast<double>(i) - meanX) * (static_cast<double>(i) - meanX);
        }
        return meanY - covariance / variance * meanX;
    }

    double clippedLevel() const
    {
        const double reach = kClippedBelowTop * m_unitsPerDb;
        std::optional<std::uint16_t> clipped;
        for (size_t i = 0; i < m_raw.size();) {
            size_t j = i;
            while (j < m_raw.size() && m_raw[j] == m_raw[i])
                ++j;
            if (j - i >= kClippedRun && m_raw[i] >= m_top - reach && (!clipped || m_raw[i] > *clipped))
                clipped = m_raw[i];
            i = j;
        }
        return clipped ? dB(*clipped) : dB(m_top) + kAboveTop;
    }

    std::span<const std::uint16_t> m_raw;
    double m_unitsPerDb;
    size_t m_pulse;
    std::uint16_t m_lowest;
    std::uint16_t m_top;
};

} // namespace

std::optional<SampleLevels> MeasureSampleLevels(std::span<const std::uint16_t> raw, double unitsPerDb,
    int pulseSamples)
{
    if (raw.empty() || !(unitsPerDb > 0.0))
        return std::nullopt;
    return TraceSamples(raw, unitsPerDb, pulseSamples).measure();
}

double ChooseNoiseLevel(std::optional<double> fileNoise, const SampleLevels& levels)
{
    if (fileNoise && *fileNoise >= levels.lowest && *fileNoise <= levels.noise + kNoiseAgreement)
        return *fileNoise;
    return levels.noise;
}

} // namespace transcoder
