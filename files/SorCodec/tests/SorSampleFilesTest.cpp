#include "files/SorCodec/SorError.h"
#include "files/SorCodec/SorFile.h"
#include "files/SorCodec/tests/SorTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SorSampleFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto folder = sorSamplesFolder();
        if (!folder)
            GTEST_SKIP() << "the shared reference samples are not beside the repository";
        m_folder = *folder;
    }

    std::filesystem::path m_folder;
};

void expectEveryTruncationRefused(const std::vector<std::uint8_t>& bytes)
{
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(ParseSorFile({ bytes.data(), length }), SorError) << "truncated to " << length;
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace

TEST_F(SorSampleFiles, Revision1FileWithVendorBlocksBeforeTheChecksum)
{
    const auto file = ReadSorFile(m_folder / "M200_Sample_005_S13.sor");
    EXPECT_EQ(file.revision, 100);
    EXPECT_EQ(file.map.size, 124);
    EXPECT_EQ(file.GeneralParameters->CableID, "M200_DEMO_D");
    EXPECT_EQ(file.GeneralParameters->FiberType, 652);
    EXPECT_EQ(file.GeneralParameters->UserOffset, 7475);
    EXPECT_EQ(file.FixedParameters->PulseWidthInfoCollection, (std::vector<SorPulseWidthInfo> { { 100, 250000, 16000 } }));
    EXPECT_EQ(file.FixedParameters->ReflectanceThreshold, 65000);
    EXPECT_EQ(file.KeyEvents->Events.size(), 5u);
    EXPECT_EQ(file.KeyEvents->Events[0].Comment, "Link Start");
    EXPECT_EQ(file.DataPoints->NumberOfDataPoints(), 16000);
    ASSERT_EQ(file.unknownBlocks.size(), 2u);
    EXPECT_EQ(file.unknownBlocks[0].name, "Noyes2");
    EXPECT_EQ(file.unknownBlocks[1].name, "Noyes3");
    EXPECT_TRUE(file.checksumMatches());
}

TEST_F(SorSampleFiles, Revision2FileWithVendorBlocksAfterTheDataPoints)
{
    const auto file = ReadSorFile(m_folder / "sample1310_lowDR.sor");
    EXPECT_EQ(file.revision, 200);
    EXPECT_EQ(file.GeneralParameters->FiberType, 652);
    EXPECT_EQ(file.SuppliersParameters->Name, "OptixS");
    EXPECT_EQ(file.FixedParameters->AcquisitionOffset, -367);
    EXPECT_EQ(file.FixedParameters->TraceType, "ST");
    ASSERT_EQ(file.KeyEvents->Events.size(), 3u);
    EXPECT_EQ(file.KeyEvents->Events[2].Code, "1E9999");
    EXPECT_EQ(file.DataPoints->NumberOfDataPoints(), 15736);
    ASSERT_EQ(file.unknownBlocks.size(), 3u);
    EXPECT_EQ(file.unknownBlocks[2].name, "EmbData");
    // The maker stored a checksum that independent readers do not reproduce either.
    EXPECT_FALSE(file.checksumMatches());
    EXPECT_EQ(file.checksum->Checksum, 59892);
    EXPECT_EQ(file.computedChecksum, 62998);
}

TEST_F(SorSampleFiles, EveryTruncationOfTheReferenceFilesIsAReadError)
{
    for (const auto* name : { "M200_Sample_005_S13.sor", "sample1310_lowDR.sor" }) {
        SCOPED_TRACE(name);
        expectEveryTruncationRefused(readWholeFile(m_folder / name));
    }
}

TEST(SorTruncation, EveryTruncationOfAWrittenFileIsAReadError)
{
    for (std::uint16_t revision : { 100, 200 }) {
        SCOPED_TRACE(revision);
        const auto bytes = SerialiseSorFile(richSorFile(), revision);
        ASSERT_NO_THROW(ParseSorFile(bytes));
        expectEveryTruncationRefused(bytes);
    }
}
