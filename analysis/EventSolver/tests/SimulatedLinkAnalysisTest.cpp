// Simulated links analysed through EventAnalysis and read back from the trace's event table,
// checked against the simulator's ground truth.

#include "SectionChecks.h"
#include "SolverTestSupport.h"

#include "analysis/EventSolver/engine/tests/SimulatedLinkFixture.h"
#include "platform/physics/Units.h"
#include "platform/simulation/FibreDefaults.h"
#include "platform/simulation/OtdrRelations.h"
#include "platform/simulation/ShippedLinks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace event_solver_test {
namespace {

using DuveSignalProcessing::testing::FoundEvent;
using DuveSignalProcessing::testing::kSimulatedLinks;
using DuveSignalProcessing::testing::SimulatedLinkName;

class LinkAnalysedThroughCom : public DuveSignalProcessing::testing::SimulatedLinkTest {
protected:
    void Analyse() override
    {
        m_MetresPerSample = m_Trace.metresPerSample;
        auto trace = makeTrace(simulatedRecipe(m_Trace, m_Link));
        ASSERT_EQ(analyse(trace.get()), S_OK) << takeError().description;
        ReadTable(trace.get());
    }

    void ReadTable(ITrace* trace)
    {
        ComPtr<IEventCollection> table;
        ASSERT_EQ(trace->get_EventTable(table.put()), S_OK);
        ASSERT_TRUE(table);
        for (const auto& event : physicalEvents(table.get())) {
            FoundEvent e;
            EEventType type{};
            event->get_Type(&type);
            e.type = type;
            event->get_Status(&e.status);
            event->get_CursorA(&e.cursorA);
            event->get_CursorB(&e.cursorB);
            event->get_Loss(&e.loss);
            event->get_Reflectance(&e.reflectance);
            m_Found.push_back(e);
        }
    }
};

TEST_P(LinkAnalysedThroughCom, FindsEveryEventAboveTwiceTheSpliceThreshold)
{
    ExpectEveryEventAboveTwiceTheSpliceThresholdFound();
}

TEST_P(LinkAnalysedThroughCom, MeasuresSpliceLossWhereTheSignalIsClean)
{
    ExpectSpliceLossWhereTheSignalIsClean();
}

TEST_P(LinkAnalysedThroughCom, MeasuresReflectanceOfUnsaturatedPeaks)
{
    ExpectReflectanceOfUnsaturatedPeaks();
}

TEST_P(LinkAnalysedThroughCom, FindsTheFibreEndAndSpansItFromTheFirstEvent)
{
    const FoundEvent* end = ExpectFibreEndFound();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->status & SpanEnd);
    EXPECT_TRUE(m_Found.front().status & SpanStart);
}

TEST_P(LinkAnalysedThroughCom, ReportsNoEventWhereTheLinkHasNone)
{
    ExpectNoEventWhereTheLinkHasNone();
}

INSTANTIATE_TEST_SUITE_P(SimulatedLinks, LinkAnalysedThroughCom, ::testing::ValuesIn(kSimulatedLinks),
                         SimulatedLinkName);

// The recipe's trace made as the model's and analysed, and the total ORL the analysis wrote into it.
struct AnalysedOrl {
    ComPtr<ISinglePulseTrace> trace;
    double orl = 0.0;
};

AnalysedOrl analysedOrl(TraceRecipe recipe, int model)
{
    recipe.modelNumber = model;
    AnalysedOrl result {makeTrace(recipe)};
    EXPECT_EQ(analyse(result.trace.get()), S_OK) << takeError().description;
    EXPECT_EQ(static_cast<ITrace*>(result.trace.get())->get_TotalOrl(&result.orl), S_OK);
    return result;
}

// 3 km of fibre spliced onto 7 km of a lower backscatter, to a -30 dB end.
simulation::Link BackscatterDropLink()
{
    using simulation::LinkElement;
    simulation::Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(3000.0), LinkElement::splice(0.05),
        LinkElement::section(7000.0, LinkElement::kDefault, LinkElement::kDefault, -84.0), LinkElement::end(-30.0)};
    return link;
}

simulation::Link linkNamed(const std::string& name)
{
    return name == "backscatter-drop" ? BackscatterDropLink() : simulation::shippedLink(name);
}

