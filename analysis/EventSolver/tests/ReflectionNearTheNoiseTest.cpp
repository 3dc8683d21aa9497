// A -35 dB connector where the fibre stands only 11-16 dB over the noise, at the shortest pulses,
// analysed through EventAnalysis by the signal-processing engine. Its peak stands some 20 dB over
// the backscatter, yet the lowest sample before it lies anywhere in the effective pulse's tens of
// samples of noisy fibre: the connector was placed 1-2.8 m early, outside its pulse, and so read
// as missing (the fibre end with it). The traces come from the link simulator at several
// samplings and, by a second route, are written here sample by sample: fibre, rectangular peaks
// and uniform noise.

#include "SolverTestSupport.h"

#include "platform/simulation/FibreDefaults.h"
#include "platform/simulation/OtdrRelations.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>

namespace event_solver_test {
namespace {

constexpr double kConnectorReflectance = -35.0;        // dB
constexpr double kConnectorLoss = 0.5;                 // dB
constexpr double kEndReflectance = -14.0;              // dB
constexpr double kRmsNoise = 8.0;                      // dB
constexpr double kNearNoiseReflectanceTolerance = 0.5; // dB
constexpr double kNearNoiseLossTolerance = 0.05;       // dB

struct NearNoiseCase {
    double pulseWidth;     // s
    double samplingPeriod; // s
    double injection;      // dB: the fibre stands about injection - 8.5 dB over the noise at the connector
    std::uint64_t seed;
    bool handBuilt = false;
};

void PrintTo(const NearNoiseCase& c, std::ostream* os)
{
    *os << c.pulseWidth * 1e9 << " ns at " << c.samplingPeriod * 1e9 << " ns a sample, injection " << c.injection
        << " dB, seed " << c.seed << (c.handBuilt ? ", written by hand" : ", simulated");
}

const NearNoiseCase kNearNoiseCases[] = {
    {3e-9, 0.5e-9, 20.0, 1},
    {3e-9, 0.5e-9, 24.0, 2},
    {3e-9, 1e-9, 20.0, 1},
    {3e-9, 1e-9, 22.0, 2},
    {3e-9, 2.5e-9, 20.0, 1},
    {10e-9, 2.5e-9, 20.0, 1},
    {10e-9, 2.5e-9, 24.0, 1},
    {10e-9, 5e-9, 20.0, 2},
    {3e-9, 1e-9, 20.0, 3, true},
    {3e-9, 0.5e-9, 22.0, 4, true},
    {10e-9, 2.5e-9, 20.0, 5, true},
    // Far above the noise, where the lowest sample is the one before the rise.
    {3e-9, 1e-9, 40.0, 3, true},
    {100e-9, 10e-9, 40.0, 3, true},
};

constexpr int kNearNoiseSamples = 32000;

// What the trace holds, by sample index.
struct NearNoiseTruth {
    double connector = 0.0;
    double end = 0.0;
    double placement = 0.0; // samples
};

// The launch connector, 60 % of the range to the connector, 20 % more to the open end.
TraceRecipe SimulatedNearNoise(const NearNoiseCase& c, NearNoiseTruth& truth)
{
    using simulation::LinkElement;
    const double range = kNearNoiseSamples
        * simulation::metresPerSample(c.samplingPeriod, simulation::singleModeDefaults(1550e-9).groupIndex, 0.0);
    simulation::Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(0.6 * range),
        LinkElement::connector(kConnectorLoss, kConnectorReflectance), LinkElement::section(0.2 * range),
        LinkElement::end(kEndReflectance)};
    simulation::Acquisition acquisition;
    acquisition.pulseWidth = c.pulseWidth;
    acquisition.samplingPeriod = c.samplingPeriod;
    acquisition.sampleCount = kNearNoiseSamples;
    acquisition.injectionLevel = c.injection;
    acquisition.rmsNoise = kRmsNoise;
    acquisition.seed = c.seed;
    const auto simulated = simulation::simulate(link, acquisition);
    for (const auto& t : simulated.truth.events) {
        if (t.kind == simulation::EventKind::Reflection && t.index > 0.0) {
            EXPECT_FALSE(t.saturated);
            EXPECT_DOUBLE_EQ(t.reflectance, kConnectorReflectance);
            truth.connector = t.index;
        }
        if (t.kind == simulation::EventKind::End)
            truth.end = t.index;
    }
    return simulatedRecipe(simulated, link);
}

// The fibre falling at its attenuation, a connector's step and rectangular peak a pulse long
// raised by the ratio its reflectance gives, the same for the end, then nothing; on all of it a
// linear noise uniform over ±sqrt(3) times the rms noise.
TraceRecipe HandBuiltNearNoise(const NearNoiseCase& c, NearNoiseTruth& truth)
{
    const auto fibre = simulation::singleModeDefaults(1550e-9);
    const double metres = simulation::metresPerSample(c.samplingPeriod, fibre.groupIndex, 0.0);
    const double perSample = fibre.attenuation * metres / 1000.0;
    const int connector = 3 * kNearNoiseSamples / 5;
    const int end = 4 * kNearNoiseSamples / 5;
    const int width = static_cast<int>(std::lround(c.pulseWidth / c.samplingPeriod));
    auto ratio = [&](double reflectance) {
        return simulation::reflectionPeakRatio(reflectance, fibre.backscatter, c.pulseWidth, fibre.groupIndex,
            fibre.attenuation / 1000.0);
    };
    const double noise = std::pow(10.0, kRmsNoise / 5.0);
    std::mt19937 random(static_cast<std::mt19937::result_type>(c.seed));
    std::vector<std::uint16_t> samples;
    for (int i = 0; i < kNearNoiseSamples; ++i) {
        // The light a reflection returns is a share of what reaches it, before its own loss.
        const double incident = std::pow(10.0, (c.injection - perSample * i) / 5.0);
        const double backscatter = incident * (i >= connector ? std::pow(10.0, -kConnectorLoss / 5.0) : 1.0);
        double power = i < end ? backscatter : 0.0;
        if (i >= connector && i < connector + width)
            power += incident * ratio(kConnectorReflectance);
        if (i >= end && i < end + width)
            power += std::pow(10.0, (c.injection - perSample * end - kConnectorLoss) / 5.0) * ratio(kEndReflectance);
        const double uniform = (random() + 0.5) / 4294967296.0;
        power += noise * std::sqrt(3.0) * (2.0 * uniform - 1.0);
        const double level = simulation::levelOfPower(std::max(power, noise / 100.0));
        samples.push_back(static_cast<std::uint16_t>(std::lround(std::max(level, 0.0) * 1024.0)));
    }
    truth.connector = connector;
    truth.end = end;
    return handBuiltRecipe(std::move(samples),
        {c.pulseWidth, c.samplingPeriod, c.injection, kRmsNoise, fibre.groupIndex, fibre.backscatter,
            fibre.attenuation});
}

class ReflectionNearTheNoise : public ::testing::TestWithParam<NearNoiseCase> {
protected:
    void SetUp() override
    {
        const NearNoiseCase& c = GetParam();
        auto recipe = c.handBuilt ? HandBuiltNearNoise(c, m_Truth) : SimulatedNearNoise(c, m_Truth);
        m_Truth.placement = c.pulseWidth / c.samplingPeriod + 2.0;
        auto trace = makeTrace(recipe);
        m_Found = analysedReadings(trace.get());
    }

