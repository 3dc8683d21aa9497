// The shipped links analysed through the server and read back from the trace's event table,
// checked against the simulator's ground truth. The server writes types, status bits and cursors
// only; the trace analysis measures losses and reflectances afterwards, and the engine's own
// tests check its measurements.

#include "LegacySolverTestSupport.h"

namespace legacy_solver_test {
namespace {

using legacy_solver::testing::FoundEvent;
using legacy_solver::testing::kLegacyLinks;
using legacy_solver::testing::LegacyLinkName;

class LinkAnalysedThroughTheServer : public legacy_solver::testing::LegacyLinkTest {
protected:
    void Analyse() override
    {
        m_TraceObject = makeTrace(simulatedRecipe(m_Trace, GetParam()));
        ASSERT_EQ(analyse(m_TraceObject.get()), S_OK) << takeError().description;
        ComPtr<IEventCollection> table;
        ASSERT_EQ(m_TraceObject->get_EventTable(table.put()), S_OK);
        ASSERT_TRUE(table);
        ReadTable(table.get());
    }

    void ReadTable(IEventCollection* table)
    {
        for (const auto& event : physicalEvents(table))
            ReadEvent(event.get());
    }

    // A physical event, and the fibre end where a group's member carries it.
    void ReadEvent(IPhysicalEvent* event)
    {
        FoundEvent e;
        EEventType type{};
        LONG status = 0;
        LONG cursorA = 0;
        event->get_Type(&type);
        event->get_Status(&status);
        event->get_CursorA(&cursorA);
        // The end of the trace, where the fibre goes on beyond it, is no event of the link.
        if (type == ContinuousFiber || type == EndOfAnalysis)
            return;
        e.position = cursorA;
        e.reflective = type == Reflection;
        e.launch = (status & LaunchLevel) != 0;
        e.fibreEnd = (status & EndOfFiber) != 0;
        m_Found.push_back(e);
        ComPtr<ISubEventCollection> subEvents;
        event->get_SubEvents(subEvents.put());
        LONG count = 0;
        if (subEvents)
            subEvents->get_Count(&count);
        for (LONG k = 0; k < count; ++k) {
            ComPtr<ISubEvent> sub;
            subEvents->get_Item(k, sub.put());
            LONG subStatus = 0;
            sub->get_Status(&subStatus);
            if (!(subStatus & EndOfFiber))
                continue;
            FoundEvent end;
            sub->get_PositionIndex(&end.position);
            sub->get_Type(&type);
            end.reflective = type == Reflection;
            end.fibreEnd = true;
            m_Found.push_back(end);
        }
    }

    ComPtr<ISinglePulseTrace> m_TraceObject;
};

TEST_P(LinkAnalysedThroughTheServer, FindsEveryEventAboveTwiceTheSpliceThreshold)
{
    ExpectEveryEventAboveTwiceTheSpliceThresholdFound();
}

TEST_P(LinkAnalysedThroughTheServer, TypesReflectionsAsReflections)
{
    ExpectReflectionsFoundReflective();
}

TEST_P(LinkAnalysedThroughTheServer, FindsTheFibreEndWhereTheLinkEnds)
{
    ExpectFibreEndWhereTheLinkEnds();
}

TEST_P(LinkAnalysedThroughTheServer, ReportsNoEventWhereTheLinkHasNone)
{
    ExpectNoEventWhereTheLinkHasNone();
}

// Within a dB of the launch the simulator sets: the engine's launch level is the backscatter's.
TEST_P(LinkAnalysedThroughTheServer, SetsTheInjectionLevelToTheLaunchLevel)
{
    double level = 0.0;
    ASSERT_EQ(m_TraceObject->get_InjectionLevel(&level), S_OK);
    EXPECT_NEAR(level, m_Trace.acquisition.injectionLevel, 1.0);
}

INSTANTIATE_TEST_SUITE_P(SimulatedLinks, LinkAnalysedThroughTheServer, ::testing::ValuesIn(kLegacyLinks),
    LegacyLinkName);

} // namespace
} // namespace legacy_solver_test
