// Simulated links analysed through EventAnalysis and read back from the trace's event table,
// checked against the simulator's ground truth.

#include "SectionChecks.h"
#include "SolverTestSupport.h"

#include "analysis/EventSolver/engine/tests/SimulatedLinkFixture.h"
#include "platform/simulation/OtdrRelations.h"
#include "platform/simulation/ShippedLinks.h"

#include <algorithm>
#include <cmath>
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
    };
    const Case cases[] = {
        {"connector-pair", 30e-9, 63.0, false},
        {"connector-pair", 1e-6, 63.0, false},
        {"close-reflections", 100e-9, 63.0, false},
        {"connector-pair", 100e-9, 56.0, true},
        {"close-reflections", 30e-9, 56.0, true},
        {"span-25km", 100e-9, 56.0, true},
    };
    for (const auto& c : cases) {
        const auto link = simulation::shippedLink(c.link);
        simulation::Acquisition acquisition;
        acquisition.pulseWidth = c.pulseWidth;
        acquisition.samplingPeriod = 10e-9;
        acquisition.sampleCount = 32000;
        acquisition.saturationLevel = c.saturationLevel;
        const auto simulated = simulation::simulate(link, acquisition);
        const double truth = simulation::returnLoss(simulated.truth);
        for (const int model : {200, 142}) {
            SCOPED_TRACE(std::string(c.link) + " at " + std::to_string(c.pulseWidth * 1e9) + " ns, model "
                + std::to_string(model));
            auto recipe = simulatedRecipe(simulated, link);
            recipe.modelNumber = model;
            auto trace = makeTrace(recipe);
            ASSERT_EQ(analyse(trace.get()), S_OK) << takeError().description;
            double orl = 0.0;
            ASSERT_EQ(static_cast<ITrace*>(trace.get())->get_TotalOrl(&orl), S_OK);
            if (c.clipped) {
                EXPECT_LT(orl, 0.0) << "a clipped peak marks the value";
                EXPECT_GT(-orl, truth);
            } else {
                EXPECT_NEAR(orl, truth, 0.05);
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

OlderFamilyTable analysedAsOlderFamily(const simulation::Link& link, const simulation::SimulatedTrace& simulated)
{
    auto recipe = simulatedRecipe(simulated, link);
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

} // namespace
} // namespace event_solver_test
