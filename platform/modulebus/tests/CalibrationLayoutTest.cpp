/*
 * Checks the encoded calibration image byte by byte against a second reading of the layout table.
 * decode rebuilds the calibration through ImageReader, which picks one of two offsets for each
 * field, and the layout test compares the result with the data that went into the encoder. Further
 * tests cover the choice of layout, the messages for values that do not fit, and the identity
 * block. An offset changed in the encoder has to be changed in decode too, or the layout test
 * fails.
 */
#include "platform/modulebus/CalibrationImage.h"
#include "platform/modulebus/DefaultCalibration.h"
#include "platform/modulebus/IdentityBlock.h"
#include "platform/testing/CaseName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>

namespace modulebus {
namespace {

// A reader of the image written from the layout table alone, to check the encoder against.
class ImageReader {
public:
    ImageReader(const CalibrationImage& image, CalibrationLayout layout) : m_image(image), m_a(layout == CalibrationLayout::A) { }

    int u8(int a, int b) const { return m_image[at(a, b)]; }
    // Low byte first: the bytes 0x1E 0x05 read as 0x051E = 1310. The second byte follows the
    // offset chosen for the layout, hence the + 1 outside at().
    int u16(int a, int b) const { return m_image[at(a, b)] | m_image[at(a, b) + 1] << 8; }
    // The narrowing cast brings back the sign: 0xFFFF reads as -1.
    int s16(int a, int b) const { return std::int16_t(u16(a, b)); }
    int s8(int a, int b) const { return std::int8_t(u8(a, b)); }
    // Takes a single offset, as its callers read fields that lie at the same place in both
    // layouts. memcpy allows for an unaligned offset and takes the bytes in the host's order.
    std::uint32_t u32(int offset) const
    {
        std::uint32_t value = 0;
        std::memcpy(&value, &m_image[offset], 4);
        return value;
    }
    std::string text(int offset, int width) const
    {
        // A text that fills its field has no terminator; find then gives npos and substr keeps the
        // whole width.
        std::string value(reinterpret_cast<const char*>(&m_image[offset]), width);
        return value.substr(0, value.find('\0'));
    }
    int slots() const { return m_a ? 4 : 2; }
    // Tables run pulse by pulse with the slots side by side. Pulse 7 slot 1 is entry 4 * 7 + 1 =
    // 29 in layout A and 2 * 7 + 1 = 15 in B.
    int entry(int p, int w) const { return slots() * p + w; }
    bool isA() const { return m_a; }

private:
    int at(int a, int b) const { return m_a ? a : b; }

