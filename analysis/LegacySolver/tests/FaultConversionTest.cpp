// The engine's faults as the trace's event table: types, status bits, cursors and the
// sub-events of groups.

#include "LegacySolverTestSupport.h"

#include "analysis/LegacySolver/FaultConversion.h"
#include "analysis/LegacySolver/engine/EventSlot.h"

namespace legacy_solver_test {
namespace {

using legacy_solver::ConvertFaults;
using legacy_solver::ft_CL_FAULT;
using legacy_solver::ft_CL_FAULT_LIST;

// Checks the conversion from the engine's faults to the event table without running the engine.
// Each test spells out a short fault list as specs; Convert builds the real list from them and
// passes it to ConvertFaults, and EventsOf reads the resulting COM table back into plain structs.
// The order of the specs matters, because grouped faults belong together by their place in the
// list: a group runs until its closer, or stays open until the list ends or an echo beyond the end
// follows.
struct FaultSpec {
    std::uint16_t type;
    // The default of 1 adds no status bit. In the tests below 0x0400 comes out as Saturated and
    // 0x0002 as AddedByUser.
    std::uint16_t flags = 1;
    std::uint16_t position = 0;
    // Counted from position: cursor B is their sum, so 500 and 40 give 540.
    std::uint16_t length = 0;
    std::uint16_t subCursorA = 0;
    // For a group's member this becomes the sub-event's peak position, which may differ from
    // position.
    std::uint16_t subEventIndex = 0;
    std::uint16_t subCursorB = 0;
    float level = 1000.0f;
};

// The list takes ownership of each fault and is destroyed on return, so the result has to stand
// without it.
legacy_solver::ConvertedFaults Convert(std::initializer_list<FaultSpec> specs)
{
    ft_CL_FAULT_LIST faults;
    for (const FaultSpec& spec : specs) {
        auto fault = std::make_unique<ft_CL_FAULT>();
        fault->type = spec.type;
        fault->flags = spec.flags;
        fault->position = spec.position;
        fault->length = spec.length;
        fault->subCursorA = spec.subCursorA;
        fault->subEventIndex = spec.subEventIndex;
        fault->subCursorB = spec.subCursorB;
        fault->level = spec.level;
        faults.Append(std::move(fault));
    }
    return ConvertFaults(faults);
}

struct Event {
    ComPtr<IPhysicalEvent> physical; // null for a fibre section
    EEventType type{};
    LONG status = 0;
    LONG cursorA = 0, cursorB = 0, subCursorA = 0, subCursorB = 0;
    std::vector<ComPtr<ISubEvent>> subEvents;
};

std::vector<Event> EventsOf(IEventCollection* table)
{
    std::vector<Event> events;
    LONG count = 0;
    table->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> item;
        table->get_Item(i, item.put());
        Event e;
        // The query fails for a fibre section, which leaves physical null and the other fields at
        // their defaults. The entry is still added, so indices in the tests count sections too.
        e.physical = item.as<IPhysicalEvent>();
        if (e.physical) {
            e.physical->get_Type(&e.type);
            e.physical->get_Status(&e.status);
            e.physical->get_CursorA(&e.cursorA);
            e.physical->get_CursorB(&e.cursorB);
            e.physical->get_SubCursorA(&e.subCursorA);
            e.physical->get_SubCursorB(&e.subCursorB);
            ComPtr<ISubEventCollection> subEvents;
            e.physical->get_SubEvents(subEvents.put());
            // Stays zero when the event has no collection of sub-events, and the loop below is
            // then skipped.
            LONG subCount = 0;
            if (subEvents)
                subEvents->get_Count(&subCount);
            for (LONG k = 0; k < subCount; ++k) {
                ComPtr<ISubEvent> sub;
                subEvents->get_Item(k, sub.put());
                e.subEvents.push_back(sub);
            }
        }
        events.push_back(e);
    }
    return events;
}

EEventType TypeOf(ISubEvent* sub)
{
    EEventType type{};
    sub->get_Type(&type);
    return type;
}

LONG StatusOf(ISubEvent* sub)
{
    LONG status = 0;
    sub->get_Status(&status);
    return status;
}

// 0x0402 is 0x0400 and 0x0002 together, and each bit must arrive as its own status beside the end
// of fibre that the type gives. Without a start in the list the launch level stays unset.
TEST(FaultConversion, AnEndOnAPeakWithFlagsIsASaturatedReflectiveEndAddedByTheUser)
{
    const auto converted =
        Convert({{.type = legacy_solver::kEndOnPeak, .flags = 0x0402, .position = 500, .length = 40}});
    const auto events = EventsOf(converted.table.get());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Reflection);
    EXPECT_EQ(events[0].status, EndOfFiber | Saturated | AddedByUser);
    EXPECT_EQ(events[0].cursorA, 500);
    EXPECT_EQ(events[0].cursorB, 540);
    EXPECT_FALSE(converted.launchLevel);
}

