/*
 * Checks the block codec against hand-written byte images, in both directions. The helper
 * functions build records, kGoldens pairs each with a revision and its expected bytes, and two
 * tests run the whole table through EncodeBlock and DecodeBlock. The remaining tests cover what a
 * plain round trip does not show: recomputed counts, short fixed-width texts, and input or records
 * that must raise SorError. A change to a helper's values therefore needs the matching change in
 * the hex text.
 */
#include "files/SorCodec/SorBlockCodec.h"
#include "files/SorCodec/SorError.h"
#include "files/SorCodec/tests/SorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <variant>

namespace {

using AnyBlock = std::variant<CGeneralParametersBlockObj, CSuppliersParametersBlockObj, CFixedParametersBlockObj,
    CKeyEventsBlockObj, CLinkParametersBlockObj, CDataPointsBlockObj, CSpecialProprietaryBlockObj, CChecksumBlockObj>;

// `why` is printed when a case fails, as the loops share one assertion. In `hex`, bars only set
// the fields apart.
struct GoldenCase {
    const char* why;
    std::uint16_t revision;
    AnyBlock block;
    const char* hex;
};

// Everything but the language keeps the record's defaults, which is why 8C 02 (652) and 1E 05
// (1310) show up in the images without being set here.
CGeneralParametersBlockObj englishGeneral(std::string language = "EN")
{
    CGeneralParametersBlockObj block;
    block.LanguageCode = std::move(language);
    return block;
}

// The flag must match the revision of the case. Revision 1 has no room for the extra fields, so
// values set in them would be lost in the image and the record read back would not equal this one.
CFixedParametersBlockObj twoPulseWidths(bool revision2Fields)
{
    CFixedParametersBlockObj block;
    // Four different bytes make the byte order visible: the image starts 04 03 02 01.
    block.DateTime = 0x01020304;
    block.UnitsOfDistance = "km";
    block.ActualWavelength = 13100;
    // Negative on purpose of the layout check: -367 must come out as the two's complement 91 FE FF
    // FF.
    block.AcquisitionOffset = -367;
    block.TotalNumberOfPulseWidthsUsed = 2;
    // The entry count has to agree with TotalNumberOfPulseWidthsUsed; EncodeBlock refuses a record
    // that states more than it holds.
    block.PulseWidthInfoCollection = { { 100, 250000, 16000 }, { 1000, 500000, 8000 } };
    block.GroupIndex = 146770;
    block.BackscatterCoefficient = 770;
    block.NumberOfAverages = 6656;
    block.AcquisitionRange = 400000;
    block.FrontPanelOffset = 0;
    block.NoiseFloorLevel = 65535;
    block.NoiseFloorScaleFactor = 1000;
    block.LossThreshold = 50;
    block.ReflectanceThreshold = 65000;
    block.EndOfFiberThreshold = 6000;
    if (revision2Fields) {
        block.AcquisitionOffsetDistance = -75;
        block.AveragingTime = 150;
        block.AcquisitionRangeDistance = 8170;
        block.TraceType = "ST";
        block.WindowCoordinates = { 1, 2, 3, 4 };
    }
    return block;
}

// Marker locations exist in revision 2 images only, so `markers` is true just for that case; with
// revision 1 they could not be read back.
CKeyEventsBlockObj oneKeyEvent(bool markers)
{
    CKeyEventsBlockObj block;
    // The loss 791 is written as 17 03 and the reflectance-side value -38454 as CA 69 FF FF, so
    // both a 16-bit and a negative 32-bit field are covered.
    SorKeyEvent event { 1, 9124, 120, 791, -38454, "0F9999", "LS", {}, "x" };
    if (markers)
        event.MarkerLocation = { 1, 2, 3, 4, 5 };
    block.Events = { event };
    block.EndToEndLoss = 2564;
    block.FinishMarkerPositionEndToEnd = 379000;
    block.OpticalReturnLoss = 30279;
    block.StartMarkerPositionOpticalReturnLoss = 1;
    block.FinishMarkerPositionOpticalReturnLoss = 2;
    return block;
}

CLinkParametersBlockObj oneLandmark()
{
    CLinkParametersBlockObj block;
    // Neighbouring numbers differ, so two swapped fields would change the image. The pair 1234567
    // and -7654321 covers both signs: 87 D6 12 00 and 4F 34 8B FF.
    block.LandmarkCollection = { { 1, "MH", 5000, 2, 1234567, -7654321, 3, 10, 20, "ft", 92, "m" } };
    return block;
}

CDataPointsBlockObj twoScaleFactors()
{
    CDataPointsBlockObj block;
    // The total of both entries, 4 + 3 samples, as the image states it.
    block.StoredNumberOfDataPoints = 7;
    // The samples must pass through unscaled: 1024 stays 00 04 and 65535 stays FF FF under the
    // factor 1000. Unequal lengths show that each entry uses its own count.
    block.ScaleFactorCollection = { { 1000, { 0, 1, 1024, 65535 } }, { 2000, { 7, 8, 9 } } };
    return block;
}

CSpecialProprietaryBlockObj makerKeyEvents()
{
    CSpecialProprietaryBlockObj block;
    // The type supplies the name header in revision 2; in revision 1 the image is the three bytes
    // alone.
    block.ProprietaryBlockType = ReraKeyEvents;
    block.ProprietaryBlock = { 0x00, 0x01, 0xFE };
    return block;
}

// Both test loops use every row, so a record must survive its own revision without loss. Numbers
// are low byte first: the pulse width entry 100, 250000, 16000 reads 64 00, 90 D0 03 00, 80 3E 00
// 00.
const GoldenCase kGoldens[] = {
    { "revision 2 general parameters: name, EN, empty strings, fibre type 652", 200, englishGeneral(),
        "47 65 6E 50 61 72 61 6D 73 00 | 45 4E | 00 | 00 | 8C 02 | 1E 05 | 00 | 00 | 00 | 00 00 | 00 00 00 00 "
        "| 00 00 00 00 | 00 | 00" },
    { "revision 1 general parameters lack the name, fibre type and user offset distance", 100, englishGeneral(),
        "45 4E | 00 | 00 | 1E 05 | 00 | 00 | 00 | 00 00 | 00 00 00 00 | 00 | 00" },
    { "a one-letter language code is the letter and one NUL", 100, englishGeneral("E"),
        "45 00 | 00 | 00 | 1E 05 | 00 | 00 | 00 | 00 00 | 00 00 00 00 | 00 | 00" },
    { "revision 2 supplier parameters: name header then seven strings", 200,
        CSuppliersParametersBlockObj { "A", "", "", "", "", "", "BC" },
        "53 75 70 50 61 72 61 6D 73 00 | 41 00 | 00 | 00 | 00 | 00 | 00 | 42 43 00" },
    { "revision 1 fixed parameters: two pulse widths of 10 bytes each, width, spacing, points", 100,
        twoPulseWidths(false),
        "04 03 02 01 | 6B 6D | 2C 33 | 91 FE FF FF | 02 00 "
        "| 64 00 90 D0 03 00 80 3E 00 00 | E8 03 20 A1 07 00 40 1F 00 00 "
        "| 52 3D 02 00 | 02 03 | 00 1A 00 00 | 80 1A 06 00 | 00 00 00 00 | FF FF | E8 03 | 00 00 | 32 00 "
        "| E8 FD | 70 17" },
    { "revision 2 fixed parameters add distances, averaging time, trace type and window", 200,
        twoPulseWidths(true),
        "46 78 64 50 61 72 61 6D 73 00 | 04 03 02 01 | 6B 6D | 2C 33 | 91 FE FF FF | B5 FF FF FF | 02 00 "
        "| 64 00 90 D0 03 00 80 3E 00 00 | E8 03 20 A1 07 00 40 1F 00 00 "
        "| 52 3D 02 00 | 02 03 | 00 1A 00 00 | 96 00 | 80 1A 06 00 | EA 1F 00 00 | 00 00 00 00 | FF FF | E8 03 "
        "| 00 00 | 32 00 | E8 FD | 70 17 | 53 54 | 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00" },
    { "revision 1 key event: 22 bytes then the comment, then the summary", 100, oneKeyEvent(false),
        "01 00 | 01 00 | A4 23 00 00 | 78 00 | 17 03 | CA 69 FF FF | 30 46 39 39 39 39 | 4C 53 | 78 00 "
        "| 04 0A 00 00 | 00 00 00 00 | 78 C8 05 00 | 47 76 | 01 00 00 00 | 02 00 00 00" },
    { "revision 2 key event: five marker locations before the comment", 200, oneKeyEvent(true),
        "4B 65 79 45 76 65 6E 74 73 00 | 01 00 | 01 00 | A4 23 00 00 | 78 00 | 17 03 | CA 69 FF FF "
        "| 30 46 39 39 39 39 | 4C 53 | 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 | 78 00 "
        "| 04 0A 00 00 | 00 00 00 00 | 78 C8 05 00 | 47 76 | 01 00 00 00 | 02 00 00 00" },
    { "revision 1 link parameters with one landmark", 100, oneLandmark(),
        "01 00 | 01 00 | 4D 48 | 88 13 00 00 | 02 00 | 87 D6 12 00 | 4F 34 8B FF | 03 00 | 0A 00 00 00 "
        "| 14 00 00 00 | 66 74 | 5C 00 | 6D 00" },
    { "revision 1 data points: the total, then each scale factor with its samples unchanged", 100,
        twoScaleFactors(),
        "07 00 00 00 | 02 00 | 04 00 00 00 E8 03 00 00 01 00 00 04 FF FF | 03 00 00 00 D0 07 07 00 08 00 09 00" },
    { "revision 2 data points without scale factors", 200, CDataPointsBlockObj {},
        "44 61 74 61 50 74 73 00 | 00 00 00 00 | 00 00" },
    { "revision 2 maker key-event block keeps its name and its bytes", 200, makerKeyEvents(),
        "52 65 72 61 20 4B 65 79 20 45 76 65 6E 74 73 00 | 00 01 FE" },
    { "revision 1 proprietary block is its bytes alone", 100, makerKeyEvents(), "00 01 FE" },
    { "revision 2 checksum", 200, CChecksumBlockObj { 0x29B1 }, "43 6B 73 75 6D 00 | B1 29" },
    { "revision 1 checksum", 100, CChecksumBlockObj { 0x29B1 }, "B1 29" },
};

} // namespace

