#include "files/TraceFileIO/ImplodeCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A stream of the implode format written by hand: binary mode, dictionary 4096, every byte a
// literal (a 0 bit, then its 8 bits low first), closed by the end code (a 1 bit, the 7-bit length
// code of symbol 15 read as zeros, then eight 1 bits).
std::vector<std::uint8_t> literalStream(std::string_view text)
{
    std::vector<std::uint8_t> stream { 0x00, 0x06 };
    std::uint32_t buffer = 0;
    int bits = 0;
    const auto put = [&](std::uint32_t value, int count) {
        buffer |= value << bits;
        bits += count;
        while (bits >= 8) {
            stream.push_back(static_cast<std::uint8_t>(buffer));
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (unsigned char c : text) {
        put(0, 1);
        put(c, 8);
    }
    put(1, 1);
    put(0, 7);
    put(0xFF, 8);
    if (bits > 0)
        stream.push_back(static_cast<std::uint8_t>(buffer));
    return stream;
}

std::string text(const std::vector<std::uint8_t>& bytes)
{
    return { bytes.begin(), bytes.end() };
}

TEST(ImplodeCodecTest, AHandMadeLiteralStreamExplodes)
{
    const auto result = ExplodeBytes(literalStream("RERA trace"), 100);
    EXPECT_EQ(result.status, ExplodeStatus::Complete);
    EXPECT_EQ(text(result.bytes), "RERA trace");
}

// The published example of the format: a 1024-byte dictionary with a repeated pair.
TEST(ImplodeCodecTest, TheKnownExampleStreamExplodes)
{
    const auto result = ExplodeBytes(std::vector<std::uint8_t> { 0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f }, 100);
    EXPECT_EQ(result.status, ExplodeStatus::Complete);
    EXPECT_EQ(text(result.bytes), "AIAIAIAIAIAIA");
}

TEST(ImplodeCodecTest, ImplodedRecordsExplodeBackWithTheFormatsHeader)
{
    std::vector<std::uint8_t> record(20000);
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<std::uint8_t>((i * 7 / 13) ^ (i >> 9));
    std::vector<std::uint8_t> packed;
    ASSERT_TRUE(ImplodeBytes(record, packed));
    EXPECT_EQ(packed[0], 0x00); // binary
    EXPECT_EQ(packed[1], 0x06); // dictionary of 4096 bytes
    EXPECT_LT(packed.size(), record.size());
    const auto result = ExplodeBytes(packed, record.size());
    EXPECT_EQ(result.status, ExplodeStatus::Complete);
    EXPECT_EQ(result.bytes, record);
}

TEST(ImplodeCodecTest, StreamsCutShortAreDamaged)
{
    const auto stream = literalStream("a longer text to cut");
    for (std::size_t length = 0; length < stream.size(); ++length) {
        const std::vector<std::uint8_t> cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(ExplodeBytes(cut, 100).status, ExplodeStatus::Damaged) << length;
    }
}

TEST(ImplodeCodecTest, OutputBeyondTheCapacityIsRefused)
{
    const auto result = ExplodeBytes(literalStream("twelve bytes"), 11);
    EXPECT_EQ(result.status, ExplodeStatus::Overflow);
    EXPECT_LE(result.bytes.size(), 11u);
}

} // namespace