// The total ORL the analysis writes into the trace, against the link's own from its reflections
// and backscatter, for both module families: the link's where no peak is clipped; where one is,
// the sign that says the trace was saturated, on a value that can only lie above the link's
// (a clipped peak returns less than it sent back).
TEST(TotalOrl, IsTheLinksOwnOrABoundMarkedSaturated)
{
    struct Case {
        const char* link;
        double pulseWidth;      // s
        double saturationLevel; // dB
        bool clipped;
        double wavelength = 1550e-9;   // m
        double tolerance = 0.05;       // dB
        double samplingPeriod = 10e-9; // s
    };
    const Case cases[] = {
        {"connector-pair", 30e-9, 63.0, false},
        {"connector-pair", 1e-6, 63.0, false},
        {"close-reflections", 100e-9, 63.0, false},
        {"span-25km", 1e-6, 63.0, false},
        {"span-18km", 1e-6, 63.0, false},
        {"gainer", 1e-6, 63.0, false},
        // Its fibres' backscatter stays that of 1550 nm, some 2.5 dB under 1310 nm's.
        {"gainer", 1e-6, 63.0, false, 1310e-9},
        {"gainer", 100e-9, 63.0, false, 1310e-9},
        {"connector-pair", 100e-9, 56.0, true},
        {"close-reflections", 30e-9, 56.0, true},
        {"span-25km", 100e-9, 56.0, true},
        // A 10 us pulse's launch event reaches past the drop: the injection is fitted on the lower
        // fibre. The long pulse itself lifts a uniform link's ORL by some 0.3 dB.
        {"backscatter-drop", 10e-6, 63.0, false, 1550e-9, 0.35},
        {"backscatter-drop", 10e-6, 63.0, false, 1310e-9, 0.35},
        {"span-18km", 10e-6, 63.0, false, 1310e-9, 0.35},
        {"gainer", 10e-6, 63.0, false, 1550e-9, 0.35},
        {"backscatter-drop", 1e-6, 63.0, false},
        {"backscatter-drop", 1e-6, 63.0, false, 1310e-9},
        {"gainer", 1e-6, 63.0, false, 1310e-9, 0.05, 20e-9},
    };
    for (const auto& c : cases) {
        const auto link = linkNamed(c.link);
        simulation::Acquisition acquisition;
        acquisition.wavelength = c.wavelength;
        acquisition.pulseWidth = c.pulseWidth;
        acquisition.samplingPeriod = c.samplingPeriod;
        acquisition.sampleCount = 32000;
        acquisition.saturationLevel = c.saturationLevel;
        const auto simulated = simulation::simulate(link, acquisition);
        const double truth = simulation::returnLoss(simulated.truth);
        for (const int model : {200, 142}) {
            SCOPED_TRACE(std::string(c.link) + " at " + std::to_string(c.pulseWidth * 1e9) + " ns, "
                + std::to_string(c.wavelength * 1e9) + " nm, model " + std::to_string(model));
            const double orl = analysedOrl(simulatedRecipe(simulated, link), model).orl;
            if (c.clipped) {
                EXPECT_LT(orl, 0.0) << "a clipped peak marks the value";
                EXPECT_GT(-orl, truth);
            } else {
                EXPECT_NEAR(orl, truth, c.tolerance);
            }
        }
    }
}

// A simulated trace of the link analysed as the older family's traces are (model 142, the legacy
// engine): the table's events by cursor A with their losses, and its sections.
struct OlderFamilyTable {
    std::vector<TableLoss> events;
    std::vector<TableSection> sections;
};

OlderFamilyTable analysedAsOlderFamily(TraceRecipe recipe)
{
    recipe.modelNumber = 142;
    auto trace = makeTrace(recipe);
    OlderFamilyTable result;
    EXPECT_EQ(analyse(trace.get()), S_OK) << takeError().description;
    ComPtr<IEventCollection> table;
    if (static_cast<ITrace*>(trace.get())->get_EventTable(table.put()) != S_OK || !table) {
        ADD_FAILURE() << "no event table";
        return result;
    }
    for (const auto& event : physicalEvents(table.get())) {
        LONG cursor = 0;
        double loss = 0.0;
        event->get_CursorA(&cursor);
        event->get_Loss(&loss);
        result.events.push_back({double(cursor), loss});
    }
    result.sections = tableSections(table.get());
    return result;
}

OlderFamilyTable analysedAsOlderFamily(const simulation::Link& link, const simulation::SimulatedTrace& simulated)
{
    return analysedAsOlderFamily(simulatedRecipe(simulated, link));
}

