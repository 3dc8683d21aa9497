// Editing an analysed table through EventManagement: insertions, deletions, spans.

#include "SolverTestSupport.h"

#include "analysis/EventSolver/EventSolverModule.h"

#include <cmath>

namespace event_solver_test {
namespace {

// Drives an IEventManagement3 object over a simulated trace and reads the effect of each edit back
// through the trace. The trace is analysed before it is handed over, since put_Trace refuses one
// without an event table. The helpers fetch the table from the trace again at each call, so counts
// and status bits are those after the latest edit. GoogleTest builds a new fixture for each test,
// so an insertion or deletion in one does not reach the next.
class EventManagementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Trace = makeTrace(spanRecipe());
        ASSERT_EQ(analyse(m_Trace.get()), S_OK) << takeError().description;
        m_Management = create<IEventManagement3>(CLSID_EventManagement);
        ASSERT_EQ(m_Management->put_Trace(m_Trace.get()), S_OK) << takeError().description;
    }

    ComPtr<IEventCollection> Table()
    {
        ComPtr<IEventCollection> table;
        m_Trace->get_EventTable(table.put());
        return table;
    }

    LONG Count()
    {
        LONG count = 0;
        Table()->get_Count(&count);
        return count;
    }

    // Goes through the physical events in table order and takes the first that carries all the
    // bits asked for: SpanStart | AddedForSpan needs both, not either. Null means none was found,
    // so callers assert on the result before using it.
    ComPtr<IPhysicalEvent> FirstWithStatus(LONG bits)
    {
        for (const auto& event : physicalEvents(Table().get())) {
            LONG status = 0;
            if (event->get_Status(&status) == S_OK && (status & bits) == bits)
                return event;
        }
        return nullptr;
    }

    // Sets a whole window from one number: 2500 gives cursors at 2300, 2500, 2520 and 2700. The
    // position is not checked here, which lets tests ask for events off the trace.
    ComPtr<IPhysicalEvent> NewEventAt(double position)
    {
        auto event = create<IPhysicalEvent2>(CLSID_PhysicalEvent);
        event->put_Type(PositiveSplice);
        event->put_Position(position);
        event->put_SubCursorAPosition(position - 200.0);
        event->put_CursorAPosition(position);
        event->put_CursorBPosition(position + 20.0);
        event->put_SubCursorBPosition(position + 200.0);
        return comQuery<IPhysicalEvent>(event.get());
    }

    ComPtr<ISinglePulseTrace> m_Trace;
    ComPtr<IEventManagement3> m_Management;
};

TEST_F(EventManagementTest, RefusesTracesWithoutATable)
{
    auto bare = makeTrace(spanRecipe());
    auto management = create<IEventManagement>(CLSID_EventManagement);
    EXPECT_EQ(management->put_Trace(bare.get()), event_solver::E_NO_EVENT_TABLE);
    EXPECT_EQ(takeError().description, "No event table has been given to manage.");
    // The refused trace was not kept: the object still answers as if none had been given.
    EXPECT_EQ(management->DeleteEvent(0), event_solver::E_NO_TRACE);
    // A null event is reported ahead of the missing trace, so the argument is checked first.
    EXPECT_EQ(management->InsertEvent(nullptr, VARIANT_FALSE), E_INVALIDARG);
}

TEST_F(EventManagementTest, DeletesByIndexWithinTheTable)
{
    const LONG before = Count();
    EXPECT_EQ(m_Management->DeleteEvent(-1), E_INVALIDARG);
    // Valid indexes run from 0 to count - 1, so the count itself is the first one past the end.
    EXPECT_EQ(m_Management->DeleteEvent(before), E_INVALIDARG);
    ASSERT_EQ(m_Management->DeleteEvent(0), S_OK) << "the launch level may go too";
    // Asks only for fewer entries, not exactly one fewer, which leaves open what else goes with
    // the deleted event.
    EXPECT_LT(Count(), before);
}

TEST_F(EventManagementTest, InsertsAnEventOnTheFibreAndRefusesOneBeyondTheTrace)
{
    const LONG before = Count();
    ASSERT_EQ(m_Management->InsertEvent(NewEventAt(2500.0).get(), VARIANT_TRUE), S_OK) << takeError().description;
    EXPECT_GT(Count(), before);
    EXPECT_EQ(m_Management->InsertEvent(NewEventAt(1e6).get(), VARIANT_FALSE), event_solver::E_EVENT_BEYOND_TRACE);
    EXPECT_EQ(takeError().description, "The Event position to insert is farther than the trace length.");
    // A position before the start gets the same code as one past the far end.
    EXPECT_EQ(m_Management->InsertEvent(NewEventAt(-50.0).get(), VARIANT_FALSE), event_solver::E_EVENT_BEYOND_TRACE);
}

TEST_F(EventManagementTest, InsertingOverAnExistingEventFailsAndKeepsTheTable)
{
    // The end of the fibre gives a position that is certain to be occupied.
    auto end = FirstWithStatus(EndOfFiber);
    ASSERT_TRUE(end);
    double position = 0.0;
    end->get_Position(&position);
    const LONG before = Count();
    EXPECT_EQ(m_Management->InsertEvent(NewEventAt(position).get(), VARIANT_FALSE), event_solver::E_CANNOT_INSERT_EVENT);
    EXPECT_EQ(takeError().description, "This event cannot be inserted at this location.");
    EXPECT_EQ(Count(), before);
}

TEST_F(EventManagementTest, SpansAtFreePositionsAddEventsForThem)
{
    ASSERT_EQ(m_Management->SetSpans(3000.0, 9000.0), S_OK) << takeError().description;
    // Asking for AddedForSpan as well shows that the event was created by SetSpans, not that an
    // existing one was marked.
    auto start = FirstWithStatus(SpanStart | AddedForSpan);
    auto end = FirstWithStatus(SpanEnd | AddedForSpan);
    ASSERT_TRUE(start);
    ASSERT_TRUE(end);
    double length = 0.0;
    m_Trace->get_SpansLength(&length);
    // 9000 - 3000 = 6000, with 50 allowed either way.
    EXPECT_NEAR(length, 6000.0, 50.0);
}

TEST_F(EventManagementTest, ToleranceIsNotSetUntilGiven)
{
    double tolerance = 0.0;
    m_Management->get_Tolerance(&tolerance);
    // NaN stands for a tolerance not yet given. It compares unequal even to itself, so an equality
    // check could not be used; starting from 0.0 makes a getter that writes nothing fail.
    EXPECT_TRUE(std::isnan(tolerance));
    m_Management->put_Tolerance(-5.0);
    m_Management->get_Tolerance(&tolerance);
    // A negative tolerance is stored and returned as given, with no clamping.
    EXPECT_EQ(tolerance, -5.0);
    EXPECT_EQ(m_Management->ResetSpans(), S_OK);
}

} // namespace
} // namespace event_solver_test