    const EventReading* Near(double index) const
    {
        for (const auto& f : m_Found)
            if (std::fabs(f.cursorA - index) <= m_Truth.placement)
                return &f;
        return nullptr;
    }

    std::string Describe() const
    {
        std::ostringstream text;
        text << "\n  connector at " << m_Truth.connector << ", end at " << m_Truth.end << describe(m_Found);
        return text.str();
    }

    NearNoiseTruth m_Truth;
    std::vector<EventReading> m_Found;
};

TEST_P(ReflectionNearTheNoise, IsTheLinksConnectorAtItsPlace)
{
    const EventReading* connector = Near(m_Truth.connector);
    ASSERT_NE(connector, nullptr) << Describe();
    EXPECT_EQ(connector->type, Reflection) << Describe();
    EXPECT_FALSE(connector->status & Saturated) << Describe();
    EXPECT_NEAR(connector->reflectance, kConnectorReflectance, kNearNoiseReflectanceTolerance) << Describe();
    EXPECT_NEAR(connector->loss, kConnectorLoss, kNearNoiseLossTolerance) << Describe();
}

TEST_P(ReflectionNearTheNoise, LeavesNoEventTheLinkHasNot)
{
    for (const auto& f : m_Found) {
        if (f.status & LaunchLevel)
            continue;
        const bool connector = std::fabs(f.cursorA - m_Truth.connector) <= m_Truth.placement;
        const bool end = std::fabs(f.cursorA - m_Truth.end) <= m_Truth.placement;
        EXPECT_TRUE(connector || end) << "event at " << f.cursorA << Describe();
        if (end) {
            EXPECT_TRUE(f.status & EndOfFiber) << Describe();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReflectionNearTheNoise, ::testing::ValuesIn(kNearNoiseCases),
    [](const ::testing::TestParamInfo<NearNoiseCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
} // namespace event_solver_test