// The older family's longest range, 10 and 5 us at 100 ns a sample, through the legacy engine:
// the splice 2.4 km before a clipped end and the fibre after it read as the link holds them.
TEST(LegacyEngineAtTheLongestRange, ReadsTheLastSpliceAndSectionBeforeAClippedEnd)
{
    const auto link = simulation::shippedLink("span-18km");
    for (const double pulse : {10e-6, 5e-6}) {
        SCOPED_TRACE(std::to_string(pulse * 1e6) + " us");
        simulation::Acquisition acquisition;
        acquisition.wavelength = 1310e-9;
        acquisition.pulseWidth = pulse;
        acquisition.samplingPeriod = 100e-9;
        acquisition.sampleCount = 25998;
        const auto simulated = simulation::simulate(link, acquisition);
        const auto table = analysedAsOlderFamily(link, simulated);
        const auto& last = *std::find_if(simulated.truth.events.rbegin(), simulated.truth.events.rend(),
            [](const simulation::TrueEvent& e) { return e.kind == simulation::EventKind::Splice; });
        const double tolerance = 2.0 * pulse / acquisition.samplingPeriod + 4.0;
        const auto found = std::find_if(table.events.begin(), table.events.end(),
            [&](const TableLoss& e) { return std::fabs(e.cursorA - last.index) <= tolerance; });
        ASSERT_NE(found, table.events.end()) << "no event near the splice at " << last.position << " m";
        EXPECT_NEAR(found->loss, last.loss, 0.05) << "the splice at " << last.position << " m";
        expectSectionsOfTheLink(table.sections, simulated.truth, 0.02);
    }
}

// Two connectors 20 m apart at 30 ns through the legacy engine, 2.5 m a sample: the receiver's
// slow tail after the first lifts the fibre up to the second; the pair with the fibre between
// them loses what the link does.
TEST(LegacyEngineOnAClosePair, LosesTogetherWhatTheLinkLoses)
{
    const auto link = simulation::shippedLink("connector-pair-20m");
    for (const double wavelength : {1550e-9, 1310e-9}) {
        SCOPED_TRACE(std::to_string(wavelength * 1e9) + " nm");
        simulation::Acquisition acquisition;
        acquisition.wavelength = wavelength;
        acquisition.pulseWidth = 30e-9;
        acquisition.samplingPeriod = 25e-9;
        acquisition.sampleCount = 8000;
        const auto simulated = simulation::simulate(link, acquisition);
        const auto table = analysedAsOlderFamily(link, simulated);
        std::vector<simulation::TrueEvent> pair;
        for (const auto& t : simulated.truth.events)
            if (t.kind == simulation::EventKind::Reflection && t.index > 0.0)
                pair.push_back(t);
        ASSERT_EQ(pair.size(), 2u);
        const double tolerance = 2.0 * acquisition.pulseWidth / acquisition.samplingPeriod + 4.0;
        EXPECT_NEAR(tableLossAcross(table.events, table.sections, pair[0], pair[1], tolerance,
                        simulated.metresPerSample),
            linkLossAcross(simulated.truth, pair[0], pair[1]), kClosePairTolerance);
    }
}

// Two 0.19 dB splices the given distance apart 7 km out, then 5 km to a -30 dB end.
simulation::Link CloseSplicesLink(double gap)
{
    using simulation::LinkElement;
    simulation::Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(7000.0), LinkElement::splice(0.19),
        LinkElement::section(gap), LinkElement::splice(0.19), LinkElement::section(5000.0), LinkElement::end(-30.0)};
    return link;
}

// The same pair as straight fibre with two steps, no pulse shape and no noise, falling to nothing
// 9000 samples out; `pair` gets the splices' indexes and losses.
TraceRecipe HandBuiltSplicePair(double gap, double samplingPeriod, double pulse,
    std::vector<simulation::TrueEvent>& pair)
{
    const auto fibre = simulation::singleModeDefaults(1550e-9);
    const double metres = simulation::metresPerSample(samplingPeriod, fibre.groupIndex, 0.0);
    const double perSample = fibre.attenuation * metres / 1000.0;
    constexpr int kCount = 16000;
    constexpr int kEnd = 9000;
    constexpr double kInjection = 30.0;
    const int first = static_cast<int>(7000.0 / metres);
    const int second = first + static_cast<int>(std::lround(gap / metres));
    pair.assign(2, simulation::TrueEvent {});
    pair[0].index = first;
    pair[1].index = second;
    pair[0].loss = pair[1].loss = 0.19;
    TraceRecipe recipe;
    auto& input = recipe.input;
    for (int i = 0; i < kCount; ++i) {
        const double level = i >= kEnd
            ? 0.0
            : kInjection - perSample * i - (i >= first ? pair[0].loss : 0.0) - (i >= second ? pair[1].loss : 0.0);
        input.samples.push_back(static_cast<std::uint16_t>(std::lround(level * 1024.0)));
    }
    input.samplingPeriod = samplingPeriod;
    input.pulseWidth = pulse;
    input.injectionLevel = kInjection;
    input.expectedInjection = kInjection;
    input.rmsNoise = 8.0;
    input.saturationLevel = 56.0;
    return recipe;
}

