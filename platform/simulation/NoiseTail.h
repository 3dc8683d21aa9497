#pragma once
// What a real receiver shows after the fibre end besides white noise: spikes a few samples wide
// and steps, stretches where the noise floor sits higher, and the slow recovery of a receiver
// that the end's reflection drove into its limit. A link has none unless it asks.

#include <cstdint>
#include <span>

namespace simulation {

struct NoiseTail {
    int spikes = 0;
    int steps = 0;
    double level = 12.0; // dB (5·log10) above the rms noise: a spike's top, ten times a step's floor
    std::uint64_t seed = 1;
    // µs: time constant of the receiver's recovery after a clipped end reflection, falling by
    // 2.17 dB (5·log10 e) per time constant; 0: none. A reflection that leaves the receiver
    // below its limit leaves nothing to recover from.
    double recovery = 0.0;
    double onset = 0.0; // dB (5·log10) below the receiver's limit where the recovery starts

    bool empty() const { return spikes == 0 && steps == 0 && recovery == 0.0; }
};

// Adds the tail to the linear trace from the sample `from` on; width is a spike's half width in
// samples, rms the linear noise it is measured against.
void addNoiseTail(const NoiseTail& tail, std::span<double> linear, std::size_t from, int width, double rms);

// Adds the receiver's recovery to the linear trace from the sample `from` on: the power `start`
// there, decaying by the factor `perSample` from sample to sample.
void addRecovery(std::span<double> linear, std::size_t from, double start, double perSample);

} // namespace simulation
