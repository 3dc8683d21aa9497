// The event table: the automatic section, the table's limit, deletions and the fault list made
// from the table.

#include "EngineTestTrace.h"

#include "analysis/LegacySolver/engine/Detector.h"
#include "analysis/LegacySolver/engine/FaultList.h"

#include <gtest/gtest.h>

namespace legacy_solver {
namespace {

using testing::TypicalTrace;

// A fibre falling 0.2/1024 dB per sample from 35 dB, with a 1 dB drop after sample 2000.
std::vector<std::uint16_t> FibreWithDrop()
{
    std::vector<std::uint16_t> samples(4000);
    for (int i = 0; i < 4000; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(35000 - 0.2 * i - (i > 2000 ? 1024 : 0));
    return samples;
}

// Each test builds its own table through Add and reads it back by index, so the order of the
// records matters as much as what they hold.
class EventTable : public ::testing::Test {
protected:
    // Records are added without carrying out deletions, so that the table holds what was added.
    void Add(int type, int position, float value = 0.1f) { detector.AddRecord(type, position, value, false); }

    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (int k = 0; k < detector.EventCount(); ++k)
            types.push_back(detector.Event(k).type);
        return types;
    }

    // The trace has to be declared before the detector: members are initialised in the order of
    // declaration, and the detector is built from the record that trace.Input() points at the
    // samples.
    testing::TestTrace trace = TypicalTrace(FibreWithDrop());
    ft_CL_DETECTOR detector{trace.Input()};
};

TEST_F(EventTable, PutsASectionBeforeAnEventThatFollowsAnEvent)
{
    Add(kStart, 0, 0.0f);
    Add(kDrop, 2000);
    ASSERT_EQ(Types(), (std::vector<int>{kStart, kSection, kDrop}));
    const ft_EVENT_SLOT& section = detector.Event(1);
    // Nobody added this section. It lies halfway between its neighbours, (0 + 2000) / 2 = 1000,
    // and a record ends where the next one begins, the last one at the last sample, 3999.
    EXPECT_EQ(section.position, 1000);
    EXPECT_EQ(section.sectionEnd, 2000);
    EXPECT_EQ(section.code, 2);
    EXPECT_FLOAT_EQ(section.value, 0.0006f);
    EXPECT_EQ(detector.Event(0).sectionEnd, 1000);
    EXPECT_EQ(detector.Event(2).sectionEnd, 3999);
}

TEST_F(EventTable, AddsNothingOnceItHolds150Records)
{
    Add(kStart, 0, 0.0f);
    // Sections and drops alternate, so two events never follow each other. At one record per call
    // the 149th goes in at 6 * 149 = 894, and the two calls after the loop lie beyond that.
    for (int k = 1; detector.EventCount() < 150; ++k)
        Add(k % 2 ? kSection : kDrop, 6 * k);
    Add(kDrop, 950);
    Add(kSection, 960);
    EXPECT_EQ(detector.EventCount(), 150);
}

TEST_F(EventTable, DeletingADropWithItsSectionJoinsTheSections)
{
    Add(kStart, 0, 0.0f);
    Add(kDrop, 300);
    Add(kSection, 310);
    Add(kDrop, 600);
    Add(kSection, 610);
    ASSERT_EQ(Types(), (std::vector<int>{kStart, kSection, kDrop, kSection, kDrop, kSection}));
    // Index 2 is the drop at 300. Its section at 310 goes with it, and the automatic section at
    // index 1 then reaches on to the next drop, at 600.
    detector.DeleteRecord(2, true);
    EXPECT_EQ(Types(), (std::vector<int>{kStart, kSection, kDrop, kSection}));
    EXPECT_EQ(detector.Event(1).sectionEnd, 600);
    EXPECT_EQ(detector.Event(2).position, 600);
}

TEST_F(EventTable, OfStartSectionAndEndOfRangeGivesThreeFaults)
{
    Add(kStart, 0, 0.0f);
    Add(kSection, 40);
    Add(kEndOfRange, 3999, 0.0f);
    ft_CL_FAULT_LIST faults;
    detector.AppendFaults(faults);
    ASSERT_EQ(faults.Count(), 3u);
    const ft_CL_FAULT* start = faults.First();
    EXPECT_EQ(start->type, kStart);
    EXPECT_EQ(start->position, 0);
    EXPECT_EQ(start->length, 40);
    const ft_CL_FAULT* section = faults.Next();
    EXPECT_EQ(section->type, kSection);
    EXPECT_EQ(section->position, 40);
    // The length expected here is 3999, the position where the section ends, and not the 3959
    // samples between 40 and that end.
    EXPECT_EQ(section->length, 3999);
    const ft_CL_FAULT* end = faults.Next();
    EXPECT_EQ(end->type, kEndOfRange);
    EXPECT_EQ(end->position, 3999);
    EXPECT_EQ(end->length, 0);
}

TEST_F(EventTable, RecordsBeyondTheTraceAtItsLastSample)
{
    Add(kStart, 0, 0.0f);
    Add(kDrop, 5000);
    // The drop is read through the last index because a section is put between it and the start.
    EXPECT_EQ(detector.Event(detector.EventCount() - 1).position, 3999);
}

} // namespace
} // namespace legacy_solver