// Two 0.19 dB splices close together at 30 ns through the legacy engine. The pulse itself
// resolves a few metres, so each reads as its own splice; only where the fibre between them
// holds too few samples for the engine to confirm the first (at 2.5 m a sample, up to 60 m)
// does the pair read as one loss, then of their total. 60 m apart at 1.3 m a sample the refined
// edge of the one step found stopped short of the second splice's drop and both were lost; so
// were pairs 100 m apart on a trace built by hand.
TEST(LegacyEngineOnASplicePair, ReadsEachSpliceOrOneOfTheirTotal)
{
    struct Case {
        double gap;            // m
        double samplingPeriod; // s
        double wavelength;     // m
        bool resolved;
        bool handBuilt = false;
    };
    const Case cases[] = {
        {60.0, 12.5e-9, 1310e-9, true},
        {60.0, 12.5e-9, 1550e-9, true},
        {40.0, 12.5e-9, 1310e-9, true},
        {30.0, 12.5e-9, 1310e-9, true},
        {100.0, 25e-9, 1550e-9, true},
        {30.0, 25e-9, 1310e-9, false},
        {60.0, 25e-9, 1550e-9, false},
        {60.0, 12.5e-9, 1550e-9, true, true},
        {100.0, 25e-9, 1550e-9, true, true},
        {120.0, 25e-9, 1550e-9, true, true},
    };
    constexpr double kPulse = 30e-9;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gap) + " m apart, " + std::to_string(c.samplingPeriod * 1e9) + " ns a sample, "
            + std::to_string(c.wavelength * 1e9) + " nm" + (c.handBuilt ? ", built by hand" : ""));
        std::vector<simulation::TrueEvent> pair;
        OlderFamilyTable table;
        if (c.handBuilt) {
            table = analysedAsOlderFamily(HandBuiltSplicePair(c.gap, c.samplingPeriod, kPulse, pair));
        } else {
            const auto link = CloseSplicesLink(c.gap);
            simulation::Acquisition acquisition;
            acquisition.wavelength = c.wavelength;
            acquisition.pulseWidth = kPulse;
            acquisition.samplingPeriod = c.samplingPeriod;
            acquisition.sampleCount = 16000;
            acquisition.injectionLevel = 30.0;
            const auto simulated = simulation::simulate(link, acquisition);
            table = analysedAsOlderFamily(link, simulated);
            for (const auto& t : simulated.truth.events)
                if (t.kind == simulation::EventKind::Splice)
                    pair.push_back(t);
        }
        ASSERT_EQ(pair.size(), 2u);
        const double tolerance = 2.0 * kPulse / c.samplingPeriod + 4.0;
        std::vector<TableLoss> near;
        for (const auto& e : table.events)
            if (e.cursorA >= pair[0].index - tolerance && e.cursorA <= pair[1].index + tolerance)
                near.push_back(e);
        if (near.size() != (c.resolved ? 2u : 1u)) {
            ADD_FAILURE() << near.size() << " events near the pair";
            continue;
        }
        if (!c.resolved) {
            EXPECT_NEAR(near[0].loss, pair[0].loss + pair[1].loss, 0.05);
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(near[i].cursorA, pair[i].index, tolerance);
            EXPECT_NEAR(near[i].loss, pair[i].loss, 0.03);
        }
    }
}

// A patch cord of 20 m: the whole link within a few pulse lengths of the launch, at a gain that
// clips nothing. The older family's launch level fitted past the cord's end (the noise) and gave
// an ORL of 0; the newer family left the cord's end inside the launch's event and gave none.
TEST(TotalOrl, OfAPatchCordIsTheLinksOwn)
{
    struct Case {
        double pulseWidth;     // s
        double samplingPeriod; // s
    };
    const Case cases[] = {{30e-9, 4e-9}, {100e-9, 2e-9}, {100e-9, 8e-9}};
    const auto link = simulation::shippedLink("patch-cord");
    for (const auto& c : cases) {
        simulation::Acquisition acquisition;
        acquisition.pulseWidth = c.pulseWidth;
        acquisition.samplingPeriod = c.samplingPeriod;
        acquisition.sampleCount = 4000;
        acquisition.injectionLevel = 30.0;
        acquisition.saturationLevel = 64.0;
        const auto simulated = simulation::simulate(link, acquisition);
        const double truth = simulation::returnLoss(simulated.truth);
        for (const int model : {200, 142}) {
            SCOPED_TRACE(::testing::Message()
                << c.pulseWidth * 1e9 << " ns, " << c.samplingPeriod * 1e9 << " ns a sample, model " << model);
            const auto [trace, orl] = analysedOrl(simulatedRecipe(simulated, link), model);
            ComPtr<IEventCollection> table;
            ASSERT_EQ(static_cast<ITrace*>(trace.get())->get_EventTable(table.put()), S_OK);
            // A link within the launch's event leaves no fibre to fit: the expected fibre level stands
            // for the injection, and the simulated link's lies before its launch connector.
            const bool launchOnly = physicalEvents(table.get()).size() == 1;
            EXPECT_NEAR(orl, launchOnly ? truth + 2.0 * simulation::launchLoss(simulated.truth) : truth, 0.05);
        }
    }
}