TEST(SorBlockGolden, EachBlockIsWrittenAsItsLayoutSays)
{
    for (const auto& c : kGoldens) {
        // The generic lambda lets the record type held by the variant choose the EncodeBlock
        // overload.
        const auto bytes = std::visit([&](const auto& block) { return EncodeBlock(block, c.revision); }, c.block);
        EXPECT_EQ(bytes, bytesFromHex(c.hex)) << c.why;
    }
}

TEST(SorBlockGolden, EachGoldenImageReadsBackToItsRecord)
{
    for (const auto& c : kGoldens) {
        std::visit(
            [&](const auto& expected) {
                // A fresh record, so a field that DecodeBlock fails to fill keeps its default and
                // shows up in the comparison.
                std::decay_t<decltype(expected)> decoded;
                // A revision 1 image of this block carries no name, so its type cannot be learned
                // from the bytes and is set before decoding.
                if constexpr (std::is_same_v<std::decay_t<decltype(expected)>, CSpecialProprietaryBlockObj>)
                    decoded.ProprietaryBlockType = expected.ProprietaryBlockType;
                DecodeBlock(bytesFromHex(c.hex), c.revision, decoded);
                EXPECT_TRUE(decoded == expected) << c.why;
            },
            c.block);
    }
}

TEST(SorBlockGolden, DataPointsCountIsTheSumOfTheEntriesWhateverTheRecordStates)
{
    auto block = twoScaleFactors();
    // A wrong stored total must not reach the file: the image has to equal the one made with 7.
    block.StoredNumberOfDataPoints = 99;
    EXPECT_EQ(EncodeBlock(block, 100), EncodeBlock(twoScaleFactors(), 100));
    EXPECT_EQ(block.NumberOfDataPoints(), 7);
}

