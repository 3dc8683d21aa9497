#include "files/TraceTranscoder/SampleLevels.h"

#include "model/TraceStore/SampleScale.h"
#include "platform/physics/LevelCodePowers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace transcoder {
namespace {

// A receiver that clipped writes the same value several samples in a row, a little below any
// overshoot spike at the top of the trace, or values that ripple a few hundredths of a dB under
// its limit at the top of the trace.
constexpr double kClippedRipple = trace_store::kClippedTopRipple;
constexpr double kClippedBelowTop = 3.0; // dB
// Nothing in a trace without a clipped run reached the receiver's limit: it lies above the top.
constexpr double kAboveTop = 0.5;        // dB
constexpr double kNoiseAgreement = 3.0;  // dB
// A stretch whose mean stands this many times its spread above zero is signal, not noise.
constexpr double kSignalAboveSpread = 3.0;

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

    // The linear signal of a sample, whose mean square the noise level is: the trace keeps
    // 5·log10 of it. Worked out once per code: half a trace of samples holds few distinct ones,
    // and a power per sample cost more than the rest of the load.
    double linear(std::uint16_t raw) const { return m_powers.Above(raw, dB(raw), 0.0); }

    // The noise of one stretch. A stretch of noise gives its RMS level; a stretch that still
    // stands clear of its own spread is signal (a trace whose range ends inside the fibre has no
    // noise to show), and the spread about its line is what noise it holds.
    struct Stretch {
        double count = 0.0;      // samples other than the weakest value
        double meanSquare = 0.0;
        double spreadSquare = 0.0;
        bool signal = false;
        double level() const { return 2.5 * std::log10(signal ? spreadSquare : meanSquare); }
    };

    // Samples at the weakest value are the writer's "no signal" (some writers fill whole
    // stretches with it); they are no noise.
    Stretch stretchAt(size_t start, size_t width) const
    {
        Stretch stretch;
        double sumX = 0.0;
        double sumY = 0.0;
        // Each sample's signal is worked out once for both passes.
        std::vector<double> signal(width);
        for (size_t i = start; i < start + width; ++i) {
            if (m_raw[i] == m_lowest)
                continue;
            const double y = linear(m_raw[i]);
            signal[i - start] = y;
            stretch.count += 1.0;
            sumX += static_cast<double>(i);
            sumY += y;
            stretch.meanSquare += y * y;
        }
        if (stretch.count == 0.0)
            return stretch;
        stretch.meanSquare /= stretch.count;
        const double meanX = sumX / stretch.count;
        const double meanY = sumY / stretch.count;
        double varianceX = 0.0;
        double covariance = 0.0;
        double variance = 0.0;
        for (size_t i = start; i < start + width; ++i) {
            if (m_raw[i] == m_lowest)
                continue;
            const double x = static_cast<double>(i) - meanX;
            const double y = signal[i - start] - meanY;
            varianceX += x * x;
            covariance += x * y;
            variance += y * y;
        }
        const double explained = varianceX > 0.0 ? covariance * covariance / varianceX : 0.0;
        stretch.spreadSquare = std::max(variance - explained, 0.0) / stretch.count;
        stretch.signal = stretch.spreadSquare > 0.0 &&
            meanY * meanY > kSignalAboveSpread * kSignalAboveSpread * stretch.spreadSquare;
        return stretch;
    }

