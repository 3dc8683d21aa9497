#pragma once

#include "platform/simulation/Acquisition.h"
#include "platform/simulation/GroundTruth.h"

#include <cstdint>
#include <vector>

namespace simulation {

struct SimulatedTrace {
    Acquisition acquisition;
    double metresPerSample = 0.0;
    std::vector<double> clean;            // linear power before noise and clipping
    std::vector<double> linear;           // received linear power: noise added, clipped at saturation
    std::vector<std::uint16_t> samples;   // 1/1024 dB of 5·log10(linear), 0 at and below a power of 1
    GroundTruth truth;
};

} // namespace simulation