TEST(FaultConversion, TheStartGivesTheLaunchEventAndItsLevel)
{
    const auto converted = Convert({{.type = legacy_solver::kStart, .position = 0, .length = 36, .level = 39.5f}});
    const auto events = EventsOf(converted.table.get());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Reflection);
    EXPECT_EQ(events[0].status, LaunchLevel);
    ASSERT_TRUE(converted.launchLevel);
    // An exact comparison holds because 39.5 has an exact float value, so widening it to double
    // changes nothing.
    EXPECT_EQ(*converted.launchLevel, 39.5);
}

// Cursor B is 1000 + 12 = 1012. The fault's sub-cursor B of 1005 lies before it and is raised to
// 1012, while sub-cursor A keeps its 500, well before cursor A.
TEST(FaultConversion, SubCursorBIsNeverBeforeCursorB)
{
    const auto converted = Convert({{.type = legacy_solver::kDrop, .position = 1000, .length = 12, .subCursorA = 500,
        .subCursorB = 1005}});
    const auto events = EventsOf(converted.table.get());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, NegativeSplice);
    EXPECT_EQ(events[0].subCursorA, 500);
    EXPECT_EQ(events[0].subCursorB, 1012);
}

// Five faults give five entries in the same order. The end on a drop keeps the type of a loss and
// shows the end of the fibre only in its status.
TEST(FaultConversion, SectionsBecomeFibreSectionsBetweenTheEvents)
{
    const auto converted = Convert({{.type = legacy_solver::kStart}, {.type = legacy_solver::kSection},
        {.type = legacy_solver::kGain, .position = 700}, {.type = legacy_solver::kSection},
        {.type = legacy_solver::kEndOnDrop, .position = 900}});
    const auto events = EventsOf(converted.table.get());
    ASSERT_EQ(events.size(), 5u);
    EXPECT_FALSE(events[1].physical);
    EXPECT_FALSE(events[3].physical);
    EXPECT_EQ(events[2].type, PositiveSplice);
    EXPECT_EQ(events[4].type, NegativeSplice);
    EXPECT_EQ(events[4].status, EndOfFiber);
}

// No grouped event comes before either section, so neither may open a group or become a sub-event.
// The second one carries a length and a sub-cursor of 9000, which must not turn it into a physical
// event.
TEST(FaultConversion, AGroupedSectionOutsideAGroupIsAFibreSection)
{
    const auto converted = Convert({{.type = legacy_solver::kStart}, {.type = legacy_solver::kGroupedSection},
        {.type = legacy_solver::kDrop, .position = 300}, {.type = legacy_solver::kGroupedSection, .position = 310,
            .length = 9000, .subCursorB = 9000},
        {.type = legacy_solver::kEndOnPeak, .position = 800}});
    const auto events = EventsOf(converted.table.get());
    ASSERT_EQ(events.size(), 5u);
    EXPECT_FALSE(events[1].physical);
    EXPECT_FALSE(events[3].physical);
}

// Three faults become one event: the closer adds no sub-event. The group reads as a Reflection
// although its members are a loss and a gain, whose own types survive only in the sub-events. It
// spans 300 to 320, and the second member's peak is its sub-event index 322, not its position 320.
TEST(FaultConversion, AClosedGroupIsOneEventWithItsMembersAsSubEvents)
{
    const auto converted = Convert({{.type = legacy_solver::kGroupedDrop, .position = 300, .length = 20,
                                       .subEventIndex = 300},
        {.type = legacy_solver::kGroupedGain, .position = 320, .subEventIndex = 322},
        {.type = legacy_solver::kGroupCloser, .flags = 0, .position = 300}});
    const auto events = EventsOf(converted.table.get());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Reflection);
    EXPECT_EQ(events[0].status, 0);
    EXPECT_EQ(events[0].cursorA, 300);
    EXPECT_EQ(events[0].cursorB, 320);
    ASSERT_EQ(events[0].subEvents.size(), 2u);
    EXPECT_EQ(TypeOf(events[0].subEvents[0].get()), NegativeSplice);
    EXPECT_EQ(TypeOf(events[0].subEvents[1].get()), PositiveSplice);
    LONG position = 0;
    events[0].subEvents[1]->get_PeakPositionIndex(&position);
    EXPECT_EQ(position, 322);
}

// The section between the members gives no sub-event, yet its 0x0400 must not be lost: it shows as
// Saturated on the launch's sub-event. The launch level is still taken from the grouped start.
TEST(FaultConversion, AGroupedLaunchTakesTheStatusOfTheSectionInsideIt)
{
    const auto converted = Convert({{.type = legacy_solver::kGroupedStart, .level = 39.0f},
        {.type = legacy_solver::kGroupedSection, .flags = 0x0400}, {.type = legacy_solver::kGroupedDrop},
        {.type = legacy_solver::kGroupCloser, .flags = 0}});
    const auto events = EventsOf(converted.table.get());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Reflection);
    ASSERT_EQ(events[0].subEvents.size(), 2u);
    EXPECT_EQ(StatusOf(events[0].subEvents[0].get()), Saturated);
    ASSERT_TRUE(converted.launchLevel);
    EXPECT_EQ(*converted.launchLevel, 39.0);
}