// A trace written out by hand, not simulated: one fibre whose level falls at its attenuation, with
// rectangular reflections at the launch and at the end, each as long as the pulse, on a flat noise
// floor; a span and cords of a few tens of metres. Its ORL, from the same values: the launch's and
// the end's reflections and the fibre's backscatter over the round trip.
TEST(TotalOrl, OfAHandWrittenTraceIsItsOwn)
{
    struct Case {
        double pulseWidth;     // s
        double samplingPeriod; // s
        double metres;         // of fibre
    };
    const Case cases[] = {{50e-9, 5e-9, 3000.0}, {200e-9, 10e-9, 3000.0}, {30e-9, 2e-9, 20.0}, {100e-9, 4e-9, 30.0}};
    constexpr double kInjection = 30.0;    // dB
    constexpr double kNoise = 5.0;         // dB
    constexpr double kBackscatter = -80.0; // dB for 1 ns
    constexpr double kAttenuation = 0.25;  // dB/km
    constexpr double kGroupIndex = 1.468;
    constexpr double kLaunch = -50.0; // dB
    constexpr double kEnd = -40.0;    // dB
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
            << c.metres << " m at " << c.pulseWidth * 1e9 << " ns, " << c.samplingPeriod * 1e9 << " ns a sample");
        const double metresPerSample = physics::kSpeedOfLight * c.samplingPeriod / (2.0 * kGroupIndex);
        const int end = int(std::lround(c.metres / metresPerSample));
        const int pulse = int(std::lround(c.pulseWidth / c.samplingPeriod));
        const double length = end * metresPerSample;
        // Linear powers relative to the backscatter at the start.
        auto reflected = [&](double reflectance) {
            return std::pow(10.0, (reflectance - kBackscatter) / 10.0) / (c.pulseWidth * 1e9);
        };
        std::vector<std::uint16_t> samples;
        for (int i = 0; i < std::max(4 * end / 3, 4000); ++i) {
            const double fibre = std::pow(10.0, -2.0 * kAttenuation * i * metresPerSample / 1000.0 / 10.0);
            double power = i < end ? fibre : 0.0;
            if (i < pulse)
                power += reflected(kLaunch);
            if (i >= end && i < end + pulse)
                power += reflected(kEnd) * std::pow(10.0, -2.0 * kAttenuation * length / 1000.0 / 10.0);
            const double level = power > 0.0 ? std::max(kInjection + 5.0 * std::log10(power), kNoise) : kNoise;
            samples.push_back(std::uint16_t(std::lround(level * 1024.0)));
        }
        TraceRecipe recipe = handBuiltRecipe(std::move(samples),
            {c.pulseWidth, c.samplingPeriod, kInjection, kNoise, kGroupIndex, kBackscatter, kAttenuation});
        const double nepers = kAttenuation / 1000.0 * std::log(10.0) / 10.0; // per metre, one way
        const double fibre = std::pow(10.0, kBackscatter / 10.0) * 2.0 * kGroupIndex / physics::kSpeedOfLight * 1e9
            * -std::expm1(-2.0 * nepers * length) / (2.0 * nepers);
        const double truth = -10.0
            * std::log10(std::pow(10.0, kLaunch / 10.0) + fibre
                + std::pow(10.0, kEnd / 10.0) * std::pow(10.0, -2.0 * kAttenuation * length / 1000.0 / 10.0));
        for (const int model : {200, 142}) {
            SCOPED_TRACE(::testing::Message() << "model " << model);
            EXPECT_NEAR(analysedOrl(recipe, model).orl, truth, 0.05);
        }
    }
}

} // namespace
} // namespace event_solver_test