    // A stretch needs a quarter of its samples left to count on its own. Stretches of noise are
    // the noise where there are any; the spread of the signal tells it only where there are none.
    // A stretch as loud as the signal around it is no noise: a reflection's spread hides the
    // signal under it.
    double quietestStretch() const
    {
        const size_t n = m_raw.size();
        const size_t width = std::min(n, std::max<size_t>(64, 4 * m_pulse));
        const size_t first = std::min(n / 2, n - width);
        double quietestNoise = INFINITY;
        double quietestSpread = INFINITY;
        double weakestSignal = INFINITY;
        double sum = 0.0;
        double count = 0.0;
        for (size_t start = first; start + width <= n; start += width) {
            const Stretch stretch = stretchAt(start, width);
            sum += stretch.meanSquare * stretch.count;
            count += stretch.count;
            if (4.0 * stretch.count < static_cast<double>(width))
                continue;
            if (!stretch.signal) {
                quietestNoise = std::min(quietestNoise, stretch.level());
                continue;
            }
            quietestSpread = std::min(quietestSpread, stretch.level());
            weakestSignal = std::min(weakestSignal, 2.5 * std::log10(stretch.meanSquare));
        }
        if (quietestNoise < weakestSignal)
            return quietestNoise;
        if (std::isfinite(quietestSpread))
            return quietestSpread;
        return count > 0.0 ? 2.5 * std::log10(sum / count) : dB(m_lowest);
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

    // The samples from i on within the ripple of each other when they rise and fall more than once
    // (a fibre's fall, even a shallow one, never turns); else those of sample i's value.
    std::span<const std::uint16_t> clippedRunAt(size_t i) const
    {
        const double ripple = kClippedRipple * m_unitsPerDb;
        std::uint16_t low = m_raw[i];
        std::uint16_t high = m_raw[i];
        int turns = 0;
        int direction = 0;
        size_t j = i + 1;
        for (; j < m_raw.size(); ++j) {
            low = std::min(low, m_raw[j]);
            high = std::max(high, m_raw[j]);
            if (high - low > ripple)
                break;
            const int step = (m_raw[j] > m_raw[j - 1]) - (m_raw[j] < m_raw[j - 1]);
            if (step != 0 && direction != 0 && step != direction)
                ++turns;
            if (step != 0)
                direction = step;
        }
        if (turns < 2) {
            j = i + 1;
            while (j < m_raw.size() && m_raw[j] == m_raw[i])
                ++j;
        }
        return m_raw.subspan(i, j - i);
    }

    // Where the receiver clipped, when the samples show it; else just above the strongest sample.
    // A flat top alone shows nothing: a rectangular pulse's reflection is flat over its pulse by
    // its own shape, clipped or not, and a filtered one after a rounded rise.
    double clippedLevel() const
    {
        if (const auto held = topHeldPastPulse())
            return dB(*held);
        if (const auto stop = levelWherePeaksStop())
            return dB(*stop);
        return dB(m_top) + kAboveTop;
    }

    // The highest flat run at the top that lasts longer than the pulse, as no pulse's own top
    // does (a rectangular one's lasts the pulse, a filtered one's less): the receiver held it at
    // its limit.
    std::optional<std::uint16_t> topHeldPastPulse() const
    {
        const double reach = kClippedBelowTop * m_unitsPerDb;
        const double ripple = kClippedRipple * m_unitsPerDb;
        std::optional<std::uint16_t> clipped;
        for (size_t i = 0; i < m_raw.size();) {
            const auto run = clippedRunAt(i);
            const auto [low, high] = std::ranges::minmax(run);
            const bool atTop = high >= m_top - (low == high ? reach : ripple);
            if (atTop && run.size() > m_pulse && (!clipped || high > *clipped))
                clipped = high;
            i += run.size();
        }
        return clipped;
    }

    // Several peaks whose tops stand within the ripple of the trace's top: unclipped reflections
    // of different events do not end at one level, a receiver's limit stops them all there. The
    // limit is the lowest of those tops, so that each peak cut there reads at it.
    std::optional<std::uint16_t> levelWherePeaksStop() const
    {
        const double reach = kClippedBelowTop * m_unitsPerDb;
        const double ripple = kClippedRipple * m_unitsPerDb;
        int peaks = 0;
        std::uint16_t lowest = m_top;
        for (size_t i = 0; i < m_raw.size();) {
            if (m_raw[i] < m_top - reach) {
                ++i;
                continue;
            }
            std::uint16_t highest = m_raw[i];
            for (; i < m_raw.size() && m_raw[i] >= m_top - reach; ++i)
                highest = std::max(highest, m_raw[i]);
            if (highest >= m_top - ripple) {
                ++peaks;
                lowest = std::min(lowest, highest);
            }
        }
        return peaks >= 2 ? std::optional<std::uint16_t>(lowest) : std::nullopt;
    }

    std::span<const std::uint16_t> m_raw;
    double m_unitsPerDb;
    size_t m_pulse;
    std::uint16_t m_lowest;
    std::uint16_t m_top;
    mutable DuveSignalProcessing::CLevelCodePowers m_powers;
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
