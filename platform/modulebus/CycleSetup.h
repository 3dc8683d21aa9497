#pragma once
// What one acquisition cycle measures, fixed when the cycle starts. Counts are per shot.

#include <cstdint>

namespace modulebus {

struct CycleSetup {
    int interleave = 0;              // k: 2^k phases
    int averaging = 0;               // m: 2^m shots summed per phase
    std::uint32_t noiseWords = 0;    // per phase, stored ahead of the trace words
    std::uint32_t points = 0;        // trace words per phase
    std::uint32_t delayWords = 0;    // window between the noise and the trace, not stored
    int slot = -1;                   // wavelength slot of the emitting laser; -1: none emits
    double pulseWidth = 0.0;         // ns
    double injection = 0.0;          // dB at the connector for this pulse and wavelength
    double startDelay = 0.0;         // 20 MHz samples from the pulse to the connector
    double countsPerPower = 0.0;     // counts of one shot per unit of linear power on the trace axis
    double foreignCounts = 0.0;      // light that is not the module's own
    double darkLevel = 0.0;
    double saturation = 0.0;         // the receiver clips the light above the dark level here
    double noise = 0.0;              // rms
    double fresnelCorrection = 0.0;  // dB, of the gain kind measuring: the receiver's reflections read that much weaker
};

} // namespace modulebus
