// The analysis of simulated links, checked against their ground truth.

#include "analysis/EventSolver/engine/EngineInput.h"
#include "analysis/EventSolver/engine/tests/SimulatedInput.h"
#include "analysis/EventSolver/engine/tests/SimulatedLinkFixture.h"

#include <gtest/gtest.h>

namespace DuveSignalProcessing::testing {
namespace {

// Runs the shared checks on the engine directly, with no layer between.
class SimulatedLinkAnalysis : public SimulatedLinkTest {
protected:
    void Analyse() override
    {
        const EngineResult result = AnalyseTrace(SimulatedInput(m_Trace, m_Link));
        // A fatal failure during SetUp keeps GoogleTest from running the test body, so the checks
        // never see an empty result as a real one.
        ASSERT_EQ(result.code, 0);
        // The engine's own scale, so the checks turn true positions into indexes as the engine
        // does.
        m_MetresPerSample = result.metresPerSample;
        // The values follow the order of FoundEvent's members; swapping two of the same type would
        // still compile.
        for (const auto& e : result.events)
            m_Found.push_back({e.type, e.status, e.cursorA, e.cursorB, e.loss, e.reflectance});
    }
};

TEST_P(SimulatedLinkAnalysis, FindsEveryEventAboveTwiceTheSpliceThreshold)
{
    ExpectEveryEventAboveTwiceTheSpliceThresholdFound();
}

TEST_P(SimulatedLinkAnalysis, MeasuresSpliceLossWhereTheSignalIsClean)
{
    ExpectSpliceLossWhereTheSignalIsClean();
}

TEST_P(SimulatedLinkAnalysis, MeasuresReflectanceOfUnsaturatedPeaks)
{
    ExpectReflectanceOfUnsaturatedPeaks();
}

TEST_P(SimulatedLinkAnalysis, FindsTheFibreEnd)
{
    ExpectFibreEndFound();
}

TEST_P(SimulatedLinkAnalysis, ReportsNoEventWhereTheLinkHasNone)
{
    ExpectNoEventWhereTheLinkHasNone();
}

// Five tests over the table's 14 cases make 70 runs.
INSTANTIATE_TEST_SUITE_P(ShippedLinks, SimulatedLinkAnalysis, ::testing::ValuesIn(kSimulatedLinks),
                         SimulatedLinkName);

} // namespace
} // namespace DuveSignalProcessing::testing
