// A trace's event marks stand on the event's own sample: another maker's trace counts its events'
// distances from a user offset the trace's samples do not start at, and the marks still sit under
// the events the curve shows.

#include "app/Duve/display/GraphEventMarks.h"
#include "app/Duve/display/CXGraphItemTickMark.h"
#include "app/Duve/display/tests/GraphTestWindow.h"

#include "model/TraceStore/TraceStore.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

namespace {

class GraphEventMarks : public ::testing::Test {
protected:
    template <class I>
    static ComPtr<I> make(REFCLSID clsid)
    {
        ComPtr<I> object;
        EXPECT_EQ(createInstance(clsid, object), S_OK);
        return object;
    }

    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"TraceStore"}); }

    // Events at the samples given, their positions 510 m short of what their samples say (1 m a
    // sample), as a file whose user offset moves its distance origin.
    static ComPtr<ITrace> TraceWithEventsAt(const std::vector<LONG>& samples)
    {
        auto trace = make<ISinglePulseTrace>(CLSID_SinglePulseTrace).as<ITrace>();
        auto table = make<IEventCollection>(CLSID_EventCollection);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (i > 0)
                table->Add(make<IFiberSection>(CLSID_FiberSection).as<IEvent>().get());
            auto event = make<IPhysicalEvent>(CLSID_PhysicalEvent);
            event->put_CursorA(samples[i]);
            event->put_CursorB(samples[i] + 5);
            event.as<IEvent>()->put_Position(samples[i] - 510.0);
            table->Add(event.as<IEvent>().get());
        }
        trace->put_EventTable(table.get());
        return trace;
    }
};

TEST_F(GraphEventMarks, MarksStandOnTheEventsOwnSamples)
{
    const std::vector<LONG> samples {600, 780, 950};
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "mirrored" : "as measured");
        GraphTestWindow window(1000);
        const auto trace = TraceWithEventsAt(samples);
        ASSERT_EQ(AddTraceEventMarks(window.graph, 0, trace.get(), reversed), 3);
        for (int k = 0; k < 3; ++k) {
            const CXGraphItemTickMark* mark = window.graph.FindEventMark(k, 0);
            ASSERT_NE(mark, nullptr) << "event " << k;
            const int expected = reversed ? 999 - samples[static_cast<std::size_t>(k)] : samples[static_cast<std::size_t>(k)];
            EXPECT_EQ(mark->GetSample(), expected) << "event " << k;
        }
    }
}

} // namespace
