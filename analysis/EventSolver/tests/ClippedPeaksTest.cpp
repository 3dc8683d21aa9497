// Reflections that drive the receiver into its limit, analysed through EventAnalysis by the
// signal-processing engine and the legacy engine: each stays a reflection whatever its clipped
// peak reads, marked saturated, its reflectance a lower bound of the link's, its loss the link's.
// The traces come from the link simulator and, by a second route, are built here sample by
// sample from the fibre's relations, with a peak cut flat at the limit's code.

#include "SolverTestSupport.h"

#include "platform/simulation/FibreDefaults.h"
#include "platform/simulation/OtdrRelations.h"

#include <cmath>

namespace event_solver_test {
namespace {

constexpr double kLossTolerance = 0.05;       // dB
constexpr double kReflectanceTolerance = 0.5; // dB
constexpr int kSignalProcessingModel = 200;
constexpr int kLegacyEngineModel = 142;

using Found = EventReading;

// What the trace holds where the link clips: the connector and the fibre end.
struct Expected {
    double connectorIndex = 0.0;
    double connectorLoss = 0.0;
    double connectorReflectance = 0.0;
    double endIndex = -1.0; // none in the trace
    double endReflectance = 0.0;
    double placement = 0.0; // samples
};

struct ClippedCase {
    const char* name;
    double pulseWidth;     // s
    double samplingPeriod; // s
    int sampleCount;
    double reflectanceThreshold; // dB: the instrument's -40 turns weaker reflections into splices
    bool handBuilt = false;
    bool legacyEngineTakes = true; // the legacy engine refuses the shortest pulses
    // m: written by hand, a clipped fibre end this far before the last sample, which lies in the
    // receiver's recovery from it; 0 for a trace without an end.
    double pastTheEnd = 0.0;
};

const ClippedCase kCases[] = {
    {"connector at 100 ns, 1 m a sample", 100e-9, 10e-9, 32000, -40.0},
    {"connector at 100 ns, all thresholds low", 100e-9, 10e-9, 32000, -72.0},
    {"narrow peaks at 30 ns, 2 m a sample", 30e-9, 19.6e-9, 16000, -40.0},
    {"narrow peaks at 30 ns, 0.26 m a sample", 30e-9, 2.55e-9, 32000, -40.0},
    {"narrow peaks at 3 ns, 0.1 m a sample", 3e-9, 0.98e-9, 20000, -40.0, false, false},
    {"narrow peaks at 3 ns, 0.1 m a sample, the range 100 m past the end", 3e-9, 0.9795e-9, 16000, -40.0, false, false},
    {"a flat-topped peak built by hand at 20 ns a sample", 100e-9, 20e-9, 8000, -40.0, true},
    {"a flat-topped peak built by hand at 5 ns a sample", 50e-9, 5e-9, 16000, -40.0, true},
    {"a three-sample peak built by hand at 1 ns a sample", 3e-9, 0.98e-9, 20000, -40.0, true, false},
    // The range ends inside the receiver's recovery from the clipped end, its last sample still
    // some 30 dB over the noise: the end is seen, a clipped reflection whose tail falls at some
    // 70 dB/km below the fibre's level before it. Ending 100 m or 250 m past the end, the end was
    // read; between them the end read as a saturated reflection with a loss and the fibre as
    // going on past the trace. Written by hand, with a longer run at the limit, the end read as a
    // saturated reflection with a 5-8 dB gain, the fibre's end put on the tail's fall 20 m on.
    {"narrow peaks at 3 ns, 0.1 m a sample, the range 130 m past the end", 3e-9, 0.9795e-9, 16300, -40.0, false, false},
    {"narrow peaks at 3 ns, 0.1 m a sample, the range 160 m past the end", 3e-9, 0.9795e-9, 16600, -40.0, false, false},
    {"narrow peaks at 3 ns, 0.1 m a sample, the range 200 m past the end", 3e-9, 0.9795e-9, 17000, -40.0, false, false},
    {"narrow peaks at 3 ns, 0.05 m a sample, the range 160 m past the end", 3e-9, 0.4898e-9, 33200, -40.0, false,
        false},
    {"peaks at 10 ns, 0.1 m a sample, the range 160 m past the end", 10e-9, 0.9795e-9, 16600, -40.0, false, false},
    {"peaks at 10 ns, 0.25 m a sample, the range 160 m past the end", 10e-9, 2.449e-9, 6640, -40.0, false, false},
    {"a clipped end built by hand at 1 ns a sample, the range 160 m into its recovery", 3e-9, 0.98e-9, 12000, -40.0,
        true, false, 160.0},
    {"a clipped end built by hand at 2.5 ns a sample, the range 130 m into its recovery", 10e-9, 2.449e-9, 6000, -40.0,
        true, false, 130.0},
};

void PrintTo(const ClippedCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr double kLimit = 48.0;     // dB: the receiver clips here
constexpr double kInjection = 40.0; // dB

// The launch connector, 1 km of fibre, a 0.4 dB connector of -20 dB, 500 m to a -14 dB open end.
simulation::Link ClippingLink()
{
    simulation::Link link;
    link.elements.push_back(simulation::LinkElement::connector(0.3, -55.0));
    link.elements.push_back(simulation::LinkElement::section(1000.0));
    link.elements.push_back(simulation::LinkElement::connector(0.4, -20.0));
    link.elements.push_back(simulation::LinkElement::section(500.0));
    link.elements.push_back(simulation::LinkElement::end(-14.0));
    return link;
}

TraceRecipe SimulatedClipping(const ClippedCase& c, Expected& expected)
{
    const auto link = ClippingLink();
    simulation::Acquisition acquisition;
    acquisition.pulseWidth = c.pulseWidth;
    acquisition.samplingPeriod = c.samplingPeriod;
    acquisition.sampleCount = c.sampleCount;
    acquisition.injectionLevel = kInjection;
    acquisition.saturationLevel = kLimit;
    const auto simulated = simulation::simulate(link, acquisition);
    for (const auto& t : simulated.truth.events) {
        if (t.kind == simulation::EventKind::Reflection && t.index > 0.0) {
            EXPECT_TRUE(t.saturated) << "the case needs a clipped connector";
            expected.connectorIndex = t.index;
            expected.connectorLoss = t.loss;
            expected.connectorReflectance = t.reflectance;
        }
        if (t.kind == simulation::EventKind::End) {
            expected.endIndex = t.index;
            expected.endReflectance = t.reflectance;
        }
    }
    expected.placement = c.pulseWidth / c.samplingPeriod + 2.0;
    return simulatedRecipe(simulated, link);
}

// From pastTheEnd before the last sample on: the -14 dB end, no fibre after it, and the receiver's
// recovery, a tail falling 2.17 dB (a factor e) every 300 ns from 1.5 dB over the limit, cut at the
// limit's code: some 20 m held at the limit at 3 ns, and a fall that never reaches the noise
// within the range.
void AddClippedEnd(const ClippedCase& c, double metres, std::vector<std::uint16_t>& samples, Expected& expected)
{
    const int count = static_cast<int>(samples.size());
    const int end = count - static_cast<int>(std::lround(c.pastTheEnd / metres));
    const double fall = 5.0 * std::log10(std::exp(1.0)) * c.samplingPeriod / 300e-9; // dB a sample
    const auto limitCode = static_cast<std::uint16_t>(std::ceil(kLimit * 1024.0));
    for (int i = end; i < count; ++i) {
        const double level = kLimit + 1.5 - fall * (i - end);
        samples[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(
            std::min(std::round(level * 1024.0), double(limitCode)));
    }
    expected.endIndex = end;
    expected.endReflectance = -14.0;
}

// Backscatter falling at the fibre's attenuation from the injection level, a connector's step and
// its peak over the pulse's samples, raised by the ratio its reflectance gives and cut at the
// limit's code; no noise, no receiver tail, the sample period another than the simulator's.
TraceRecipe HandBuiltClipping(const ClippedCase& c, Expected& expected)
{
    const auto fibre = simulation::singleModeDefaults(1550e-9);
    const double metres = simulation::metresPerSample(c.samplingPeriod, fibre.groupIndex, 0.0);
    const double perSample = fibre.attenuation * metres / 1000.0;
    const int connector = 2 * c.sampleCount / 5;
    const int width = static_cast<int>(std::lround(c.pulseWidth / c.samplingPeriod));
    const double reflectance = -20.0;
    const double loss = 0.4;
    const double ratio = simulation::reflectionPeakRatio(reflectance, fibre.backscatter, c.pulseWidth, fibre.groupIndex,
        fibre.attenuation / 1000.0);
    const auto limitCode = static_cast<std::uint16_t>(std::ceil(kLimit * 1024.0));
    TraceRecipe recipe;
    auto& input = recipe.input;
    for (int i = 0; i < c.sampleCount; ++i) {
        double level = kInjection - perSample * i - (i >= connector ? loss : 0.0);
        if (i >= connector && i < connector + width)
            level += simulation::levelOfPower(1.0 + ratio);
        const double code = std::min(std::round(level * 1024.0), double(limitCode));
        input.samples.push_back(static_cast<std::uint16_t>(code));
    }
    input.samplingPeriod = c.samplingPeriod;
    input.pulseWidth = c.pulseWidth;
    input.injectionLevel = kInjection;
    input.expectedInjection = kInjection;
    input.rmsNoise = 8.0;
    input.saturationLevel = kLimit;
    expected.connectorIndex = connector;
    expected.connectorLoss = loss;
    expected.connectorReflectance = reflectance;
    expected.placement = width + 2.0;
    if (c.pastTheEnd > 0.0)
        AddClippedEnd(c, metres, input.samples, expected);
    return recipe;
}

class ClippedPeak : public ::testing::TestWithParam<ClippedCase> {
protected:
    void Analyse(int model)
    {
        const ClippedCase& c = GetParam();
        auto recipe = c.handBuilt ? HandBuiltClipping(c, m_Expected) : SimulatedClipping(c, m_Expected);
        recipe.modelNumber = model;
        auto trace = makeTrace(recipe);
        ASSERT_EQ(comQuery<IEventDetectionThresholds>(trace.get())->put_Reflectance(c.reflectanceThreshold), S_OK);
        m_Found = analysedReadings(trace.get());
    }

    const Found* Near(double index) const
    {
        const Found* best = nullptr;
        for (const auto& f : m_Found)
            if (std::fabs(f.cursorA - index) <= m_Expected.placement
                && (!best || std::fabs(f.cursorA - index) < std::fabs(best->cursorA - index)))
                best = &f;
        return best;
    }

    std::string Describe() const { return describe(m_Found); }

    // A clipped peak: a reflection, marked, whose value is finite and no more than the link's.
    void ExpectClippedReflection(const Found* f, double reflectance, const char* what) const
    {
        ASSERT_NE(f, nullptr) << what << Describe();
        EXPECT_EQ(f->type, Reflection) << what << Describe();
        EXPECT_TRUE(f->status & Saturated) << what << Describe();
        EXPECT_TRUE(std::isfinite(f->reflectance)) << what << Describe();
        EXPECT_LE(f->reflectance, reflectance + kReflectanceTolerance) << what << Describe();
    }

    void ExpectTheLinksClippedEvents()
    {
        const Found* connector = Near(m_Expected.connectorIndex);
        ExpectClippedReflection(connector, m_Expected.connectorReflectance, "the connector");
        if (connector) {
            EXPECT_NEAR(connector->loss, m_Expected.connectorLoss, kLossTolerance) << Describe();
        }
        if (m_Expected.endIndex < 0.0)
            return;
        const Found* end = Near(m_Expected.endIndex);
        ExpectClippedReflection(end, m_Expected.endReflectance, "the fibre end");
        if (end) {
            EXPECT_TRUE(end->status & EndOfFiber) << "the fibre end" << Describe();
        }
    }

    Expected m_Expected;
    std::vector<Found> m_Found;
};

TEST_P(ClippedPeak, StaysAMarkedReflectionInTheSignalProcessingEngine)
{
    Analyse(kSignalProcessingModel);
    ExpectTheLinksClippedEvents();
}

TEST_P(ClippedPeak, StaysAMarkedReflectionInTheLegacyEngine)
{
    if (!GetParam().legacyEngineTakes)
        GTEST_SKIP() << "the legacy engine does not analyse this pulse";
    Analyse(kLegacyEngineModel);
    ExpectTheLinksClippedEvents();
}

INSTANTIATE_TEST_SUITE_P(Links, ClippedPeak, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<ClippedCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
} // namespace event_solver_test
