// The engine's per-sample arrays on either side of the size from which they are cut from mapped
// chunks: every element is theirs to write, an array that grows keeps what it held, and arrays
// given back in any order leave the others whole.

#include "analysis/EventSolver/engine/LargeArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace DuveSignalProcessing {
namespace {

TEST(LargeArray, EveryElementIsWritableAndGrowingKeepsTheValues)
{
    constexpr std::size_t kMiB = std::size_t {1} << 20;
    struct Case {
        std::size_t count;
        const char* why;
    };
    const Case cases[] = {
        {1, "one element, from the heap"},
        {kMiB / 2 / 4 - 1, "just under half a huge page, from the heap"},
        {kMiB / 2 / 4, "half a huge page: mapped"},
        {2 * kMiB / 4, "a huge page exactly"},
        {2 * kMiB / 4 + 1, "one element past a huge page"},
        {5 * kMiB / 4 + 3, "several huge pages and a bit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        LargeArray<std::uint32_t> array(c.count);
        for (std::size_t i = 0; i < c.count; ++i)
            array[i] = static_cast<std::uint32_t>(i * 2654435761u);
        array.resize(2 * c.count + 1);
        array.back() = 7;
        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(array[i], static_cast<std::uint32_t>(i * 2654435761u)) << "element " << i;
    }
}

void Fill(LargeArray<std::uint32_t>& array, std::uint32_t seed)
{
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = seed + static_cast<std::uint32_t>(i);
}

bool Holds(const LargeArray<std::uint32_t>& array, std::uint32_t seed)
{
    for (std::size_t i = 0; i < array.size(); ++i)
        if (array[i] != seed + static_cast<std::uint32_t>(i))
            return false;
    return true;
}

TEST(LargeArray, ArraysGivenBackInAnyOrderLeaveTheOthersWhole)
{
    constexpr std::size_t kMiB = std::size_t {1} << 20;
    // Of one chunk, of the next one, and one longer than any chunk.
    auto first = std::make_unique<LargeArray<std::uint32_t>>(kMiB / 4);
    auto second = std::make_unique<LargeArray<std::uint32_t>>(3 * kMiB / 4);
    LargeArray<std::uint32_t> next(14 * kMiB / 4);
    LargeArray<std::uint32_t> longest(40 * kMiB / 4);
    Fill(*first, 1);
    Fill(*second, 2);
    Fill(next, 3);
    Fill(longest, 4);
    second.reset();
    first.reset();
    LargeArray<std::uint32_t> later(5 * kMiB / 4);
    Fill(later, 5);
    EXPECT_TRUE(Holds(next, 3));
    EXPECT_TRUE(Holds(longest, 4));
    EXPECT_TRUE(Holds(later, 5));
}

} // namespace
} // namespace DuveSignalProcessing
