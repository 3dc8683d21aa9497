// Event matching between two tables through EventMatching.

#include "SolverTestSupport.h"

#include "platform/physics/Units.h"
#include "analysis/EventSolver/EventSolverModule.h"

#include <cmath>

namespace event_solver_test {
namespace {

// Checks how events of two traces are paired and how far apart they are said to be. The tests
// build bare events with this helper, which puts position and cursor A both at a and cursor B at
// b, so the same number feeds MatchEvent, which goes by cursors, and ComputeDistance, which goes
// by positions. The traces come straight from the recipe and are not analysed. The table of cases
// drives MatchEvent; the other tests cover refused arguments, distance and the default tolerance.
ComPtr<IPhysicalEvent> eventWithWindow(double a, double b)
{
    auto event = create<IPhysicalEvent2>(CLSID_PhysicalEvent);
    event->put_Position(a);
    event->put_CursorAPosition(a);
    event->put_CursorBPosition(b);
    return comQuery<IPhysicalEvent>(event.get());
}

struct MatchCase {
    double refA, refB, curA, curB;
    double tolerance;
    // Turns on the second way to match: windows from A to B that overlap count even when the A
    // cursors are further apart than the tolerance.
    bool aliasing;
    VARIANT_BOOL expected;
    const char* why;
};

// Both limits are inclusive. A cursors at 100 and 110 match at tolerance 10, and 110.001 does not.
// With the overlap test on, 100-120 and 120-140 match by touching at 120 although their A cursors
// are 20 apart with a tolerance of 5.
const MatchCase kMatches[] = {
    {100, 120, 110, 130, 10, false, VARIANT_TRUE, "cursor A exactly the tolerance apart"},
    {100, 120, 110.001, 130, 10, false, VARIANT_FALSE, "a hair further"},
    {100, 120, 115, 140, 10, true, VARIANT_TRUE, "windows overlap"},
    {100, 120, 115, 140, 10, false, VARIANT_FALSE, "windows overlap, test off"},
    {100, 120, 120, 140, 5, true, VARIANT_TRUE, "a shared end point overlaps"},
    {130, 150, 100, 120, 5, true, VARIANT_FALSE, "disjoint windows"},
};

TEST(EventMatching, MatchesByCursorAOrOverlappingWindows)
{
    auto matching = create<IEventMatching>(CLSID_EventMatching);
    auto trace = makeTrace(spanRecipe());
    for (const auto& c : kMatches) {
        auto reference = eventWithWindow(c.refA, c.refB);
        auto current = eventWithWindow(c.curA, c.curB);
        // Neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a call that returns S_OK without
        // writing its answer fails whichever result is expected.
        VARIANT_BOOL match = 5;
        ASSERT_EQ(matching->MatchEvent(trace.get(), reference.get(), trace.get(), current.get(), c.tolerance,
                      c.aliasing ? VARIANT_TRUE : VARIANT_FALSE, &match),
            S_OK)
            << c.why;
        EXPECT_EQ(match, c.expected) << c.why;
    }
}

TEST(EventMatching, ChecksItsArgumentsInOrder)
{
    auto matching = create<IEventMatching>(CLSID_EventMatching);
    auto trace = makeTrace(spanRecipe());
    auto event = eventWithWindow(0, 1);
    auto bidirectional = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
    VARIANT_BOOL match = 0;
    // Each call in this test spoils a single argument, so the code that comes back can only be
    // about that one.
    EXPECT_EQ(matching->MatchEvent(nullptr, event.get(), trace.get(), event.get(), 1, 0, &match),
        event_solver::E_INVALID_REFERENCE_TRACE);
    // A bidirectional event is a valid object but not a physical event, so it gets a code of its
    // own rather than the one for a missing event.
    EXPECT_EQ(matching->MatchEvent(trace.get(), bidirectional.get(), trace.get(), event.get(), 1, 0, &match),
        event_solver::E_REFERENCE_NEEDS_PHYSICAL_EVENT);
    EXPECT_EQ(takeError().iid, IID_IEventMatching);
    EXPECT_EQ(matching->MatchEvent(trace.get(), event.get(), trace.get(), nullptr, 1, 0, &match),
        event_solver::E_INVALID_CURRENT_EVENT);
    EXPECT_EQ(matching->MatchEvent(trace.get(), event.get(), trace.get(), event.get(), 1, 0, nullptr), E_POINTER);
}

TEST(EventMatching, DistanceIsBetweenPositions)
{
    auto matching = create<IEventMatching>(CLSID_EventMatching);
    auto trace = makeTrace(spanRecipe());
    double distance = 0.0;
    ASSERT_EQ(matching->ComputeDistance(trace.get(), eventWithWindow(1000, 1010).get(), trace.get(),
                  eventWithWindow(1012.5, 1020).get(), &distance),
        S_OK);
    // 1012.5 - 1000 = 12.5, a value doubles hold exactly.
    EXPECT_DOUBLE_EQ(distance, 12.5);
    EXPECT_EQ(matching->ComputeDistance(trace.get(), nullptr, trace.get(), eventWithWindow(0, 1).get(), &distance),
        E_INVALIDARG);
}

TEST(EventMatching, DefaultToleranceIsWhatThePulseCoversPlusTwentyMetres)
{
    TraceRecipe recipe = spanRecipe();
    recipe.input.pulseWidth = 1e-6;
    // One section with index 1.5 and no helix factor keeps the expected value simple: light goes
    // out and back, so the pulse covers c * 1e-6 / (2 * 1.5), about 99.9 m, and the tolerance is
    // about 119.9 m.
    recipe.input.sections.resize(1);
    recipe.input.sections[0].Ior = 1.5;
    recipe.input.sections[0].HelixFactor = 0.0;
    auto trace = makeTrace(recipe);
    auto matching = create<IEventMatching>(CLSID_EventMatching);
    double tolerance = 0.0;
    ASSERT_EQ(matching->get_DefaultTolerance(trace.get(), &tolerance), S_OK) << takeError().description;
    EXPECT_NEAR(tolerance, 1e-6 * physics::kSpeedOfLight / 3.0 + 20.0, 1e-6);
    auto bidirectional = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    EXPECT_EQ(matching->get_DefaultTolerance(bidirectional.get(), &tolerance), E_INVALIDARG);
}

} // namespace
} // namespace event_solver_test
