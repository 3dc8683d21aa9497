// Simulated links analysed through EventAnalysis and read back from the trace's event table,
// checked against the simulator's ground truth.

#include "SolverTestSupport.h"

#include "analysis/EventSolver/engine/tests/SimulatedLinkFixture.h"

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

} // namespace
} // namespace event_solver_test
