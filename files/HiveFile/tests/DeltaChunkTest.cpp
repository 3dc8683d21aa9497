/*
 * Pins down the packed chunk format by unpacking short hand-written hex chunks. A chunk is a
 * 3-byte little-endian size, a map of 2-bit codes and then the slots' data; two slots make a group
 * of 32 output bytes, one filling the even positions and one the odd. Good chunks are compared
 * byte for byte, damaged ones must be refused.
 */
#include "files/HiveFile/DeltaChunk.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using namespace hive_test;

namespace {

// The room is filled with 0xEE rather than 0, so a byte counted as produced but not written shows
// up in the comparison. The result is cut to the produced length.
std::vector<std::uint8_t> unpacked(const std::vector<std::uint8_t>& chunk, std::size_t roomSize = 64)
{
    std::vector<std::uint8_t> room(roomSize, 0xEE);
    const auto result = unpackDeltaChunk(chunk, room);
    EXPECT_TRUE(result.ok()) << result.problem;
    room.resize(result.produced);
    return room;
}

} // namespace

TEST(DeltaChunk, SlotsUnpackIntoTheirLanes)
{
    struct Case {
        const char* why;
        const char* chunk;
        const char* expected;
    };
    // In these maps code 0 is a run of one byte, 1 is 16 raw bytes, and 3 is a base byte followed
    // by 16 two-bit decrements. E4 holds the pairs 0, 1, 2, 3 from the low end, so base 10 gives
    // 10, 0F, 0D, 0A.
    const std::array cases {
        Case { "an empty chunk still carries one group", "000000 00 11 22", "" },
        Case { "runs fill the even and the odd lane", "040000 00 AB CD", "ABCDABCD" },
        Case { "raw slot gives the lane's bytes in order, a run the other lane",
            "100000 01 000102030405060708090A0B0C0D0E0F 77",
            "0077 0177 0277 0377 0477 0577 0677 0777" },
        Case { "delta slot with base 05 and decrements of 1 wraps below zero",
            "200000 03 0555555555 00 00 00",
            "0400 0300 0200 0100 0000 FF00 FE00 FD00 FC00 FB00 FA00 F900 F800 F700 F600 F500" },
        Case { "delta decrements are taken low pair first",
            "080000 03 10E4000000 00",
            "1000 0F00 0D00 0A00" },
        Case { "second group of a 33-byte chunk", "210000 00 01 02 03 04", "0102010201020102010201020102010201020102010201020102010201020102 03" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(unpacked(fromHex(c.chunk)), fromHex(c.expected));
    }
}

TEST(DeltaChunk, OutputBeyondTheSizeIsNeverWritten)
{
    std::vector<std::uint8_t> room(40, 0xEE);
    // Size 32 still needs a second group, here 03 04. Its data must be present in the chunk but
    // adds no output.
    const auto result = unpackDeltaChunk(fromHex("200000 00 01 02 03 04"), room);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.produced, 32u);
    EXPECT_EQ(room[31], 0x02);
    EXPECT_EQ(room[32], 0xEE);
}

TEST(DeltaChunk, DamagedChunksAreRefused)
{
    struct Case {
        const char* why;
        const char* chunk;
        std::size_t room;
    };
    // Apart from the last case, each chunk ends before the data its size and codes call for. The
    // last one declares 0x41 = 65 bytes for a room of 64.
    const std::array cases {
        Case { "no size field", "0000", 64 },
        Case { "no code map", "000000", 64 },
        Case { "an empty chunk without its group's data", "000000 00 11", 64 },
        Case { "a multiple of 32 without the extra group", "200000 00 01 02", 64 },
        Case { "raw slot cut short", "100000 01 00010203", 64 },
        Case { "delta slot cut short", "100000 03 05 55", 64 },
        Case { "larger than the room", "410000 000000 01 02 03 04 05 06", 64 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::uint8_t> room(c.room);
        EXPECT_FALSE(unpackDeltaChunk(fromHex(c.chunk), room).ok());
    }
}
