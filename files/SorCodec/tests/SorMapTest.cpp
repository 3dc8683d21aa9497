/*
 * Checks the Map, the directory at the start of a file that lists each block's name, revision and
 * size. Most tests build an image with IndependentSorWriter, sometimes overwrite a field, and pass
 * it to ReadSorMap, which returns the entries or throws SorError. The others check the name
 * lookup, WriteSorMap and the Map that SerialiseSorFile puts in front of a file. Many expected
 * numbers are byte offsets worked out from the two header layouts, so they depend on the lengths
 * of the block names used.
 */
#include "files/SorCodec/SorError.h"
#include "files/SorCodec/SorFile.h"
#include "files/SorCodec/SorMap.h"
#include "files/SorCodec/tests/IndependentSorWriter.h"
#include "files/SorCodec/tests/SorTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes the writer by value, so the caller's writer stays as it was and can be reused for the next
// case. A count of zero adds nothing.
IndependentSorWriter withVendorBlocks(IndependentSorWriter writer, int count)
{
    for (int i = 0; i < count; ++i)
        writer.add("Vendor" + std::to_string(i), LittleEndianBytes().put(static_cast<std::uint64_t>(i), 2));
    return writer;
}

// Overwrites four bytes in place, lowest byte first, and needs at + 3 to lie inside the image. The
// shift is done on the unsigned value so that negative numbers give their plain bit pattern: -4
// becomes FC FF FF FF.
void putI32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

} // namespace

TEST(SorMap, BlockCountMustLieBetweenSixAndOneHundred)
{
    struct CountCase {
        int listed; // the Map and the checksum included
        bool accepted;
    };
    const CountCase cases[] = { { 5, false }, { 6, true }, { 100, true }, { 101, false } };
    for (auto revision : { 100, 200 }) {
        for (const auto& c : cases) {
            // Five blocks are there already: the Map, the three required ones and the checksum. A
            // listed count of 100 therefore takes 95 vendor blocks, and 5 takes none.
            const auto writer = withVendorBlocks(IndependentSorWriter::withRequiredBlocks(static_cast<std::uint16_t>(revision)), c.listed - 5);
            const auto bytes = writer.bytes();
            // The Map counts itself in the file but has no entry of its own, so 6 listed blocks
            // give 5 entries.
            if (c.accepted)
                EXPECT_EQ(ReadSorMap(bytes).entries.size(), static_cast<std::size_t>(c.listed - 1)) << c.listed;
            else
                EXPECT_THROW(ReadSorMap(bytes), SorError) << c.listed;
        }
    }
}

TEST(SorMap, RefusesAFileWithoutOneOfTheThreeRequiredBlocks)
{
    // Every case names four blocks, which with the Map and the checksum make six. The count is
    // thus acceptable, and the refusal must come from the missing name.
    struct MissingCase {
        const char* why;
        std::vector<std::string> names;
    };
    const MissingCase cases[] = {
        { "no fixed parameters", { "GenParams", "SupParams", "DataPts", "KeyEvents" } },
        { "no general parameters", { "SupParams", "FxdParams", "DataPts", "KeyEvents" } },
        { "general parameters in other letter case", { "genparams", "SupParams", "FxdParams", "KeyEvents" } },
        { "a name that only contains a required one", { "GenParamsX", "SupParams", "FxdParams", "KeyEvents" } },
    };
    for (const auto& c : cases) {
        IndependentSorWriter writer(100);
        for (const auto& name : c.names)
            writer.add(name, LittleEndianBytes().put(0, 4));
        EXPECT_THROW(ReadSorMap(writer.bytes()), SorError) << c.why;
    }
}

TEST(SorMap, BlocksAreRecognisedByTheirExactNameOnly)
{
    struct NameCase {
        const char* name;
        SorBlockType type;
    };
    // Letter case, a suffix and the number at the end all matter: "ReraNewProprietaryBlock 01" has
    // a type of its own while "02" is Unknown. An empty name is Unknown as well, not an error.
    const NameCase cases[] = {
        { "GenParams", SorBlockType::GenParams },
        { "Params", SorBlockType::Unknown },
        { "GenParamsX", SorBlockType::Unknown },
        { "genparams", SorBlockType::Unknown },
        { "DataPts", SorBlockType::DataPts },
        { "ReraNewProprietaryBlock 01", SorBlockType::NativeProprietary },
        { "ReraNewProprietaryBlock 02", SorBlockType::Unknown },
        { "Rera Key Events", SorBlockType::MakerKeyEvents },
        { "ReraKeyEvents From65", SorBlockType::MakerKeyEventsFrom65 },
        { "Cksum", SorBlockType::Cksum },
        { "", SorBlockType::Unknown },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SorBlockTypeOf(c.name), c.type) << '"' << c.name << '"';
}

