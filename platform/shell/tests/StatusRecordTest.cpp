// The status record an application sends the shell by WM_COPYDATA, byte for byte.

#include "platform/shell/ShellProtocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One text and value to build a record from, with the text that should come back after padding or
// cutting.
struct RecordCase {
    std::string text;
    std::int32_t value;
    std::string expectedText; // what the 50 text bytes hold, up to the first zero
    const char* reason;
};

// The lengths lie on both sides of the 50-byte text field: 45, 0, exactly 50 and 60 characters.
// The negative value checks that the sign survives the trip through bytes.
const RecordCase kRecords[] = {
    { "Initialization successful. Application ready.", 12, "Initialization successful. Application ready.",
        "a short text is zero-filled" },
    { "", 0, "", "an empty text is all zeros" },
    { std::string(50, 'x'), 1, std::string(50, 'x'), "fifty characters leave no terminator" },
    { std::string(60, 'y'), -2, std::string(50, 'y'), "a longer text keeps its first fifty" },
};

TEST(StatusRecord, HoldsTheTextZeroFilledAndTheValueLittleEndian)
{
    for (const auto& c : kRecords) {
        SCOPED_TRACE(c.reason);
        const auto record = shell::BuildStatusRecord(c.text, c.value);
        ASSERT_EQ(record.size(), 56u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()), c.expectedText.size()), c.expectedText);
        // Everything from the end of the text up to the value at byte 52 must be zero, including
        // bytes 50 and 51 behind the text field. With fifty characters those two are the only
        // bytes this loop checks.
        for (std::size_t i = c.expectedText.size(); i < 52; ++i)
            EXPECT_EQ(record[i], 0) << "byte " << i;
        // Unsigned bits make the expected bytes plain to compute for negative values: -2 is
        // 0xFFFFFFFE, so bytes 52 to 55 are FE FF FF FF.
        const auto bits = static_cast<std::uint32_t>(c.value);
        EXPECT_EQ(record[52], bits & 0xFF);
        EXPECT_EQ(record[53], (bits >> 8) & 0xFF);
        EXPECT_EQ(record[54], (bits >> 16) & 0xFF);
        EXPECT_EQ(record[55], bits >> 24);

        // The record is read back through the same descriptor a receiver gets. lpData is not a
        // const pointer, hence the cast.
        COPYDATASTRUCT data{ shell::kStatusDataCode, static_cast<DWORD>(record.size()),
            const_cast<std::uint8_t*>(record.data()) };
        shell::Status status;
        ASSERT_TRUE(shell::ReadStatusRecord(data, status));
        EXPECT_EQ(status.text, c.expectedText);
        EXPECT_EQ(status.value, c.value);
    }
}

TEST(StatusRecord, ATextTooLongKeepsItsEnd)
{
    // The expected texts shorten step by step. The first is 51 characters and fits once the double
    // space is single. The second is 52, still 51 after that, so "Remaining" goes too. The third
    // is 65, then 64, then 54, and loses "Time:" as well to reach 48. Texts that fit stay as they
    // are, and those without such words are cut at 50.
    const struct {
        std::string text;
        std::string fitted;
    } cases[] = {
        {"Warning! Laser is ON.  1550 nm: Time Remaining 0:30", "Warning! Laser is ON. 1550 nm: Time Remaining 0:30"},
        {"Warning! Laser is ON.  1310 nm: Time Remaining: 1:15", "Warning! Laser is ON. 1310 nm: Time: 1:15"},
        {"Warning! Laser is ON.  1310 nm: Time Remaining: 0:30 (channel 12)",
            "Warning! Laser is ON. 1310 nm: 0:30 (channel 12)"},
        {"Ready", "Ready"},
        {std::string(50, 'x'), std::string(50, 'x')},
        {std::string(60, 'y'), std::string(50, 'y')},
        {"a " + std::string(60, 'z'), "a " + std::string(48, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string fitted = shell::FitStatusText(c.text);
        EXPECT_LE(fitted.size(), shell::kStatusTextChars);
        EXPECT_EQ(fitted, c.fitted);
    }
}

TEST(StatusRecord, GoldenBytesOfAReadyReport)
{
    // Four different bytes in the value show any mistake in their order: 0x01020304 must end the
    // record as 04 03 02 01.
    const auto record = shell::BuildStatusRecord("Ready", 0x01020304);
    const std::uint8_t expected[56] = { 'R', 'e', 'a', 'd', 'y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x03, 0x02, 0x01 };
    for (std::size_t i = 0; i < 56; ++i)
        EXPECT_EQ(record[i], expected[i]) << "byte " << i;
}

TEST(StatusRecord, AnotherDescriptorIsNoStatus)
{
    auto record = shell::BuildStatusRecord("x", 1);
    shell::Status status;
    // Each of the three descriptors departs from an accepted one in a single respect: the code,
    // the size or the data pointer.
    COPYDATASTRUCT otherCode{ 1473, 56, record.data() };
    EXPECT_FALSE(shell::ReadStatusRecord(otherCode, status));
    COPYDATASTRUCT shorter{ shell::kStatusDataCode, 55, record.data() };
    EXPECT_FALSE(shell::ReadStatusRecord(shorter, status));
    COPYDATASTRUCT empty{ shell::kStatusDataCode, 56, nullptr };
    EXPECT_FALSE(shell::ReadStatusRecord(empty, status));
}

} // namespace
