/*
 * Checks how files are recognised and what loading and saving answer when they refuse. Some tests
 * hand bytes straight to DetectFileType, while others go through the file functions and then look
 * at the current slot. The savedAs helper links the two: it returns the bytes of a saved trace and
 * leaves the file itself behind as s.bin for tests that need a path.
 */
#include "ForeignFileBuilders.h"
#include "TraceTestSupport.h"

#include "files/TraceFileIO/FileTypeDetection.h"
#include "files/TraceFileIO/Qvt270File.h"

using tfio_test::TraceFileTest;

namespace {

class DetectionTest : public TraceFileTest {
protected:
    std::vector<std::uint8_t> savedAs(std::int32_t format)
    {
        tfio_test::buildTrace({ 1310 });
        EXPECT_EQ(file_Save(path("s.bin").c_str(), format, 1), 0u);
        return tfio_test::readWholeFile(path("s.bin"));
    }
};

TEST_F(DetectionTest, EachFormatIsRecognisedAsItsGroup)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint32_t type;
        std::uint32_t group;
    };
    std::vector<std::uint8_t> text(500, 'a');
    const Case cases[] = {
        { "binary", savedAs(0), 6, TFIO_GROUP_QVT270 },
        { "tree layout", savedAs(5), 6, TFIO_GROUP_QVT250 },
        { "SOR with the maker's events", savedAs(3), 6, TFIO_GROUP_SOR_MAKER_EVENTS },
        { "Tektronix", tfio_test::TektronixBuilder::form7(3, { 1, 2 }).bytes, 6, TFIO_GROUP_TEKTRONIX },
        { "Laser Precision", tfio_test::LaserPrecisionBuilder::t4(1310, { 0xC1 }, 1).bytes, 6, TFIO_GROUP_LASER_PRECISION },
        { "plain text", text, 0, TFIO_GROUP_UNKNOWN },
        { "empty", {}, 0, TFIO_GROUP_UNKNOWN },
    };
    for (const auto& c : cases) {
        const auto detected = DetectFileType(c.bytes, 1);
        EXPECT_EQ(detected.type, c.type) << c.name;
        EXPECT_EQ(detected.group, c.group) << c.name;
    }
}

TEST_F(DetectionTest, AGroupFilterWithoutItsFirstBitRecognisesNothing)
{
    // Filter 2 has its lowest bit clear. The call to savedAs also writes the s.bin that the load
    // below tries to open.
    EXPECT_EQ(DetectFileType(savedAs(0), 2).group, TFIO_GROUP_UNKNOWN);
    file_SetGroupFilter(0);
    EXPECT_EQ(file_Load(path("s.bin").c_str(), nullptr), TFIO_ERROR_UNKNOWN_FILE);
    EXPECT_EQ(data_CheckFilePresence(), 0);
}

TEST_F(DetectionTest, NativeTypeFieldsMapAndOldVersionsWithoutTypeAreSingleEnded)
{
    struct Case {
        std::uint16_t version;
        std::uint16_t typeField;
        std::uint32_t type;
    };
    // Each case is version, type field, expected type. Version 9 with field 0 gives 6 while
    // version 12 with the same field gives 0; at version 32 the fields 2 and 5 map to 6 and 7, and
    // 9 passes through unchanged.
    for (const auto& c : { Case { 9, 0, 6 }, Case { 12, 0, 0 }, Case { 32, 2, 6 }, Case { 32, 5, 7 }, Case { 32, 9, 9 } }) {
        auto bytes = std::vector<std::uint8_t>(Qvt270TextHeader().begin(), Qvt270TextHeader().end());
        bytes.resize(bytes.size() + kQvt270HeaderSize, 0);
        // Only one byte of each field is set, which is enough for values below 256; the rest of
        // the header stays zero.
        bytes[21] = static_cast<std::uint8_t>(c.version);
        bytes[21 + 12] = static_cast<std::uint8_t>(c.typeField);
        EXPECT_EQ(DetectFileType(bytes, 1).type, c.type) << c.version << "/" << c.typeField;
    }
}

TEST_F(DetectionTest, ExaminingAFileLeavesTheCurrentSlotAlone)
{
    savedAs(0);
    file_SetCurrentIndex(4);
    data_CreateNewFile(1);
    // 850 differs from the 1310 stored in s.bin, so a file read into slot 4 would show in the last
    // check.
    data_SetWavelength(850);
    std::int32_t known = 0;
    std::uint32_t type = 0, group = 0;
    EXPECT_EQ(file_GetGroupTypeOrigin(path("s.bin").c_str(), &known, &type, &group), 0u);
    EXPECT_EQ(known, 1);
    EXPECT_EQ(group, TFIO_GROUP_QVT270);
    EXPECT_EQ(data_GetWavelength(), 850.0f);
}

TEST_F(DetectionTest, LoadErrorsAreAnsweredAndLeftAsTheLastError)
{
    const std::string longName = path(std::string(81, 'n'));
    data_CreateNewFile(1);
    EXPECT_EQ(file_Load(longName.c_str(), nullptr), TFIO_ERROR_NAME_TOO_LONG);
    EXPECT_EQ(data_CheckFilePresence(), 1); // the slot is left as it was
    EXPECT_EQ(file_Load(path("missing.qvt270").c_str(), nullptr), 2u);
    tfio_test::writeWholeFile(path("text.txt"), std::vector<std::uint8_t>(100, 'a'));
    EXPECT_EQ(file_Load(path("text.txt").c_str(), nullptr), TFIO_ERROR_UNKNOWN_FILE);
    // Unlike the name that was too long, the loads that failed since then have left the slot
    // without a trace.
    EXPECT_EQ(data_CheckFilePresence(), 0);
}

TEST_F(DetectionTest, BidirectionalBinaryFilesNeedTheirPermission)
{
    tfio_test::buildTrace({ 1310 });
    data_AddBidirectional();
    ASSERT_EQ(file_Save(path("b.qvt270").c_str(), 0, 0), 0u);
    // The same file is tried twice, so the differing answers can come only from the permission.
    file_SetIsAllowToLoadBidirFile(0);
    EXPECT_EQ(file_Load(path("b.qvt270").c_str(), nullptr), TFIO_ERROR_UNKNOWN_FILE);
    file_SetIsAllowToLoadBidirFile(1);
    EXPECT_EQ(file_Load(path("b.qvt270").c_str(), nullptr), 0u);
}

TEST_F(DetectionTest, SavingWithoutATraceWritesNothing)
{
    file_SetCurrentIndex(6);
    EXPECT_EQ(file_Save(path("none.qvt270").c_str(), 0, 1), TFIO_ERROR_UNKNOWN_FILE);
    EXPECT_FALSE(std::filesystem::exists(path("none.qvt270")));
}

TEST_F(DetectionTest, MultiAcquisitionSorSavesWriteOneFilePerWavelengthThenThePath)
{
    tfio_test::buildTrace({ 1310, 1550 });
    ASSERT_EQ(file_Save(path("m.sor").c_str(), 3, 0), 0u);
    // The two wavelength files take their names from the path's stem: m.sor with 1310 gives
    // m_1310.sor.
    for (const char* name : { "m_1310.sor", "m_1550.sor", "m.sor" })
        EXPECT_TRUE(std::filesystem::exists(path(name))) << name;
}

} // namespace
