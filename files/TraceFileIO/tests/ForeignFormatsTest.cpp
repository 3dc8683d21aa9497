/*
 * Runs the Laser Precision and Tektronix readers on synthetic files from the builders. Some tests
 * drive a reader directly, first the recognition call and then the read into an OlderTraceRecord;
 * others write the bytes to disk and load them, to see the values that reach the slot. Expected
 * numbers follow from the constants the builders store, so a change there has to be matched here.
 */
#include "ForeignFileBuilders.h"
#include "TraceTestSupport.h"

#include "files/TraceFileIO/LaserPrecisionFile.h"
#include "files/TraceFileIO/TektronixFile.h"

#include <cmath>

using tfio_test::LaserPrecisionBuilder;
using tfio_test::TektronixBuilder;
using tfio_test::TraceFileTest;

namespace {

class ForeignFormatTest : public TraceFileTest {
protected:
    // Takes the whole path through the disk and file_Load; a group pointer is needed only by tests
    // that check the detected group.
    std::uint32_t load(const std::vector<std::uint8_t>& bytes, std::uint32_t* group = nullptr)
    {
        tfio_test::writeWholeFile(path("in.dat"), bytes);
        return file_Load(path("in.dat").c_str(), group);
    }
};

TEST_F(ForeignFormatTest, LaserPrecisionSampleCodeGivesItsRunningValues)
{
    // 0xC5 adds 59, 0x85 takes 5 away, 0x6E skips a byte, 0x02 0x10 sets 528.
    const auto file = LaserPrecisionBuilder::t4(1310, { 0xC5, 0x85, 0x6E, 0x33, 0x02, 0x10 }, 3).bytes;
    LaserPrecisionFile reader;
    // Recognition has to come before the read, because it sets the reader's Variant.
    ASSERT_TRUE(reader.IsLaserPrecisionFile(file));
    EXPECT_EQ(reader.Variant, 0u);
    OlderTraceRecord record;
    reader.ReadLaserPrecisionTrace(file, 0, record);
    ASSERT_EQ(record.SampleCount, 3);
    const double scale = 0.0029411765 * 1024;
    // The builder stores 1000 as the starting value, so the codes give 1000 + 59 = 1059, then 1059
    // - 5 = 1054, then 0x0210 = 528. The scale is about 3.0118, so the first sample is 3189 after
    // truncation.
    EXPECT_EQ(record.Samples[0], static_cast<std::uint16_t>(static_cast<float>(1059 * scale)));
    EXPECT_EQ(record.Samples[1], static_cast<std::uint16_t>(static_cast<float>(1054 * scale)));
    EXPECT_EQ(record.Samples[2], static_cast<std::uint16_t>(static_cast<float>(528 * scale)));
    EXPECT_EQ(record.ModelNumber, 255);
    EXPECT_EQ(record.DistanceRange, 16000.0f);
    EXPECT_EQ(record.PulseWidth, 630.0f);
    EXPECT_FLOAT_EQ(record.AcqTimeMinutes, 0.5f);
    // With the 630 pulse width this comes to about -51.8.
    EXPECT_FLOAT_EQ(record.TypicalRbs, static_cast<float>(10 * std::log10(630 * 1.046e-8)));
}

TEST_F(ForeignFormatTest, LaserPrecisionTraceLoadsIntoASlot)
{
    std::uint32_t group = 0;
    ASSERT_EQ(load(LaserPrecisionBuilder::t4(1550, { 0xC1, 0xC1, 0xC1, 0xC1 }, 4).bytes, &group), 0u);
    EXPECT_EQ(group, TFIO_GROUP_LASER_PRECISION);
    EXPECT_EQ(data_GetFileType(), 6u);
    EXPECT_EQ(data_GetNumberOfSamples(), 4);
    EXPECT_EQ(data_GetWavelength(), 1550.0f);
    EXPECT_EQ(data_GetModelNumber(), 255);
    EXPECT_EQ(data_GetSpliceLossThreshold(), 0.0);
    EXPECT_EQ(file_IsModify(), 1);
}

// A file cut short decodes fewer samples and says so in its count; it never reads beyond its end.
TEST_F(ForeignFormatTest, LaserPrecisionFileCutShortGivesFewerSamples)
{
    // The builder stores the count plus one in 16 bits, so 65535 wraps to 0 there. Only 100 code
    // bytes follow, far fewer than the count asks for.
    const auto file = LaserPrecisionBuilder::t4(1310, std::vector<std::uint8_t>(100, 0xC1), 65535).bytes;
    LaserPrecisionFile reader;
    ASSERT_TRUE(reader.IsLaserPrecisionFile(file));
    OlderTraceRecord record;
    reader.ReadLaserPrecisionTrace(file, 0, record);
    EXPECT_LE(record.SampleCount, 102);
    EXPECT_GE(record.SampleCount, 100);
}

TEST_F(ForeignFormatTest, LaserPrecisionTagsAreRecognisedInTheirOrder)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool recognised;
        std::uint32_t variant;
    };
    // The 0x20 filling leaves out the 0xDE 0x00 pair that the builder places 60 bytes after a
    // "<T4>" tag, so the search has to go on to the "<T3>" at 200.
    std::vector<std::uint8_t> t4WithoutPair(400, 0x20);
    std::memcpy(t4WithoutPair.data() + 10, "<T4>", 4);
    std::memcpy(t4WithoutPair.data() + 200, "<T3>", 4);
    std::vector<std::uint8_t> t1(400, 0x20);
    std::memcpy(t1.data() + 10, "<T1>", 4);
    std::vector<std::uint8_t> late(10004, 0x20);
    std::memcpy(late.data() + 9996, "<T4>", 4);
    const Case cases[] = {
        { "T4 without its pair falls to T3", t4WithoutPair, true, 3 },
        { "T1", t1, true, 2 },
        { "a tag past 9995 is not seen", late, false, 0 },
    };
    for (const auto& c : cases) {
        LaserPrecisionFile reader;
        EXPECT_EQ(reader.IsLaserPrecisionFile(c.bytes), c.recognised) << c.name;
        if (c.recognised) {
            EXPECT_EQ(reader.Variant, c.variant) << c.name;
        }
    }
}

