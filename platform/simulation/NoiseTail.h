#pragma once
// What a real receiver shows after the fibre end besides white noise: spikes a few samples wide
// and steps, stretches where the noise floor sits higher. A link has none unless it asks.

#include <cstdint>
#include <span>

namespace simulation {

struct NoiseTail {
    int spikes = 0;
    int steps = 0;
    double level = 12.0; // dB (5·log10) above the rms noise: a spike's top, ten times a step's floor
    std::uint64_t seed = 1;

    bool empty() const { return spikes == 0 && steps == 0; }
};

// Adds the tail to the linear trace from the sample `from` on; width is a spike's half width in
// samples, rms the linear noise it is measured against.
void addNoiseTail(const NoiseTail& tail, std::span<double> linear, std::size_t from, int width, double rms);

} // namespace simulation
