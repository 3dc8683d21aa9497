/*
 * Tests the plain reader and writer without COM. In memory, a record is serialised and parsed
 * back, or an image is built by IndependentSorWriter so that reader and writer cannot share a
 * mistake. On disk, each test has a folder of its own and lists it afterwards, because a write
 * must leave either the finished file or the earlier one, with nothing beside it.
 */
#include "files/SorCodec/SorError.h"
#include "files/SorCodec/SorFile.h"
#include "files/SorCodec/tests/IndependentSorWriter.h"
#include "files/SorCodec/tests/SorTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// What a revision-1 file keeps of a record: the revision-2 fields fall back to their defaults.
CSorFile asRevision1(CSorFile file)
{
    // The fallback values are taken from a new block, so they follow the type's defaults if those
    // change.
    const CGeneralParametersBlockObj general;
    file.GeneralParameters->FiberType = general.FiberType;
    file.GeneralParameters->UserOffsetDistance = general.UserOffsetDistance;
    auto& fixed = *file.FixedParameters;
    fixed.AcquisitionOffsetDistance = 0;
    fixed.AveragingTime = 0;
    fixed.AcquisitionRangeDistance = 0;
    fixed.TraceType.clear();
    fixed.WindowCoordinates = {};
    for (auto& event : file.KeyEvents->Events)
        event.MarkerLocation = {};
    return file;
}

// The revision, the checksum and the unknown blocks are not compared; a test that cares about them
// checks them itself.
void expectSameBlocks(const CSorFile& actual, const CSorFile& expected)
{
    EXPECT_EQ(actual.GeneralParameters, expected.GeneralParameters);
    EXPECT_EQ(actual.SuppliersParameters, expected.SuppliersParameters);
    EXPECT_EQ(actual.FixedParameters, expected.FixedParameters);
    EXPECT_EQ(actual.KeyEvents, expected.KeyEvents);
    EXPECT_EQ(actual.LinkParameters, expected.LinkParameters);
    EXPECT_EQ(actual.DataPoints, expected.DataPoints);
    EXPECT_EQ(actual.proprietaryBlocks, expected.proprietaryBlocks);
}

class SorFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        // The process id and a random number keep test runs that share the temporary folder apart.
        m_folder = std::filesystem::temp_directory_path() / ("sor-file-test-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::vector<std::filesystem::path> folderContents() const
    {
        // Lists the top level alone, in no fixed order, so comparing with a list works here
        // because the tests expect a single entry.
        return { std::filesystem::directory_iterator(m_folder), std::filesystem::directory_iterator() };
    }

    std::filesystem::path m_folder;
};

} // namespace

TEST(SorFile, BothRevisionsReadBackWhatWasWritten)
{
    struct RevisionCase {
        std::uint16_t revision;
        std::vector<std::uint8_t> begins;
        CSorFile expected;
    };
    // Numbers are stored low byte first, so 200 appears as C8 00 after the name, while a
    // revision-100 file starts directly with 64 00.
    const RevisionCase cases[] = {
        { 100, { 0x64, 0x00 }, asRevision1(richSorFile()) },
        { 200, { 'M', 'a', 'p', 0, 0xC8, 0x00 }, richSorFile() },
    };
    for (const auto& c : cases) {
        const auto bytes = SerialiseSorFile(richSorFile(), c.revision);
        EXPECT_TRUE(std::equal(c.begins.begin(), c.begins.end(), bytes.begin())) << c.revision;
        const auto file = ParseSorFile(bytes);
        EXPECT_EQ(file.revision, c.revision);
        expectSameBlocks(file, c.expected);
        EXPECT_TRUE(file.checksumMatches()) << c.revision;
        EXPECT_TRUE(file.unknownBlocks.empty());
    }
}

TEST(SorFile, ChecksumCoversEveryByteBeforeItsValue)
{
    auto bytes = SerialiseSorFile(richSorFile(), 200);
    EXPECT_TRUE(ParseSorFile(bytes).checksumMatches());
    bytes[bytes.size() - 5] ^= 0x01; // a sample byte of the last scale factor before the checksum block
    const auto damaged = ParseSorFile(bytes);
    // One flipped bit changes the CRC of the bytes before the stored value, which itself stays as
    // written. Parsing still succeeds: a wrong checksum is reported, not thrown.
    EXPECT_FALSE(damaged.checksumMatches());
    ASSERT_TRUE(damaged.checksum && damaged.computedChecksum);
    EXPECT_NE(damaged.checksum->Checksum, *damaged.computedChecksum);
}