TEST_F(ForeignFormatTest, TektronixTraceLoadsWithItsSamplesAndDate)
{
    std::uint32_t group = 0;
    ASSERT_EQ(load(TektronixBuilder::form7(3, { 1000, 0, -5, 20 }).bytes, &group), 0u);
    EXPECT_EQ(group, TFIO_GROUP_TEKTRONIX);
    ASSERT_EQ(data_GetNumberOfSamples(), 4);
    const auto* samples = data_GetSamplesPTR();
    // Samples are scaled by about 1.7858 and truncated, so 1000 gives 1785; the stored -5 comes
    // out as 0 and does not wrap to a large unsigned value.
    EXPECT_EQ(samples[0], 1785);
    EXPECT_EQ(samples[1], 0);
    EXPECT_EQ(samples[2], 0);
    EXPECT_EQ(data_GetWavelength(), 1310.0f);
    EXPECT_FLOAT_EQ(data_GetPulseWidth(), 100.0f);
    EXPECT_FLOAT_EQ(data_GetDeltaT(), 1e-8f);
    EXPECT_EQ(data_GetModelNumber(), 254);
    // The builder stores the time as two 16-bit halves, 1 and 20864, which make 65536 + 20864 =
    // 86400 seconds. That is 2 January 1970; item 1 is the year and item 3 the day.
    EXPECT_EQ(data_GetDateItemOfAcquisition(1), 1970);
    EXPECT_EQ(data_GetDateItemOfAcquisition(3), 2);
}

