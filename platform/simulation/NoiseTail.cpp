/*
 * Adds a decaying recovery and seeded spikes and steps onto a linear power trace from a given
 * sample on, leaving earlier samples alone.
 */
#include "platform/simulation/NoiseTail.h"

#include "platform/simulation/NoiseSource.h"

#include <algorithm>
#include <cmath>

namespace simulation {

void addRecovery(std::span<double> linear, std::size_t from, double start, double perSample)
{
    double power = start;
    for (std::size_t i = from; i < linear.size() && power > 0.0; ++i) {
        linear[i] += power;
        // A start of 8 and a factor of 0.5 add 8, 4, 2, 1 and so on.
        power *= perSample;
    }
}

void addNoiseTail(const NoiseTail& tail, std::span<double> linear, std::size_t from, int width, double rms)
{
    if ((tail.spikes == 0 && tail.steps == 0) || from >= linear.size())
        return;
    NoiseSource source(tail.seed);
    const double span = static_cast<double>(linear.size() - from);
    const auto at = [&](double fraction) { return from + static_cast<std::size_t>(fraction * span); };
    // The level is in trace dB: 5 dB above the rms is ten times the rms.
    const double top = rms * std::pow(10.0, tail.level / 5.0);
    const int halfWidth = std::max(width, 1);
    for (int k = 0; k < tail.spikes; ++k) {
        const std::size_t peak = at(source.uniform());
        for (int d = -halfWidth; d <= halfWidth; ++d) {
            const auto i = static_cast<std::ptrdiff_t>(peak) + d;
            // Spikes are triangles clipped to the tail; a half width of 1 adds 0.5, 1 and 0.5 of
            // top.
            if (i >= static_cast<std::ptrdiff_t>(from) && i < static_cast<std::ptrdiff_t>(linear.size()))
                linear[static_cast<std::size_t>(i)] += top * (1.0 - std::abs(d) / (halfWidth + 1.0));
        }
    }
    for (int k = 0; k < tail.steps; ++k) {
        const std::size_t first = at(source.uniform());
        // A half width of 4 gives 40 to 399 samples, cut at the trace's end.
        const std::size_t last = std::min(linear.size(), first + static_cast<std::size_t>(halfWidth * (10 + 90 * source.uniform())));
        for (std::size_t i = first; i < last; ++i)
            linear[i] += top / 10.0;
    }
}

} // namespace simulation