TEST(SorFile, UnknownBlocksAreKeptOnReadAndNeverWrittenBack)
{
    auto writer = IndependentSorWriter::withRequiredBlocks(200);
    writer.add("Noyes2", LittleEndianBytes().put(0xABCD, 2), 202);
    writer.add("Params", LittleEndianBytes().put(1, 1));
    writer.add("DataPts", LittleEndianBytes().put(0, 4).put(0, 2));
    const auto file = ParseSorFile(writer.bytes());
    ASSERT_EQ(file.unknownBlocks.size(), 2u);
    // An unknown block is kept whole, with its name and closing zero in front of the data. The
    // value 0xABCD follows as CD AB.
    EXPECT_EQ(file.unknownBlocks[0], (CUnknownBlockObj { "Noyes2", 202, bytesFromHex("4E 6F 79 65 73 32 00 CD AB") }));
    // "Params" is the tail of standard names such as SupParams, so this shows that names are
    // matched whole.
    EXPECT_EQ(file.unknownBlocks[1].name, "Params");

    const auto rewritten = ParseSorFile(SerialiseSorFile(file, 200));
    EXPECT_TRUE(rewritten.unknownBlocks.empty());
    // The five are the three required blocks, the data points and the checksum; the map does not
    // list itself among its entries.
    EXPECT_EQ(rewritten.map.entries.size(), 5u);
}

TEST(SorFile, ARepeatedStandardBlockIsKeptAsUnknownAndTheFirstOneCounts)
{
    auto writer = IndependentSorWriter::withRequiredBlocks(100);
    writer.add("SupParams", LittleEndianBytes().cstr("second").cstr("").cstr("").cstr("").cstr("").cstr("").cstr(""));
    // A further block after the repeated one shows that reading goes on past it.
    writer.add("Vendor", LittleEndianBytes().put(0, 2));
    const auto file = ParseSorFile(writer.bytes());
    // "S" is the name in the required block written first; the later "second" must not replace it.
    EXPECT_EQ(file.SuppliersParameters->Name, "S");
    ASSERT_EQ(file.unknownBlocks.size(), 2u);
    EXPECT_EQ(file.unknownBlocks[0].name, "SupParams");
}

TEST(SorFile, LandmarksThatDoNotDecodeAreSteppedOverAndTheRestReads)
{
    auto writer = IndependentSorWriter::withRequiredBlocks(200);
    // Three landmarks announced, one byte of them there.
    writer.add("LnkParams", LittleEndianBytes().put(3, 2).put(7, 1));
    // A sound block with two points follows the broken one, so the reader has to go on from that
    // block's end, not from where decoding stopped.
    writer.add("DataPts", LittleEndianBytes().put(2, 4).put(1, 2).put(2, 4).put(1000, 2).put(10, 2).put(20, 2));
    const auto file = ParseSorFile(writer.bytes());
    EXPECT_FALSE(file.LinkParameters);
    ASSERT_EQ(file.unknownBlocks.size(), 1u);
    EXPECT_EQ(file.unknownBlocks[0].name, "LnkParams");
    ASSERT_TRUE(file.DataPoints);
    ASSERT_TRUE(file.GeneralParameters);
    ASSERT_TRUE(file.FixedParameters);
}

TEST(SorFile, NativeBlockAloneIsReadUnlessBellcoreBlocksAreAskedFor)
{
    auto source = richSorFile();
    CSpecialProprietaryBlockObj makerEvents;
    makerEvents.ProprietaryBlockType = ReraKeyEvents;
    makerEvents.ProprietaryBlock = { 9, 8, 7 };
    // Placed ahead of the native block, so that the reader has to find that one by its type and
    // not take the first proprietary block.
    source.proprietaryBlocks.insert(source.proprietaryBlocks.begin(), makerEvents);

    for (auto revision : { 100, 200 }) {
        const auto bytes = SerialiseSorFile(source, static_cast<std::uint16_t>(revision));
        const auto nativeOnly = ParseSorFile(bytes, false);
        // Counted from 0 without the map: six standard blocks take 0 to 5, the maker's key events
        // 6 and the native block 7.
        EXPECT_EQ(nativeOnly.nativeBlockIndex, 7);
        EXPECT_EQ(nativeOnly.proprietaryBlocks, source.proprietaryBlocks);
        // The standard blocks are present with default values, not absent, so code that uses them
        // needs no extra check.
        EXPECT_EQ(nativeOnly.GeneralParameters, CGeneralParametersBlockObj {});
        EXPECT_EQ(nativeOnly.FixedParameters, CFixedParametersBlockObj {});
        EXPECT_EQ(nativeOnly.DataPoints, CDataPointsBlockObj {});
        EXPECT_EQ(nativeOnly.KeyEvents, CKeyEventsBlockObj {});

        const auto everything = ParseSorFile(bytes, true);
        expectSameBlocks(everything, revision == 200 ? source : asRevision1(source));
    }
}