TEST(SorMap, EntriesCarryNamesRevisionsSizesAndFileOffsets)
{
    auto writer = IndependentSorWriter::withRequiredBlocks(200);
    writer.add("Noyes2", LittleEndianBytes().put(7, 2), 202);
    writer.add("DataPts", LittleEndianBytes().put(0, 4).put(0, 2));
    const auto bytes = writer.bytes();
    const auto map = ReadSorMap(bytes);
    EXPECT_EQ(map.revision, 200);
    ASSERT_EQ(map.entries.size(), 6u);
    EXPECT_EQ(map.entries[3].name, "Noyes2");
    EXPECT_EQ(map.entries[3].revision, 202);
    // In the second layout a block repeats its name in front of its data, and the size includes
    // it: 6 letters, a terminator and 2 data bytes make 9.
    EXPECT_EQ(map.entries[3].size, 9);
    // The header is "Map" with its terminator, the revision, the size and the block count, 12
    // bytes. Each entry is its name plus 7: terminator, two bytes of revision and four of size.
    // The sum here is 99.
    EXPECT_EQ(map.size, 4 + 2 + 4 + 2 + (9 + 7) * 3 + (6 + 7) + (7 + 7) + (5 + 7));
    EXPECT_EQ(map.entries[0].offset, static_cast<std::size_t>(map.size));
    for (std::size_t i = 1; i < map.entries.size(); ++i)
        EXPECT_EQ(map.entries[i].offset, map.entries[i - 1].offset + static_cast<std::size_t>(map.entries[i - 1].size));
    // The checksum block comes last and takes 8 bytes, "Cksum" with its terminator and a two-byte
    // value, so it must end exactly where the file does.
    EXPECT_EQ(map.entries.back().offset + 8, bytes.size());
}

TEST(SorMap, RefusesSizesThatDoNotFitTheFile)
{
    const auto good = IndependentSorWriter::withRequiredBlocks(100);
    const auto sizeField = [](int entry) {
        // revision 1 entries: "GenParams", "SupParams", "FxdParams" of 9 letters, then "Cksum"
        return std::size_t { 8 } + static_cast<std::size_t>(entry) * 16 + 10 + 2;
    };
    struct SizeCase {
        const char* why;
        std::size_t at;
        std::int32_t value;
    };
    const SizeCase cases[] = {
        { "the Map smaller than its own entries", 2, 20 },
        { "the Map beyond the file", 2, 1 << 30 },
        { "a block beyond the file", sizeField(1), 1 << 20 },
        { "a block with a negative size", sizeField(0), -4 },
    };
    for (const auto& c : cases) {
        // The vendor block raises the count to the minimum of six; without it the file would be
        // refused for its count and the sizes would go untested. The true Map size is then 82
        // bytes, which makes 20 too small.
        auto bytes = withVendorBlocks(good, 1).bytes();
        putI32(bytes, c.at, c.value);
        EXPECT_THROW(ReadSorMap(bytes), SorError) << c.why;
    }
}

TEST(SorMap, WrittenMapSizeIsHeaderPlusEachEntry)
{
    const std::vector<SorMapEntry> entries = { { "GenParams", 0, 40, 0 }, { "FxdParams", 0, 92, 0 }, { "Cksum", 0, 8, 0 } };
    struct SizeCase {
        std::uint16_t revision;
        std::size_t expected;
    };
    // The sums are 56 and 52 bytes; the difference is the 4 bytes of "Map" and its terminator,
    // which the first layout leaves out. The sizes of the blocks themselves play no part.
    const SizeCase cases[] = {
        { 200, 4 + 2 + 4 + 2 + (9 + 7) + (9 + 7) + (5 + 7) },
        { 100, 2 + 4 + 2 + (9 + 7) + (9 + 7) + (5 + 7) },
    };
    for (const auto& c : cases) {
        const auto bytes = WriteSorMap(c.revision, entries);
        EXPECT_EQ(bytes.size(), c.expected);
        const std::size_t sizeAt = c.revision >= 200 ? 6 : 2;
        // Comparing the two low bytes of the size field is enough for totals this small.
        EXPECT_EQ(bytes[sizeAt] | (bytes[sizeAt + 1] << 8), static_cast<int>(c.expected));
    }
}

TEST(SorMap, OnlyFixedParametersSavesAMapOfThreeBlocks)
{
    CSorFile file;
    file.FixedParameters.emplace();
    const auto bytes = SerialiseSorFile(file, 200);
    EXPECT_EQ(bytesFromHex("4D 61 70 00 | C8 00"), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 6));
    // The count follows 4 bytes of name, 2 of revision and 4 of size. It covers the Map, FxdParams
    // and the checksum: the writer accepts fewer blocks than the six ReadSorMap asks for.
    EXPECT_EQ(bytes[10] | (bytes[11] << 8), 3);
}

TEST(SorMap, Revision150TakesTheFirstLayoutWithItsNumberEverywhere)
{
    auto file = richSorFile();
    file.LinkParameters.reset();
    file.proprietaryBlocks.clear();
    const auto bytes = SerialiseSorFile(file, 150);
    // The file opens directly with the revision, 150 being 0x96, where the second layout would
    // have the letters of "Map".
    EXPECT_EQ(bytes[0], 0x96);
    EXPECT_EQ(bytes[1], 0x00);
    const auto map = ReadSorMap(bytes);
    EXPECT_EQ(map.revision, 150);
    for (const auto& entry : map.entries) {
        EXPECT_EQ(entry.revision, 150) << entry.name;
        // The length is limited to the block's size, so a block shorter than its name is not read
        // past its end.
        const std::string head(bytes.begin() + static_cast<std::ptrdiff_t>(entry.offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(entry.offset + std::min<std::size_t>(entry.name.size(), static_cast<std::size_t>(entry.size))));
        EXPECT_NE(head, entry.name) << "no name header in the first layout";
    }
}
