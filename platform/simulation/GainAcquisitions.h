#pragma once
// The three acquisitions of one measurement that a newer-family module takes with its receiver in
// low, normal and high gain: the same noise-free signal summed at three scales, each with its own
// noise and clipped at the converter's full scale, and the offsets recorded with the laser off.

#include "platform/simulation/Acquisition.h"
#include "platform/simulation/GroundTruth.h"
#include "platform/simulation/Link.h"

#include <cstdint>
#include <vector>

namespace simulation {

struct GainPlan {
    // Normalisation exponents: a summed value times 2^exponent is the trace's linear power.
    int lowExponent = 16;
    int normalExponent = 12;
    int highExponent = 8;
    double fullScale = 60000.0;  // summed units at which the converter clips
    double noise = 1.0;          // summed units rms, the same in every gain
    int offsetSamples = 2048;
    std::uint64_t seed = 7;
};

struct GainAcquisition {
    int gainMode = 1; // 0 low, 1 normal, 2 high
    int normalizationExponent = 0;
    std::vector<float> summed;
    std::vector<float> offsets;
    double saturationLinear = 0.0; // summed units
    double noiseRms = 0.0;         // summed units
    double expectedInjectionLinear = 0.0; // summed units of the injection level
};

struct GainMeasurement {
    Acquisition acquisition;
    double metresPerSample = 0.0;
    std::vector<double> clean; // the trace's noise-free linear power
    std::vector<GainAcquisition> gains; // low, normal, high
    GroundTruth truth;
};

// Throws std::invalid_argument for a bad link, acquisition or plan.
GainMeasurement simulateGains(const Link& link, const Acquisition& acquisition, const GainPlan& plan);

} // namespace simulation
