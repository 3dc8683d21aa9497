// Two analyses on two threads give the tables they give one after the other: the engine keeps
// nothing between objects (the original's event table and detector values were process-wide).

#include "LegacySolverTestSupport.h"

#include "platform/simulation/ShippedLinks.h"
#include "platform/simulation/Simulator.h"

#include <thread>

namespace legacy_solver_test {
namespace {

using legacy_solver::testing::LegacyLinkCase;

// An event of a table, as far as the server writes it.
struct Written {
    bool physical = false;
    LONG type = 0;
    LONG status = 0;
    LONG cursorA = 0;
    LONG cursorB = 0;
    bool operator==(const Written&) const = default;
};

std::vector<Written> TableOf(ITrace* trace)
{
    std::vector<Written> written;
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    LONG count = 0;
    if (table)
        table->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> item;
        table->get_Item(i, item.put());
        Written w;
        if (auto event = item.as<IPhysicalEvent>()) {
            EEventType type{};
            w.physical = true;
            event->get_Type(&type);
            w.type = type;
            event->get_Status(&w.status);
            event->get_CursorA(&w.cursorA);
            event->get_CursorB(&w.cursorB);
        }
        written.push_back(w);
    }
    return written;
}

TraceRecipe RecipeOf(const LegacyLinkCase& c)
{
    simulation::Acquisition acquisition;
    acquisition.pulseWidth = c.pulseWidth;
    acquisition.samplingPeriod = c.samplingPeriod;
    acquisition.sampleCount = c.sampleCount;
    return simulatedRecipe(simulation::simulate(simulation::shippedLink(c.link), acquisition), c);
}

// Analyses each trace `rounds` times with its own analysis object and keeps the last table.
std::vector<Written> AnalyseRepeatedly(IEventAnalysis* analysis, ITrace* trace, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        if (analysis->Analyse() != S_OK)
            return {};
    }
    return TableOf(trace);
}

TEST(ConcurrentAnalyses, GiveTheTablesOfAnalysesOneAfterTheOther)
{
    const LegacyLinkCase cases[] = {
        {"span-25km", 100e-9, 10e-9, 8192, 100, 25000.0, "splices and a reflection"},
        {"span-80km", 1e-6, 100e-9, 16384, 20, 80000.0, "a reflection and an unreflective end"},
    };
    ComPtr<IEventAnalysis> analyses[2];
    ComPtr<ISinglePulseTrace> traces[2];
    std::vector<Written> alone[2];
    for (int k = 0; k < 2; ++k) {
        analyses[k] = createAnalysis();
        traces[k] = makeTrace(RecipeOf(cases[k]));
        ASSERT_EQ(analyses[k]->put_Trace(traces[k].get()), S_OK);
        alone[k] = AnalyseRepeatedly(analyses[k].get(), traces[k].get(), 1);
        ASSERT_GT(alone[k].size(), 3u);
    }
    ASSERT_NE(alone[0], alone[1]);

    std::vector<Written> together[2];
    std::thread first([&] { together[0] = AnalyseRepeatedly(analyses[0].get(), traces[0].get(), 2); });
    std::thread second([&] { together[1] = AnalyseRepeatedly(analyses[1].get(), traces[1].get(), 2); });
    first.join();
    second.join();
    EXPECT_EQ(together[0], alone[0]);
    EXPECT_EQ(together[1], alone[1]);
}

} // namespace
} // namespace legacy_solver_test
