// Simulated links analysed through EventAnalysis and read back from the trace's event table,
// checked against the simulator's ground truth.

#include "SolverTestSupport.h"

#include "analysis/EventSolver/engine/tests/SimulatedLinkFixture.h"
#include "platform/simulation/OtdrRelations.h"
#include "platform/simulation/ShippedLinks.h"

#include <cmath>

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
        {"span-25km", 1e-6, 63.0, false},
        {"span-18km", 1e-6, 63.0, false},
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
            auto recipe = simulatedRecipe(simulated, link);
            recipe.modelNumber = model;
            auto trace = makeTrace(recipe);
            ASSERT_EQ(analyse(trace.get()), S_OK) << takeError().description;
            double orl = 0.0;
            ASSERT_EQ(static_cast<ITrace*>(trace.get())->get_TotalOrl(&orl), S_OK);
            ComPtr<IEventCollection> table;
            ASSERT_EQ(static_cast<ITrace*>(trace.get())->get_EventTable(table.put()), S_OK);
            // A link within the launch's event leaves no fibre to fit: the expected fibre level stands
            // for the injection, and the simulated link's lies before its launch connector.
            const bool launchOnly = physicalEvents(table.get()).size() == 1;
            EXPECT_NEAR(orl, launchOnly ? truth + 2.0 * simulation::launchLoss(simulated.truth) : truth, 0.05);
        }
    }
}

} // namespace
} // namespace event_solver_test
