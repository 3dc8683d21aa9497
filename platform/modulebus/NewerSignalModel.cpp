#include "platform/modulebus/NewerSignalModel.h"

#include "platform/simulation/OtdrRelations.h"
#include "platform/simulation/Simulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <stdexcept>

namespace modulebus {

namespace {

// The level on the simulator's trace axis that stands for the calibrated incident power.
constexpr double kInjectionLevel = 40.0;

double clampMagnitude(double value, double limit)
{
    return limit > 0.0 ? std::clamp(value, -limit, limit) : value;
}

std::uint32_t word(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(std::llround(value));
}

// The time phase of the phase the FPGA delivers h-th.
std::uint32_t timePhaseOf(std::uint32_t h, std::uint32_t phases, bool dcmOrder)
{
    if (!dcmOrder)
        return h;
    return h % 2 == 0 ? h / 2 : (phases + 1) / 2 + h / 2;
}

} // namespace

NewerSignalModel::NewerSignalModel(simulation::Link link, std::uint64_t seed) : m_link(std::move(link)), m_seed(seed) { }

double NewerSignalModel::converterCode(const NewerAcquisitionSetup& s, double power)
{
    double apdCurrent = 0.0;
    if (s.detectorConnected)
        apdCurrent = -clampMagnitude((s.responsivity * power + s.apdDarkCurrent) * s.apdGain, s.apdSaturationCurrent);
    const double tz = clampMagnitude(-(apdCurrent + s.idarkCurrent) * s.feedbackResistor, s.tzSaturation);
    const double vamp = s.amplifierOn ? clampMagnitude(s.vampGain * tz, s.vampSaturation) : 0.0;
    const double node = clampMagnitude((1.0 - s.summingGain) * s.ditherVolts + s.summingGain * vamp, s.summingSaturation);
    const double code = (node - s.adcC0) / s.adcC1;
    return std::clamp(code, 0.0, std::ldexp(1.0, s.adcBits) - 1.0);
}

const std::vector<double>& NewerSignalModel::light(const NewerAcquisitionSetup& s)
{
    const std::size_t count = std::size_t(s.ep) * s.phases;
    m_dark.assign(count, 0.0);
    if (!s.emitting || count == 0 || s.drive <= 0.0)
        return m_dark;
    simulation::Acquisition acquisition;
    acquisition.wavelength = s.wavelength;
    acquisition.pulseWidth = s.pulseWidth;
    acquisition.samplingPeriod = 1.0 / (s.samplingRate * s.phases);
    acquisition.sampleCount = static_cast<int>(count);
    acquisition.rangeStart = s.dEp / s.samplingRate - s.timeToConnector;
    acquisition.injectionLevel = kInjectionLevel;
    acquisition.rmsNoise = -std::numeric_limits<double>::infinity();
    acquisition.saturationLevel = 64.0;
    // The chain's calibrated bandwidth is the one the module reports with the trace, so the light
    // rises and falls at that pace.
    if (s.bandwidth > 0.0)
        acquisition.riseTime = 1.0 / (2.0 * std::numbers::pi * s.bandwidth);
    try {
        simulation::simulate(m_link, acquisition, m_trace);
    } catch (const std::invalid_argument&) {
        // A setting the simulator cannot take returns no light.
        return m_dark;
    }
    const double watts = s.incidentPower * s.drive / simulation::powerOfLevel(kInjectionLevel);
    for (std::size_t i = 0; i < count && i < m_trace.clean.size(); ++i)
        m_dark[i] = m_trace.clean[i] * watts;
    return m_dark;
}

std::vector<std::uint32_t> NewerSignalModel::acquire(const NewerAcquisitionSetup& s, std::uint64_t acquisitionNumber)
{
    const std::uint32_t phases = std::max<std::uint32_t>(s.phases, 1);
    const std::uint32_t added = std::max<std::uint32_t>(s.addedSamples, 1);
    const std::vector<double>& power = light(s);
    const double levelPerCode = std::ldexp(1.0, s.baseSumBits - s.adcBits);
    const double shots = double(s.averages) * added;
    const double noiseOfWord = levelPerCode * s.adcNoise * std::sqrt(shots);
    std::mt19937_64 random(m_seed * 0x9E3779B97F4A7C15ull + acquisitionNumber);
    std::normal_distribution<double> gauss;
    auto sum = [&](double level) { return word(s.averages * level + noiseOfWord * gauss(random)); };
    const double darkLevel = levelPerCode * converterCode(s, s.foreignPower);

    std::vector<std::uint32_t> words;
    words.reserve(std::size_t(phases) * ((s.epp + s.ep) / added));
    for (std::uint32_t h = 0; h < phases; ++h) {
        const std::uint32_t t = timePhaseOf(h, phases, s.dcmPhaseOrder);
        for (std::uint32_t i = 0; i < s.epp / added; ++i)
            words.push_back(sum(darkLevel * added));
        for (std::uint32_t i = 0; i < s.ep / added; ++i) {
            double level = 0.0;
            for (std::uint32_t j = 0; j < added; ++j) {
                const std::size_t sample = (std::size_t(i) * added + j) * phases + t;
                const double light = sample < power.size() ? power[sample] : 0.0;
                level += levelPerCode * converterCode(s, light + s.foreignPower);
            }
            words.push_back(sum(level));
        }
    }
    return words;
}

} // namespace modulebus