    // Not a copy: the image must outlive the reader. In the layout test the temporary image lives
    // until decode has returned.
    const CalibrationImage& m_image;
    bool m_a;
};

// Each pair of arguments is the offset in layout A, then in B; an equal pair is a field that did
// not move. A lone 0 fills the place for a layout that lacks the field, and isA() keeps it from
// being read.
CalibrationData decode(const CalibrationImage& image, CalibrationLayout layout)
{
    const ImageReader r(image, layout);
    CalibrationData c;
    c.modelNumber = std::uint16_t(r.u16(0, 0));
    c.fibreCode = std::uint8_t(r.u8(3, 3));
    c.manufacturingDate = r.text(4, 20);
    c.analogBoardNumber = r.text(24, 20);
    c.hardwareRevision = r.text(44, 5);
    c.boardRevision = char(r.u8(49, 49));
    c.defaultWavelengthSlot = std::uint8_t(r.u8(53, 53));
    c.locatorFitted = r.u8(54, 54) == 1;
    // The counts come from the image itself. Twelve ranges of four bytes from 55 end at 103, just
    // where the pulses begin.
    for (int i = 0; i < r.u8(52, 52); ++i)
        c.ranges.push_back(r.u32(55 + 4 * i));
    for (int i = 0; i < r.u8(51, 51); ++i)
        c.pulses.push_back(std::uint16_t(r.u16(103 + 2 * i, 103 + 2 * i)));
    c.powerDownDelay = std::uint16_t(r.u16(151, 133));
    c.laserOffDelay = std::uint16_t(r.u16(153, 135));
    for (int w = 0; w < r.slots(); ++w) {
        c.wavelengths[w] = std::uint16_t(r.u16(123 + 2 * w, 123 + 2 * w));
        // Layout B stores no laser numbers, so the slot index takes their place.
        c.laserNumbers[w] = r.isA() ? std::uint16_t(r.u16(131 + 2 * w, 0)) : std::uint16_t(w);
        c.laserFitted[w] = r.u8(147 + w, 131 + w) != 0;
        c.injectionCorrection[w] = r.u8(1364 + w, 786 + w) * 0.01;
        // Runs over the full table, not just the pulses counted above, so unused entries are
        // compared as well.
        for (int p = 0; p < kMaxPulses; ++p) {
            const int e = r.entry(p, w);
            CalibrationSetting& s = c.settings[p][w];
            // Stored in hundredths with the sign turned round: a stored 250 reads as -2.5.
            s.summaryLevel = r.s16(155 + 2 * e, 137 + 2 * e) * -0.01;
            s.repetitionA = std::uint16_t(r.u16(235 + 2 * e, 177 + 2 * e));
            s.repetitionB = std::uint16_t(r.u16(315 + 2 * e, 217 + 2 * e));
            s.startDelay = std::uint16_t(r.u16(395 + 2 * e, 257 + 2 * e));
            s.expectedInjection = r.u16(475 + 2 * e, 297 + 2 * e) * 0.01;
            s.displayRange = std::uint8_t(r.u8(555 + e, 337 + e));
            // Low and high limits alternate byte by byte. The layout B form, 357 + 4 * p + 2 * w,
            // equals 357 + 2 * e there: pulse 7 slot 1 gives 387 either way.
            s.windowLow = std::uint8_t(r.u8(595 + 2 * e, 357 + 4 * p + 2 * w));
            s.windowHigh = std::uint8_t(r.u8(596 + 2 * e, 358 + 4 * p + 2 * w));
            s.gain = {std::uint8_t(r.u8(687 + e, 409 + e)), std::uint8_t(r.u8(727 + e, 429 + e)),
                std::uint8_t(r.u8(767 + e, 449 + e))};
            // A signed byte of negated tenths covers -12.7 to 12.8.
            s.reflection = {r.s8(1106 + e, 648 + e) * -0.1, r.s8(1146 + e, 668 + e) * -0.1, r.s8(1324 + e, 766 + e) * -0.1};
            s.sumBits = std::uint8_t(r.u8(1192 + e, 694 + e));
            s.register13 = std::uint8_t(r.u8(1234 + e, 716 + e));
            s.register14 = std::uint8_t(r.u8(1274 + e, 736 + e));
        }
        // These four pairs exist in layout B alone; for A they keep the defaults of
        // CalibrationData and the test does not compare them.
        if (!r.isA()) {
            c.summaryE[w] = r.u16(0, 790 + 2 * w) * -0.001;
            c.summaryF[w] = r.u16(0, 794 + 2 * w) * 0.01;
            c.summaryG[w] = r.u16(0, 798 + 2 * w) * -0.001;
            c.summaryH[w] = r.u16(0, 814 + 2 * w) * -0.001;
        }
    }
    for (int i = 0; i < 8; ++i) {
        c.biasLevelGain[i] = r.u16(807 + 2 * i, 469 + 2 * i) * 0.01;
        c.biasValues[i] = std::uint16_t(r.u16(823 + 2 * i, 485 + 2 * i));
    }
    for (int i = 0; i < 5; ++i) {
        c.gainCodeGain[i] = r.u16(839 + 2 * i, 501 + 2 * i) * 0.01;
        c.gainCodes[i] = std::uint8_t(r.u8(849 + i, 511 + i));
        c.saturationCounts[i] = std::uint16_t(r.u16(856 + 2 * i, 518 + 2 * i));
    }
    c.offsetTarget = std::uint16_t(r.u16(1186, 688));
    c.offsetLoopGain = std::uint8_t(r.u8(1190, 692));
    c.baseSumBits = std::uint8_t(r.u8(1191, 693));
    // The second index is stored before the first, so the order of these two reads is deliberate.
    c.liveFibreSecondIndex = std::uint8_t(r.u8(1314, 756));
    c.liveFibreFirstIndex = std::uint8_t(r.u8(1315, 757));
    c.liveFibreReference = std::uint16_t(r.u16(1316, 758));
    for (int i = 0; i < kMaxRanges; ++i)
        c.defaultPulse[i] = std::uint8_t(r.u8(675 + i, 397 + i));
    c.ditherSpan = std::uint16_t(r.u16(1322, 764));
    c.laserCheckOffset = r.isA() ? 0.0 : r.u16(0, 788) * 0.01;
    return c;
}

void expectSameSetting(const CalibrationSetting& a, const CalibrationSetting& b, int p, int w)
{
    // Puts pulse and slot into each failure message; without it a mismatch would not tell which
    // table entry is wrong.
    SCOPED_TRACE("pulse " + std::to_string(p) + " slot " + std::to_string(w));
    // Scaled fields may differ by half a stored step, 0.005 for hundredths and 0.05 for the tenths
    // of the reflections. Whole numbers must match exactly.
    EXPECT_NEAR(a.summaryLevel, b.summaryLevel, 0.005);
    EXPECT_EQ(a.repetitionA, b.repetitionA);
    EXPECT_EQ(a.repetitionB, b.repetitionB);
    EXPECT_EQ(a.startDelay, b.startDelay);
    EXPECT_NEAR(a.expectedInjection, b.expectedInjection, 0.005);
    EXPECT_EQ(a.displayRange, b.displayRange);
    EXPECT_EQ(a.windowLow, b.windowLow);
    EXPECT_EQ(a.windowHigh, b.windowHigh);
    EXPECT_EQ(a.gain, b.gain);
    for (int t = 0; t < 3; ++t)
        EXPECT_NEAR(a.reflection[t], b.reflection[t], 0.05);
    EXPECT_EQ(a.sumBits, b.sumBits);
    EXPECT_EQ(a.register13, b.register13);
    EXPECT_EQ(a.register14, b.register14);
}

struct LayoutCase {
    const char* name;
    CalibrationLayout layout;
    std::array<std::uint16_t, kMaxSlots> wavelengths;
    // Limits the comparison to slots the layout stores: 4 in A, 2 in B.
    int slots;
};

// gtest finds this by argument lookup and prints the text in place of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << "layout " << c.name;
}

class CalibrationLayoutTest : public ::testing::TestWithParam<LayoutCase> { };

TEST_P(CalibrationLayoutTest, DecodesToTheConfiguredValues)
{
    const LayoutCase& c = GetParam();
    CalibrationData expected = defaultCalibration(142, c.wavelengths);
    expected.fibreCode = 2;
    expected.defaultWavelengthSlot = 1;
    // An entry away from the first pulse and slot shows a wrong stride. It lies at byte 595 + 58 =
    // 653 in layout A and at 387 in B.
    expected.settings[7][1].windowLow = 9;
    const CalibrationData d = decode(encodeCalibration(expected, c.layout), c.layout);

    EXPECT_EQ(d.modelNumber, 142);
    EXPECT_EQ(d.fibreCode, 2);
    EXPECT_EQ(d.manufacturingDate, expected.manufacturingDate);
    EXPECT_EQ(d.analogBoardNumber, expected.analogBoardNumber);
    EXPECT_EQ(d.hardwareRevision, expected.hardwareRevision);
    EXPECT_EQ(d.boardRevision, expected.boardRevision);
    EXPECT_EQ(d.defaultWavelengthSlot, 1);
    EXPECT_TRUE(d.locatorFitted);
    EXPECT_EQ(d.ranges, expected.ranges);
    EXPECT_EQ(d.pulses, expected.pulses);
    EXPECT_EQ(d.powerDownDelay, expected.powerDownDelay);
    EXPECT_EQ(d.laserOffDelay, expected.laserOffDelay);
    // The whole array is compared, though decode fills two slots for layout B. It matches as long
    // as the other two stay at the 0 given in the case.
    EXPECT_EQ(d.wavelengths, expected.wavelengths);
    for (int w = 0; w < c.slots; ++w) {
        EXPECT_EQ(d.laserNumbers[w], expected.laserNumbers[w]);
        EXPECT_EQ(d.laserFitted[w], expected.laserFitted[w]);
        EXPECT_NEAR(d.injectionCorrection[w], expected.injectionCorrection[w], 0.005);
        for (int p = 0; p < kMaxPulses; ++p)
            expectSameSetting(d.settings[p][w], expected.settings[p][w], p, w);
    }
    EXPECT_EQ(d.biasValues, expected.biasValues);
    // Compared without tolerance, unlike the settings: the default gains must equal a whole number
    // times 0.01 to the last bit.
    EXPECT_EQ(d.biasLevelGain, expected.biasLevelGain);
    EXPECT_EQ(d.gainCodes, expected.gainCodes);
    EXPECT_EQ(d.gainCodeGain, expected.gainCodeGain);
    EXPECT_EQ(d.saturationCounts, expected.saturationCounts);
    EXPECT_EQ(d.offsetTarget, expected.offsetTarget);
    EXPECT_EQ(d.offsetLoopGain, expected.offsetLoopGain);
    EXPECT_EQ(d.baseSumBits, expected.baseSumBits);
    EXPECT_EQ(d.liveFibreFirstIndex, expected.liveFibreFirstIndex);
    EXPECT_EQ(d.liveFibreSecondIndex, expected.liveFibreSecondIndex);
    EXPECT_EQ(d.liveFibreReference, expected.liveFibreReference);
    EXPECT_EQ(d.defaultPulse, expected.defaultPulse);
    EXPECT_EQ(d.ditherSpan, expected.ditherSpan);
    if (c.layout == CalibrationLayout::B) {
        EXPECT_NEAR(d.laserCheckOffset, expected.laserCheckOffset, 0.005);
        for (int w = 0; w < 2; ++w) {
            // The tolerance is again half a step: thousandths for E, G and H, hundredths for F.
            EXPECT_NEAR(d.summaryE[w], expected.summaryE[w], 0.0005);
            EXPECT_NEAR(d.summaryF[w], expected.summaryF[w], 0.005);
            EXPECT_NEAR(d.summaryG[w], expected.summaryG[w], 0.0005);
            EXPECT_NEAR(d.summaryH[w], expected.summaryH[w], 0.0005);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CalibrationLayoutTest,
    ::testing::Values(LayoutCase{"A", CalibrationLayout::A, {1310, 1550, 1625, 850}, 4},
        LayoutCase{"B", CalibrationLayout::B, {1310, 1550, 0, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalibrationLayout, BusIdentifier5084AloneSelectsLayoutA)
{
    EXPECT_EQ(layoutForBusIdentifier(5084), CalibrationLayout::A);
    // 5083 and 5085 show that the match is exact and not a range.
    for (std::uint16_t id : {376, 402, 4715, 4911, 5083, 5085, 5128})
        EXPECT_EQ(layoutForBusIdentifier(id), CalibrationLayout::B) << id;
}

// change spoils one field of an otherwise valid calibration, and message is the full text the
// encoder must throw.
struct RefusedCase {
    const char* behaviour;
    CalibrationLayout layout;
    std::function<void(CalibrationData&)> change;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.behaviour;
}

// The numbers in the messages are the scaled values: 700 becomes 70000, above the 65535 of a
// 16-bit field, and -13.0 becomes 130, above the 127 of a signed byte. The range case relies on
// the default calibration already holding twelve.
const RefusedCase kRefused[] = {
    {"layout B has no third slot", CalibrationLayout::B, [](auto& c) { c.wavelengths[2] = 1625; },
        "wavelength slot 2 is not in layout B"},
    {"thirteen ranges", CalibrationLayout::A, [](auto& c) { c.ranges.push_back(300000); }, "more than 12 ranges"},
    {"a date text too long", CalibrationLayout::A, [](auto& c) { c.manufacturingDate = std::string(21, '1'); },
        "manufacturing date is longer than 20 characters"},
    {"an injection beyond 655 dB", CalibrationLayout::A, [](auto& c) { c.settings[0][0].expectedInjection = 700; },
        "expected injection does not fit its field: 70000"},
    {"a reflection beyond 12.8 dB", CalibrationLayout::B, [](auto& c) { c.settings[0][0].reflection[1] = -13.0; },
        "reflection value does not fit its field: 130"},
};

class RefusedCalibrationTest : public ::testing::TestWithParam<RefusedCase> { };

TEST_P(RefusedCalibrationTest, NamesTheFieldThatDoesNotFit)
{
    // Two wavelengths fit both layouts, so the refusal can come only from the change.
    CalibrationData data = defaultCalibration(142, {1310, 1550, 0, 0});
    GetParam().change(data);
    try {
        encodeCalibration(data, GetParam().layout);
        // Reached when nothing was thrown. An exception of another type passes the handler and
        // gtest reports it as a failure.
        FAIL() << GetParam().behaviour;
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// gtest accepts only letters, digits and underscores in these names, so the sentences cannot be
// used as they are.
INSTANTIATE_TEST_SUITE_P(Fields, RefusedCalibrationTest, ::testing::ValuesIn(kRefused),
    [](const auto& info) { return duve::testing::caseName(info.param.behaviour); });

TEST(IdentityBlock, HoldsTheBusIdentifierAndTexts)
{
    const InfoBlock block = makeInfoBlock(5084, "ORC0421337", "DUVE Module", "SM 1310/1550");
    // The identifier takes four bytes, low byte first: 5084 = 0x13DC is stored as DC 13 00 00.
    EXPECT_EQ(block[0] | block[1] << 8 | block[2] << 16 | block[3] << 24, 5084);
    // Ten characters fill bytes 4 to 13 and the next text starts at 14, so this one is compared by
    // length; the other two are read up to their terminators. Eleven characters are refused below.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[4]), 10), "ORC0421337");
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[14]), "DUVE Module");
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[35]), "SM 1310/1550");
    EXPECT_THROW(makeInfoBlock(5084, "ORC04213370", "x", "y"), std::invalid_argument);
}

} // namespace
} // namespace modulebus
