/*
 * The words of a cycle are made in two stages: light gives the noiseless power at the interleaved
 * points, and acquire turns it into noisy, clipped sums in memory order. The simulator runs again
 * only when a setting held in the trace key changes; gain, noise and dark level are applied
 * afterwards and never force a new run. The random generator is seeded anew in each call of
 * acquire, so the same seed, cycle number and setup give the same words. The reference light
 * returns is to a member that the next call may overwrite.
 */
#include "platform/modulebus/SignalSynthesizer.h"

#include "platform/simulation/Simulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace modulebus {

namespace {

std::uint32_t word(double value)
{
    // The negated test also sends NaN to 0, which a plain value <= 0.0 would let through to the
    // conversion.
    if (!(value > 0.0))
        return 0;
    if (value >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(std::lround(value));
}

} // namespace

SignalSynthesizer::SignalSynthesizer(simulation::Link link, std::array<std::uint16_t, 4> wavelengths, std::uint64_t seed)
    : m_link(std::move(link)), m_wavelengths(wavelengths), m_seed(seed)
{
}

const std::vector<double>& SignalSynthesizer::light(const CycleSetup& setup)
{
    const int phases = 1 << setup.interleave;
    const std::uint32_t count = setup.points * phases;
    if (setup.slot < 0 || setup.slot >= 4 || m_wavelengths[setup.slot] == 0 || count == 0) {
        m_dark.assign(count, 0.0);
        return m_dark;
    }
    const TraceKey key{setup.slot, setup.pulseWidth, setup.injection, setup.startDelay, phases, setup.points,
        setup.delayWords, setup.fresnelCorrection};
    if (key == m_key && m_trace.clean.size() == count)
        return m_trace.clean;
    simulation::Acquisition acquisition;
    acquisition.wavelength = m_wavelengths[setup.slot] * 1e-9;
    acquisition.pulseWidth = setup.pulseWidth * 1e-9;
    acquisition.samplingPeriod = kSamplePeriod / phases;
    acquisition.sampleCount = static_cast<int>(count);
    acquisition.rangeStart = (setup.delayWords - setup.startDelay) * kSamplePeriod;
    acquisition.injectionLevel = std::clamp(setup.injection, 0.0, 64.0);
    acquisition.rmsNoise = -std::numeric_limits<double>::infinity();
    acquisition.saturationLevel = 64.0;
    acquisition.fresnelCorrection = setup.fresnelCorrection;
    try {
        simulation::simulate(m_link, acquisition, m_trace);
    } catch (const std::invalid_argument&) {
        // A setting the simulator cannot take (a pulse beyond its limits) returns no light.
        m_dark.assign(count, 0.0);
        // With the default key, whose slot is -1, no later setup can match whatever m_trace holds
        // now.
        m_key = {};
        return m_dark;
    }
    m_key = key;
    return m_trace.clean;
}

std::vector<std::uint32_t> SignalSynthesizer::acquire(const CycleSetup& setup, std::uint64_t cycleNumber)
{
    const std::uint32_t phases = 1u << setup.interleave;
    const double shots = std::ldexp(1.0, setup.averaging);
    // Independent noise grows with the square root of the shots: 1024 shots raise the mean 1024
    // times but the noise only 32 times.
    const double noiseOfSum = setup.noise * std::sqrt(shots);
    const std::vector<double>& power = light(setup);
    std::mt19937_64 random(m_seed * 0x9E3779B97F4A7C15ull + cycleNumber);
    std::normal_distribution<double> gauss;
    auto sum = [&](double light) {
        const double mean = setup.darkLevel + std::min(light, setup.saturation);
        return word(shots * mean + (noiseOfSum > 0.0 ? noiseOfSum * gauss(random) : 0.0));
    };

    const std::uint64_t total = std::uint64_t(phases) * (setup.noiseWords + setup.points);
    std::vector<std::uint32_t> memory;
    memory.reserve(std::min<std::uint64_t>(total, kAcquisitionMemoryWords));
    for (std::uint32_t phase = 0; phase < phases && memory.size() < kAcquisitionMemoryWords; ++phase) {
        for (std::uint32_t i = 0; i < setup.noiseWords && memory.size() < kAcquisitionMemoryWords; ++i)
            memory.push_back(sum(setup.foreignCounts));
        // Each phase takes its own share of the interleaved points: with 4 phases, phase 1 reads
        // points 1, 5, 9 and so on.
        for (std::uint32_t j = 0; j < setup.points && memory.size() < kAcquisitionMemoryWords; ++j)
            memory.push_back(sum(power[j * phases + phase] * setup.countsPerPower + setup.foreignCounts));
    }
    return memory;
}

} // namespace modulebus
