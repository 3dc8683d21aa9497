// A fibre that leaves the module's port with no connector reflecting there, or a weak one: the
// launch event ends after the front's rise, not at the first reflection along the link; after a
// strong one it ends past the receiver's tail; and the sections behind it read the fibre's
// attenuation. Each trace is analysed as the older family's
// traces are (the legacy engine, model 142) and by the signal-processing engine (model 200).
// The traces come from the simulator and, by a second route, are written here by hand.

#include "SolverTestSupport.h"

#include "platform/physics/Units.h"
#include "platform/simulation/Link.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace event_solver_test {
namespace {

constexpr double kAttenuationTolerance = 0.005; // dB/km
constexpr double kFrontReach = 200.0;           // m beyond two pulse lengths: the launch ends before it
const int kEngineModels[] = {142, 200};

// An event the link holds, by the sample where it starts.
struct FrontMark {
    double index;
    const char* what;
};

// What a table says, and the checks of it against the link.
struct StartReading {
    std::vector<EventReading> events;
    std::vector<TableSection> sections;
    LONG launchEnd = 0; // cursor B of the launch

    std::string Describe() const
    {
        std::ostringstream text;
        for (const auto& e : events)
            text << "\n  type " << e.type << " status " << e.status << " A " << e.cursorA << " loss " << e.loss;
        for (const auto& s : sections)
            text << "\n  section at " << s.position << " m, " << s.length << " m, " << s.loss << " dB";
        return text.str();
    }
};

StartReading analysedStart(const TraceRecipe& recipe, int model)
{
    TraceRecipe copy = recipe;
    copy.modelNumber = model;
    auto trace = makeTrace(copy);
    StartReading reading;
    EXPECT_EQ(analyse(trace.get()), S_OK) << takeError().description;
    ComPtr<IEventCollection> table;
    if (static_cast<ITrace*>(trace.get())->get_EventTable(table.put()) != S_OK || !table) {
        ADD_FAILURE() << "no event table";
        return reading;
    }
    reading.events = eventReadings(table.get());
    reading.sections = tableSections(table.get());
    const auto physical = physicalEvents(table.get());
    if (!physical.empty())
        physical.front()->get_CursorB(&reading.launchEnd);
    return reading;
}

// The launch first, ending within the front; every event of the link where it starts.
void expectTheLinksStart(const StartReading& r, const std::vector<FrontMark>& marks, double pulseSamples,
    double metresPerSample)
{
    ASSERT_FALSE(r.events.empty());
    EXPECT_TRUE(r.events.front().status & LaunchLevel) << r.Describe();
    EXPECT_EQ(r.events.front().cursorA, 0) << r.Describe();
    EXPECT_LT(r.launchEnd * metresPerSample, kFrontReach + 2.0 * pulseSamples * metresPerSample)
        << "the launch ends at " << r.launchEnd * metresPerSample << " m" << r.Describe();
    const double tolerance = 2.0 * pulseSamples + 4.0;
    for (const FrontMark& mark : marks) {
        const bool found = std::any_of(r.events.begin() + 1, r.events.end(),
            [&](const EventReading& e) { return std::fabs(e.cursorA - mark.index) <= tolerance; });
        EXPECT_TRUE(found) << mark.what << " at index " << mark.index << r.Describe();
    }
}

struct SimulatedFront {
    double pulseWidth;     // s
    double samplingPeriod; // s
    double front;          // dB, the port's reflectance; NaN for none
};

// Samplings and pulses where the legacy engine took the first reflection along the link for the
// launch (the levels falling by less than their step from one sample to the next) or left no launch.
const SimulatedFront kSimulatedFronts[] = {
    {10e-9, 1e-9, std::numeric_limits<double>::quiet_NaN()},
    {10e-9, 2.5e-9, std::numeric_limits<double>::quiet_NaN()},
    {30e-9, 2e-9, std::numeric_limits<double>::quiet_NaN()},
    {30e-9, 5e-9, std::numeric_limits<double>::quiet_NaN()},
    {100e-9, 20e-9, std::numeric_limits<double>::quiet_NaN()},
    {1e-6, 50e-9, std::numeric_limits<double>::quiet_NaN()},
    {1e-6, 100e-9, std::numeric_limits<double>::quiet_NaN()},
    {30e-9, 5e-9, -78.0},
    {1e-6, 50e-9, -78.0},
    // A strong front: the receiver's slow tail after it lifts the fibre for some 100 m, which the
    // launch ended before (0.24 dB/km for 0.2 at 10 ns).
    {10e-9, 1e-9, -40.0},
    {10e-9, 2.5e-9, -40.0},
    {30e-9, 2e-9, -40.0},
    {30e-9, 5e-9, -40.0},
    {100e-9, 10e-9, -40.0},
    {1e-6, 50e-9, -40.0},
};

TEST(FibreStart, OfASimulatedLinkEndsTheLaunchAtTheFront)
{
    using simulation::LinkElement;
    for (const auto& c : kSimulatedFronts) {
        simulation::Link link;
        if (!std::isnan(c.front))
            link.elements.push_back(LinkElement::connector(0.3, c.front));
        link.elements.insert(link.elements.end(),
            {LinkElement::section(2000.0), LinkElement::splice(0.3), LinkElement::section(3000.0),
                LinkElement::connector(0.5, -45.0), LinkElement::section(4000.0), LinkElement::end(-14.0)});
        simulation::Acquisition acquisition;
        acquisition.pulseWidth = c.pulseWidth;
        acquisition.samplingPeriod = c.samplingPeriod;
        // 12 km of trace, at most 32000 samples: past the splice at every sampling.
        acquisition.sampleCount = std::min(32000, int(std::lround(12000.0 / (c.samplingPeriod * 1e8))));
        const auto simulated = simulation::simulate(link, acquisition);
        std::vector<FrontMark> marks;
        for (const auto& t : simulated.truth.events)
            if (t.index > 0.0 && t.kind != simulation::EventKind::Ghost && t.index < acquisition.sampleCount - 1)
                marks.push_back({t.index, t.kind == simulation::EventKind::Splice ? "the splice" : "a reflection"});
        for (const int model : kEngineModels) {
            SCOPED_TRACE(::testing::Message() << c.pulseWidth * 1e9 << " ns, " << c.samplingPeriod * 1e9
                                              << " ns a sample, front " << c.front << " dB, model " << model);
            const StartReading r = analysedStart(simulatedRecipe(simulated, link), model);
            expectTheLinksStart(r, marks, c.pulseWidth / c.samplingPeriod, simulated.metresPerSample);
            expectSectionsOfTheLink(r.sections, simulated.truth, kAttenuationTolerance);
        }
    }
}

// A trace written out by hand: the pulse enters the fibre over its first samples, the fibre falls
// at its attenuation, a splice takes a pulse length to fall through, a connector stands a pulse
// long; the levels are stored to the 1/1024 dB on a flat noise floor.
struct HandFront {
    double pulseWidth;     // s
    double samplingPeriod; // s
    double front;          // dB of the port's reflection above the backscatter; 0 for none
};

const HandFront kHandFronts[] = {
    {10e-9, 1e-9, 0.0},
    {30e-9, 5e-9, 0.0},
    {100e-9, 20e-9, 0.0},
    {1e-6, 50e-9, 0.0},
    {30e-9, 5e-9, 0.3},
    {1e-6, 50e-9, 0.3},
};

TEST(FibreStart, OfAHandWrittenTraceEndsTheLaunchAtTheFront)
{
    constexpr double kInjection = 40.0;    // dB
    constexpr double kNoise = 5.0;         // dB
    constexpr double kBackscatter = -80.0; // dB for 1 ns
    constexpr double kAttenuation = 0.2;   // dB/km
    constexpr double kGroupIndex = 1.468;
    constexpr double kSplice = 2000.0;    // m, 0.3 dB
    constexpr double kConnector = 5000.0; // m, 0.5 dB, 12 dB above the backscatter
    for (const auto& c : kHandFronts) {
        SCOPED_TRACE(::testing::Message()
            << c.pulseWidth * 1e9 << " ns, " << c.samplingPeriod * 1e9 << " ns a sample, front " << c.front << " dB");
        const double metresPerSample = physics::kSpeedOfLight * c.samplingPeriod / (2.0 * kGroupIndex);
        const double pulse = c.pulseWidth / c.samplingPeriod;
        const int count = std::min(32000, int(std::lround(8000.0 / metresPerSample)));
        std::vector<std::uint16_t> samples;
        for (int i = 0; i < count; ++i) {
            const double x = i * metresPerSample;
            double level = kInjection - kAttenuation * x / 1000.0;
            level -= 0.3 * std::clamp((x - kSplice) / metresPerSample / pulse, 0.0, 1.0);
            level -= 0.5 * std::clamp((x - kConnector) / metresPerSample / pulse, 0.0, 1.0);
            const double into = (x - kConnector) / metresPerSample;
            if (into >= 0.0 && into < pulse)
                level += 12.0;
            if (i < pulse)
                level += c.front + 5.0 * std::log10((i + 1) / pulse);
            samples.push_back(std::uint16_t(std::lround(std::max(level, kNoise) * 1024.0)));
        }
        TraceRecipe recipe = handBuiltRecipe(std::move(samples),
            {c.pulseWidth, c.samplingPeriod, kInjection, kNoise, kGroupIndex, kBackscatter, kAttenuation});
        simulation::GroundTruth truth;
        for (const auto& [from, to] : {std::pair {0.0, kSplice}, {kSplice, kConnector}, {kConnector, 1e9}}) {
            simulation::TrueSection s;
            s.startPosition = from;
            s.endPosition = to;
            s.attenuation = kAttenuation;
            truth.sections.push_back(s);
        }
        std::vector<FrontMark> marks;
        for (const FrontMark mark : {FrontMark {kSplice / metresPerSample, "the splice"},
                 FrontMark {kConnector / metresPerSample, "the connector"}})
            if (mark.index < count - 1)
                marks.push_back(mark);
        for (const int model : kEngineModels) {
            SCOPED_TRACE(::testing::Message() << "model " << model);
            const StartReading r = analysedStart(recipe, model);
            expectTheLinksStart(r, marks, pulse, metresPerSample);
            expectSectionsOfTheLink(r.sections, truth, kAttenuationTolerance);
        }
    }
}

} // namespace
} // namespace event_solver_test
