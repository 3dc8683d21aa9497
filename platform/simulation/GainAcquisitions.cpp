/*
 * Turns one noise-free simulation of a link into three records of the same signal at different
 * receiver gains. The clean trace is computed once, then scaled, given noise and clipped
 * separately for each gain. One random generator runs through all three, so the order of the calls
 * decides which noise each gain receives, and the same plan seed repeats it.
 */
#include "platform/simulation/GainAcquisitions.h"

#include "platform/simulation/Simulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace simulation {

namespace {

GainAcquisition acquireGain(int mode, int exponent, const std::vector<double>& clean, double injection,
    const GainPlan& plan, std::mt19937_64& random)
{
    std::normal_distribution<double> noise(0.0, plan.noise);
    GainAcquisition gain;
    gain.gainMode = mode;
    gain.normalizationExponent = exponent;
    gain.saturationLinear = plan.fullScale;
    gain.noiseRms = plan.noise;
    // Inverse of the normalisation: at exponent 12 the linear power is divided by 4096. An
    // injection level of 40 dB is 1e8 linear, which gives about 1526 summed units at exponent 16,
    // 24414 at 12 and 390625 at 8. The expected level is not clipped, so it may lie above full
    // scale.
    const double scale = std::exp2(-exponent);
    gain.expectedInjectionLinear = injection * scale;
    gain.summed.resize(clean.size());
    // Noise goes in before the clip, so no sample exceeds full scale.
    for (std::size_t i = 0; i < clean.size(); ++i)
        gain.summed[i] = static_cast<float>(std::min(clean[i] * scale + noise(random), plan.fullScale));
    gain.offsets.resize(static_cast<std::size_t>(plan.offsetSamples));
    for (auto& v : gain.offsets)
        v = static_cast<float>(noise(random));
    return gain;
}

} // namespace

GainMeasurement simulateGains(const Link& link, const Acquisition& acquisition, const GainPlan& plan)
{
    // The comparisons are negated so that NaN is refused too.
    if (!(plan.fullScale > 0.0) || !(plan.noise >= 0.0) || plan.offsetSamples < 1)
        throw std::invalid_argument("a gain plan needs a positive full scale, a noise and offset samples");
    // The trace's own noise is switched off because acquireGain adds the plan's, and saturation is
    // raised to the highest level acquisitionFault accepts. Only this copy changes; the
    // measurement keeps the caller's settings.
    Acquisition quiet = acquisition;
    quiet.rmsNoise = -std::numeric_limits<double>::infinity();
    quiet.saturationLevel = 64.0;
    SimulatedTrace trace = simulate(link, quiet);
    GainMeasurement measurement;
    measurement.acquisition = acquisition;
    measurement.metresPerSample = trace.metresPerSample;
    measurement.clean = trace.clean;
    measurement.truth = trace.truth;
    std::mt19937_64 random(plan.seed);
    // Levels are 5·log10 of linear power, hence the division by 5.
    const double injection = std::pow(10.0, acquisition.injectionLevel / 5.0);
    measurement.gains.push_back(acquireGain(0, plan.lowExponent, trace.clean, injection, plan, random));
    measurement.gains.push_back(acquireGain(1, plan.normalExponent, trace.clean, injection, plan, random));
    measurement.gains.push_back(acquireGain(2, plan.highExponent, trace.clean, injection, plan, random));
    return measurement;
}

} // namespace simulation