TEST(SorFile, WithoutNativeBlockEveryBlockIsReadWhateverTheFlag)
{
    auto source = richSorFile();
    // With no native block to rely on, passing false must not leave the standard blocks at their
    // defaults.
    source.proprietaryBlocks.clear();
    expectSameBlocks(ParseSorFile(SerialiseSorFile(source, 200), false), source);
}

TEST_F(SorFileOnDisk, WrittenFileReadsBackAndLeavesNothingElseBehind)
{
    const auto path = m_folder / "trace.sor";
    WriteSorFile(path, richSorFile(), 200);
    expectSameBlocks(ReadSorFile(path), richSorFile());
    // A temporary file left over from the write would appear as a second entry.
    EXPECT_EQ(folderContents(), std::vector<std::filesystem::path> { path });
}

TEST_F(SorFileOnDisk, ReadingReportsWhatCannotBeRead)
{
    const auto missing = m_folder / "missing.sor";
    const auto notSor = m_folder / "notes.txt";
    // The stream is a temporary, so it is closed and its text is on disk before the file is read.
    std::ofstream(notSor) << "not a trace";
    for (const auto& path : { missing, m_folder, notSor }) {
        try {
            ReadSorFile(path);
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test too.
            ADD_FAILURE() << path << " was read";
        } catch (const SorError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}

TEST_F(SorFileOnDisk, AFailedWriteLeavesTheEarlierFileInPlace)
{
    const auto path = m_folder / "trace.sor";
    auto small = richSorFile();
    small.DataPoints.reset();
    // The earlier file differs from the later one in revision and size, so even a partial
    // replacement would show.
    WriteSorFile(path, small, 100);
    const auto before = readWholeFile(path);

    auto big = richSorFile();
    // 200000 samples of 2 bytes need 400000 bytes, far above the 4096 allowed below.
    big.DataPoints->ScaleFactorCollection[0].Samples.assign(200000, 7);

    // A file-size limit makes the write come up short, as a full disk would.
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    // The soft limit alone is lowered, so that it can be raised again afterwards.
    limited.rlim_cur = 4096;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // EXPECT_THROW lets the test go on after a failure, so the limit and the signal handler are
    // restored either way.
    EXPECT_THROW(WriteSorFile(path, big, 200), SorError);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(readWholeFile(path), before);
    EXPECT_EQ(folderContents(), std::vector<std::filesystem::path> { path });
}

TEST_F(SorFileOnDisk, WritingWhereNoFileCanBeIsAnError)
{
    const auto sub = m_folder / "sub";
    // The inner folder gives sub some content, so its loss would be noticed if the write replaced
    // the folder.
    std::filesystem::create_directories(sub / "inner");
    const std::filesystem::path targets[] = { m_folder / "no-such-folder" / "trace.sor", sub };
    for (const auto& target : targets)
        EXPECT_THROW(WriteSorFile(target, richSorFile(), 200), SorError) << target;
    EXPECT_TRUE(std::filesystem::is_directory(sub / "inner"));
    EXPECT_EQ(folderContents(), std::vector<std::filesystem::path> { sub });
}

TEST(SorFile, APointCountAboveThePointsHeldIsRefusedSayingBoth)
{
    auto writer = IndependentSorWriter::withRequiredBlocks(200);
    LittleEndianBytes points;
    // The total and the scale factor agree on 1000000 points, so comparing them finds nothing. The
    // block has just 8 bytes of samples, 4 points, where 2000000 bytes would be needed.
    points.put(1000000, 4).put(1, 2).put(1000000, 4).put(1000, 2).put(1, 2).put(2, 2).put(3, 2).put(4, 2);
    writer.add("DataPts", points);
    try {
        ParseSorFile(writer.bytes(), true);
        ADD_FAILURE() << "the file was read";
    } catch (const SorError& error) {
        EXPECT_NE(std::string(error.what()).find("declares 1000000 points but holds 4"), std::string::npos) << error.what();
    }
}

TEST(SorFile, ARecordTheLayoutCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    auto file = richSorFile();
    // The record holds two pulse widths, so a stated count of 5 would announce entries that are
    // not there.
    file.FixedParameters->TotalNumberOfPulseWidthsUsed = 5;
    EXPECT_THROW(SerialiseSorFile(file, 200), SorError);
}
