/*
 * Checks SorCrc16 against fixed results for short texts, with both initial values, so a change to
 * the polynomial or the bit order shows at once.
 */
#include "files/SorCodec/SorCrc16.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct CrcCase {
    std::uint16_t initial;
    std::string_view text;
    std::uint16_t expected;
    const char* why;
};

std::uint16_t crcOf(std::uint16_t initial, std::string_view text)
{
    // The length comes from the view, so no closing zero is counted, and an empty text passes a
    // length of 0.
    return SorCrc16(initial, { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() });
}

} // namespace

TEST(SorCrc16, MatchesTheCheckValuesOfBothInitialValues)
{
    const CrcCase cases[] = {
        { SorCrcInitial, "123456789", 0x29B1, "the value independent readers verify" },
        { SorCrcInitial, "abc", 0x514A, "a short text" },
        { SorCrcInitial, "", 0xFFFF, "nothing keeps the initial value" },
        { 0, "123456789", 0x31C3, "initial zero, as older writers used" },
        { 0, "abc", 0x9DD6, "initial zero, a short text" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(crcOf(c.initial, c.text), c.expected) << c.why;
}
