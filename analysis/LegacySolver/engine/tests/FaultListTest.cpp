// The fault record and the owning list the engine's result travels on.

#include "analysis/LegacySolver/engine/FaultList.h"

#include <gtest/gtest.h>

namespace legacy_solver {
namespace {

// The list owns its records, so a fault is made as a unique_ptr that Append can take over; fields
// other than the type keep their defaults.
std::unique_ptr<ft_CL_FAULT> FaultOfType(std::uint16_t type)
{
    auto fault = std::make_unique<ft_CL_FAULT>();
    fault->type = type;
    return fault;
}

TEST(FaultRecord, StartsWithZeroCursorsAndNoneInItsValues)
{
    const ft_CL_FAULT fault;
    EXPECT_EQ(fault.type, 0);
    EXPECT_EQ(fault.flags, 0);
    EXPECT_EQ(fault.subCursorA, 0);
    EXPECT_EQ(fault.subEventIndex, 0);
    EXPECT_EQ(fault.position, 0);
    EXPECT_EQ(fault.markerR1, 0);
    EXPECT_EQ(fault.subCursorB, 0);
    EXPECT_EQ(fault.length, 0);
    // 1000 stands for "none" in the values, which keeps a measured 0 dB apart from a value that
    // was not measured.
    EXPECT_EQ(fault.loss, 1000.0f);
    EXPECT_EQ(fault.secondValue, 1000.0f);
    EXPECT_EQ(fault.reflectance, 1000.0f);
    EXPECT_EQ(fault.level, 1000.0f);
}

TEST(FaultList, FirstOnAnEmptyListIsNullAndCountsNothing)
{
    ft_CL_FAULT_LIST list;
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Count(), 0u);
    // A walk counts as started once First has been called, even when there was no record to stand
    // on.
    EXPECT_TRUE(list.WalkStarted());
}

TEST(FaultList, AppendToAnEmptyListMakesTheRecordHeadAndTail)
{
    ft_CL_FAULT_LIST list;
    list.Append(FaultOfType(11));
    EXPECT_EQ(list.Count(), 1u);
    ASSERT_NE(list.First(), nullptr);
    EXPECT_EQ(list.Current()->type, 11);
    EXPECT_EQ(list.Next(), nullptr);
}

TEST(FaultList, WalksInAppendOrderAndHasNoCurrentPastTheEnd)
{
    ft_CL_FAULT_LIST list;
    // The types are in neither rising nor falling order, so a list that sorted them would fail.
    for (std::uint16_t type : {11, 12, 2})
        list.Append(FaultOfType(type));
    std::vector<int> walked;
    for (ft_CL_FAULT* fault = list.First(); fault; fault = list.Next())
        walked.push_back(fault->type);
    EXPECT_EQ(walked, (std::vector<int>{11, 12, 2}));
    EXPECT_EQ(list.Current(), nullptr);
    // Asking again past the end still gives null; the walk does not wrap round to the head.
    EXPECT_EQ(list.Next(), nullptr);
}

TEST(FaultList, DeleteAllEmptiesTheListAndItsWalk)
{
    ft_CL_FAULT_LIST list;
    list.Append(FaultOfType(4));
    // The walk is put on the record first, so that the null from Current below shows that
    // DeleteAll resets the cursor too.
    list.First();
    list.DeleteAll();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.First(), nullptr);
}

} // namespace
} // namespace legacy_solver