// Every form code finds the parameter and sample blocks of each layout it allows, trying them
// in their order; a form-6 file closing with 256 built as layout 1 is found as layout 1.
TEST_F(ForeignFormatTest, TektronixFormsFindTheBlocksOfEachOfTheirLayouts)
{
    struct Case {
        const char* what;
        std::uint8_t form;
        int layout;
        std::uint16_t closing;
    };
    // A closing of 0 lets the builder pick the layout's own code: 256 for layout 2, 257 for layout
    // 6 and 85 for the others.
    const Case cases[] = {
        { "form 6, layout 1 closing with 85", 6, 1, 85 },
        { "form 6, layout 1 closing with 256", 6, 1, 256 },
        { "form 6, layout 2", 6, 2, 0 },
        { "form 7, layout 3", 7, 3, 0 },
        { "form 9, layout 3", 9, 3, 0 },
        { "form 9, layout 4", 9, 4, 0 },
        { "form 9, layout 5", 9, 5, 0 },
        { "form 9, layout 6", 9, 6, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto built = TektronixBuilder::layout(c.layout, c.form, 4, { 1000, 500, 0 }, 0, c.closing);
        TektronixFile reader;
        ASSERT_TRUE(reader.IsTektronixFile(built.bytes));
        // The builder notes where it put both blocks, so a match on a wrong layout would show here
        // even if the file were accepted.
        EXPECT_EQ(reader.ParamsPosition, built.params);
        EXPECT_EQ(reader.SamplesPosition, built.samples);
        std::uint32_t group = 0;
        ASSERT_EQ(load(built.bytes, &group), 0u);
        EXPECT_EQ(group, TFIO_GROUP_TEKTRONIX);
        ASSERT_EQ(data_GetNumberOfSamples(), 3);
        // 500 × 1.7858387 is about 892.9, cut to 892.
        EXPECT_EQ(data_GetSamplesPTR()[1], 892);
        EXPECT_EQ(data_GetWavelength(), 1550.0f);
    }
}

// A layout's closing code belongs to it alone, and a form code tries only its own layouts.
TEST_F(ForeignFormatTest, TektronixLayoutsOfAnotherFormOrClosingAreNotRecognised)
{
    struct Case {
        const char* what;
        std::uint8_t form;
        int layout;
        std::uint16_t closing;
    };
    // Each file is well formed for its layout except for the one thing named. Form 8 is refused
    // even with layout 3, which forms 7 and 9 accept.
    const Case cases[] = {
        { "form 6, layout 2 closing with 85", 6, 2, 85 },
        { "form 7, layout 5", 7, 5, 0 },
        { "form 6, layout 3", 6, 3, 0 },
        { "form 9, layout 6 closing with 85", 9, 6, 85 },
        { "form 8, layout 3", 8, 3, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TektronixFile reader;
        EXPECT_FALSE(reader.IsTektronixFile(TektronixBuilder::layout(c.layout, c.form, 4, { 1000, 500, 0 }, 0, c.closing).bytes));
    }
}

TEST_F(ForeignFormatTest, TektronixNegativeOffsetSkipsSamples)
{
    std::vector<std::int16_t> values(1000, 100);
    values[10] = 200;
    // One coarse unit back: the ceiling of 2 × 163.84 ns over 10 ns samples, 33 samples.
    auto file = TektronixBuilder::form7(4, values, -1).bytes;
    TektronixFile reader;
    ASSERT_TRUE(reader.IsTektronixFile(file));
    OlderTraceRecord record;
    ASSERT_EQ(reader.ReadTektronixTrace(file, record), 0u);
    // 2 × 163.84 / 10 is 32.768, rounded up to 33, which leaves 967 samples.
    EXPECT_EQ(record.SampleCount, 1000 - 33);
}

// The skip is held within the sample block: a positive offset reads from its start, never before.
TEST_F(ForeignFormatTest, TektronixPositiveOffsetReadsFromTheFirstSample)
{
    auto file = TektronixBuilder::form7(4, { 300, 400 }, 5).bytes;
    TektronixFile reader;
    ASSERT_TRUE(reader.IsTektronixFile(file));
    OlderTraceRecord record;
    ASSERT_EQ(reader.ReadTektronixTrace(file, record), 0u);
    // Both samples remain although the offset is five coarse units forward; the first is 300 ×
    // 1.7858387, cut to 535.
    ASSERT_EQ(record.SampleCount, 2);
    EXPECT_EQ(record.Samples[0], static_cast<std::uint16_t>(300 * 1.7858387));
}

TEST_F(ForeignFormatTest, TektronixUnknownWavelengthOrTrailerFailsTheLoad)
{
    // The two failures come at different stages. An unknown wavelength code passes recognition and
    // fails in the read, leaving the slot empty, whereas a closing code of 86 already fails
    // recognition.
    EXPECT_EQ(load(TektronixBuilder::form7(9, { 1, 2 }).bytes), TFIO_ERROR_READ_FAULT);
    EXPECT_EQ(data_CheckFilePresence(), 0);
    TektronixFile reader;
    EXPECT_FALSE(reader.IsTektronixFile(TektronixBuilder::form7(3, { 1, 2 }, 0, 86).bytes));
}

TEST_F(ForeignFormatTest, TektronixFilesCutAtAnyByteAreNotRecognised)
{
    const auto whole = TektronixBuilder::form7(3, { 10, 20, 30 }).bytes;
    // Tries each proper prefix, from no bytes to one short of the whole. The closing code fills
    // the last two bytes, so even the longest prefix lacks part of it.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        TektronixFile reader;
        EXPECT_FALSE(reader.IsTektronixFile({ whole.data(), length })) << length;
    }
}

TEST_F(ForeignFormatTest, SplitSingleTakesItsHalvesLowFirst)
{
    const float value = -58.25f;
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    // The low half comes first, and each half has its high byte first. -58.25 is 0xC2690000, so
    // the stored bytes are 00 00 C2 69.
    const std::vector<std::uint8_t> stored { static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits),
        static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16) };
    EXPECT_EQ(ReadFloatBE(stored, 0), value);
    EXPECT_EQ(ReadWordBE(stored, 4), 0); // beyond the end reads as nothing
}

} // namespace