// The engine leaves a group whose last member is the fibre end without a closer; the original
// dropped such a group, and with it the end of the fibre, and the echoes after it. The group's
// event is the fibre end, of its end member's type, saturated when its reflection saturated.
TEST(FaultConversion, AGroupStillOpenAtTheEndKeepsItsEventAsTheFibreEnd)
{
    // One end member and the flags of the peak before it, with the type and status the whole group
    // must then show.
    struct Case {
        std::uint16_t end;
        std::uint16_t peakFlags;
        EEventType type;
        LONG status;
    };
    const Case cases[] = {
        {legacy_solver::kGroupedEndOnPeak, 1, Reflection, EndOfFiber},
        {legacy_solver::kGroupedEndOnDrop, 1, NegativeSplice, EndOfFiber},
        {legacy_solver::kGroupedEndOnGain, 1, PositiveSplice, EndOfFiber},
        {legacy_solver::kGroupedEndOnEcho, 1, Reflection, Echo | EndOfFiber},
        {legacy_solver::kGroupedEndOnDrop, 0x0401, NegativeSplice, EndOfFiber | Saturated},
    };
    for (const Case& c : cases) {
        // The cases share the assertions below, so a failure needs this text to tell which one it
        // came from.
        SCOPED_TRACE(testing::Message() << "end member " << c.end << ", peak flags " << c.peakFlags);
        const auto converted = Convert({{.type = legacy_solver::kStart}, {.type = legacy_solver::kSection},
            {.type = legacy_solver::kGroupedPeak, .flags = c.peakFlags, .position = 800, .subEventIndex = 800},
            {.type = legacy_solver::kGroupedSection}, {.type = c.end, .subEventIndex = 830}});
        const auto events = EventsOf(converted.table.get());
        // The launch, the section after it and the group: the grouped peak, section and end fold
        // into the third entry.
        ASSERT_EQ(events.size(), 3u);
        const Event& group = events[2];
        ASSERT_TRUE(group.physical);
        EXPECT_EQ(group.cursorA, 800);
        EXPECT_EQ(group.type, c.type);
        EXPECT_EQ(group.status, c.status);
        ASSERT_EQ(group.subEvents.size(), 2u);
        EXPECT_EQ(TypeOf(group.subEvents[1].get()), c.type);
        // Saturated is masked out because the last case sets it on the peak, not on the end: the
        // group must show it, and the end member's own bit is left open.
        EXPECT_EQ(StatusOf(group.subEvents[1].get()) & ~Saturated, c.status & ~Saturated);
    }
}

// A patch cord's launch and end make one group: its event is the launch, the end its member.
TEST(FaultConversion, AnOpenGroupOfTheLaunchStaysTheLaunch)
{
    // Unlike a group opened by a peak, this one does not take over its end member's status: only
    // the second sub-event says that the fibre ends.
    const auto converted = Convert({{.type = legacy_solver::kGroupedStart, .level = 39.0f},
        {.type = legacy_solver::kGroupedSection}, {.type = legacy_solver::kGroupedEndOnPeak, .subEventIndex = 195}});
    const auto events = EventsOf(converted.table.get());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Reflection);
    EXPECT_FALSE(events[0].status & EndOfFiber);
    ASSERT_EQ(events[0].subEvents.size(), 2u);
    EXPECT_EQ(StatusOf(events[0].subEvents[1].get()), EndOfFiber);
}

// The echo must not become a third sub-event of the group that no closer ended. It stands as a
// second event with its own cursor at 1600, while the group keeps the peak and the fibre end.
TEST(FaultConversion, AnEchoAfterAnOpenGroupEndsItAndIsAnEventOfItsOwn)
{
    const auto converted = Convert({{.type = legacy_solver::kGroupedPeak, .position = 800},
        {.type = legacy_solver::kGroupedSection}, {.type = legacy_solver::kGroupedEndOnPeak, .subEventIndex = 830},
        {.type = legacy_solver::kEchoBeyondEnd, .position = 1600}});
    const auto events = EventsOf(converted.table.get());
    ASSERT_EQ(events.size(), 2u);
    ASSERT_EQ(events[0].subEvents.size(), 2u);
    EXPECT_EQ(StatusOf(events[0].subEvents[1].get()), EndOfFiber);
    EXPECT_EQ(events[1].type, Reflection);
    EXPECT_EQ(events[1].status, Echo);
    EXPECT_EQ(events[1].cursorA, 1600);
}

} // namespace
} // namespace legacy_solver_test
