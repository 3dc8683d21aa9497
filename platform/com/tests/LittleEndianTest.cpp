// Little-endian numbers read from golden bytes: the top byte set, so that a sign carried by the
// promotion to int shows, and each read at the very end of its buffer.

#include "platform/com/LittleEndian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

constexpr std::array<std::uint8_t, 10> kBytes = {0xAA, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x89};

TEST(LittleEndian, ReadsTheLowByteFirstUpToTheBufferEnd)
{
    const struct {
        std::uint64_t read;
        std::uint64_t expected;
        const char* why;
    } cases[] = {
        {readU16(kBytes), 0x01AA, "two bytes from the start"},
        {readU16(kBytes, 8), 0x8908, "the last two bytes, top bit set"},
        {readU24(kBytes, 7), 0x890807, "the last three bytes"},
        {readU32(kBytes, 6), 0x89080706, "the last four bytes, top bit set"},
        {readU64(kBytes, 2), 0x8908070605040302, "the last eight bytes, top bit set"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read, c.expected) << c.why;
}

TEST(LittleEndian, ReadsIeeeNumbersFromTheirStoredBytes)
{
    constexpr std::uint8_t kMinusOneAndAHalf[] = {0x00, 0x00, 0xC0, 0xBF};
    constexpr std::uint8_t kTenth[] = {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F};
    EXPECT_EQ(readF32(kMinusOneAndAHalf), -1.5f);
    EXPECT_EQ(readF64(kTenth), 0.1);
}

TEST(LittleEndian, TextKeepsEveryWholeUnitAndLeavesAnOddByte)
{
    constexpr std::uint8_t kUnits[] = {0x41, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0x00, 0x7A};
    EXPECT_EQ(readUtf16(kUnits), std::u16string(u"A\u20AC\xD83D\0", 4));
    EXPECT_EQ(readUtf16({}), u"");
}

} // namespace