TEST(SorBlockGolden, AnEventWithoutCodeWritesEightZeroBytesForCodeAndTechnique)
{
    CKeyEventsBlockObj block;
    // The technique is "LS", yet without a code it must be written as zeros too.
    block.Events = { { 1, 0, 0, 0, 0, "", "LS", {}, "" } };
    const auto bytes = EncodeBlock(block, 100);
    // Skips the 2-byte event count and the 14 bytes of numbers (2 + 4 + 2 + 2 + 4), then takes 6
    // bytes of code and 2 of technique.
    const std::vector<std::uint8_t> codeAndTechnique(bytes.begin() + 2 + 14, bytes.begin() + 2 + 22);
    EXPECT_EQ(codeAndTechnique, std::vector<std::uint8_t>(8, 0));
}

TEST(SorBlockGolden, FixedWidthTextsLoadAsExactlyTheirCharacters)
{
    struct TextCase {
        const char* why;
        const char* hex;
        std::string language;
        std::string cable;
    };
    // The language always takes two bytes. In the last case 4E must be skipped with it; if the
    // reader stopped at the NUL, 4E would become the start of the cable ID.
    const TextCase cases[] = {
        { "two letters, then the next string", "45 4E | 41 42 00 | 00 | 1E 05 | 00 00 00 | 42 43 | 00 00 00 00 | 00 00",
            "EN", "AB" },
        { "one letter and a NUL", "45 00 | 41 00 | 00 | 1E 05 | 00 00 00 | 42 43 | 00 00 00 00 | 00 00", "E", "A" },
        { "a NUL first hides the second letter", "00 4E | 00 | 00 | 1E 05 | 00 00 00 | 42 43 | 00 00 00 00 | 00 00", "",
            "" },
    };
    for (const auto& c : cases) {
        CGeneralParametersBlockObj block;
        DecodeBlock(bytesFromHex(c.hex), 100, block);
        EXPECT_EQ(block.LanguageCode, c.language) << c.why;
        EXPECT_EQ(block.CableID, c.cable) << c.why;
        // This flag lies behind several strings and a number, so it reads "BC" only if the cursor
        // is still aligned after the short texts.
        EXPECT_EQ(block.CurrentDataFlag, "BC") << c.why;
    }
}

