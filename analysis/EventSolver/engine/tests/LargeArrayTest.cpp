// The engine's per-sample arrays on either side of the size from which they are mapped on their
// own: every element is theirs to write, and an array that grows keeps what it held.

#include "analysis/EventSolver/engine/LargeArray.h"

#include <gtest/gtest.h>

#include <cstdint>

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

} // namespace
} // namespace DuveSignalProcessing