TEST(SorBlockGolden, SixCharacterCodeAndTwoCharacterTechniqueLoadExactly)
{
    CKeyEventsBlockObj block;
    // One event: 14 bytes of numbers, then code and technique with no NUL between them, an empty
    // comment and the 22-byte summary. Both texts fill their width, so they must end by width
    // alone.
    DecodeBlock(bytesFromHex("01 00 | 01 00 00 00 00 00 00 00 00 00 00 00 00 00 | 31 45 39 39 39 39 | 4F 54 | 00 "
                             "| 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
        100, block);
    ASSERT_EQ(block.Events.size(), 1u);
    EXPECT_EQ(block.Events[0].Code, "1E9999");
    EXPECT_EQ(block.Events[0].LossMeasurementTechnique, "OT");
}

TEST(SorBlockGolden, Revision2NativeBlockOf1027BytesHolds1000BytesOfImage)
{
    std::vector<std::uint8_t> bytes(1027, 0x5A);
    // The length is given because the header includes its NUL; a view made from the pointer alone
    // would stop at 26. The 27 header bytes leave 1000 of the 1027.
    const std::string_view header("ReraNewProprietaryBlock 01\0", 27);
    std::copy(header.begin(), header.end(), bytes.begin());
    CSpecialProprietaryBlockObj block;
    DecodeBlock(bytes, 200, block);
    EXPECT_EQ(block.ProprietaryBlock, std::vector<std::uint8_t>(1000, 0x5A));
}

TEST(SorBlockGolden, WritingRefusesWhatTheLayoutCannotHold)
{
    struct RefusalCase {
        const char* why;
        std::function<void()> write;
    };
    // The counts are refused at 32768, one above the largest signed 16-bit number, although an
    // unsigned field could hold it.
    const RefusalCase cases[] = {
        { "more pulse widths stated than given",
            [] {
                CFixedParametersBlockObj block;
                block.TotalNumberOfPulseWidthsUsed = 2;
                // One entry against a stated two: writing it would need a pulse width that is not
                // there.
                block.PulseWidthInfoCollection.resize(1);
                EncodeBlock(block, 200);
            } },
        { "more key events than a 16-bit count",
            [] {
                CKeyEventsBlockObj block;
                block.Events.resize(32768);
                EncodeBlock(block, 100);
            } },
        { "more scale factors than a 16-bit count",
            [] {
                CDataPointsBlockObj block;
                block.ScaleFactorCollection.resize(32768);
                EncodeBlock(block, 100);
            } },
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.write(), SorError) << c.why;
}

TEST(SorBlockGolden, ReadingRefusesCountsAndStringsThatRunPastTheBlock)
{
    struct BadCase {
        const char* why;
        std::function<void()> read;
    };
    const BadCase cases[] = {
        { "a string without its NUL",
            [] {
                CSuppliersParametersBlockObj block;
                // Two letters and then the end of the block, so the search for the NUL finds
                // nothing.
                DecodeBlock(bytesFromHex("41 42"), 100, block);
            } },
        { "a key-event count beyond the events present",
            [] {
                CKeyEventsBlockObj block;
                // FF 7F declares 32767 events, but only two bytes follow.
                DecodeBlock(bytesFromHex("FF 7F | 01 00"), 100, block);
            } },
        { "a sample count beyond the samples present",
            [] {
                CDataPointsBlockObj block;
                // Declares 2147483647 samples with the factor 1000 and holds just one, so the
                // count must be checked against the bytes left.
                DecodeBlock(bytesFromHex("00 00 00 00 | 01 00 | FF FF FF 7F E8 03 00 00"), 100, block);
            } },
        { "a negative sample count",
            [] {
                CDataPointsBlockObj block;
                // FF FF FF FF is -1 as a signed count; it must raise an error and not pass as an
                // empty entry.
                DecodeBlock(bytesFromHex("00 00 00 00 | 01 00 | FF FF FF FF E8 03"), 100, block);
            } },
        { "a pulse-width count beyond the entries present",
            [] {
                CFixedParametersBlockObj block;
                // 10 00 declares 16 entries, which need 160 bytes, and only two follow.
                DecodeBlock(bytesFromHex("00 00 00 00 | 6B 6D | 1E 05 | 00 00 00 00 | 10 00 | 64 00"), 100, block);
            } },
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.read(), SorError) << c.why;
}
