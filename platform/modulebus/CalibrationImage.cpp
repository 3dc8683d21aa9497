/*
 * Serialises calibration values into the fixed-size memory image of a module. encodeCalibration
 * picks the offset table of the layout, has the data checked against that layout's limits, then
 * passes the values to ImageWriter, which refuses those that do not fit their field. Fields below
 * offset 131 sit at the same place in both layouts; the rest are found through LayoutOffsets.
 * Numbers are stored low byte first, and dB values as scaled integers.
 */
#include "platform/modulebus/CalibrationImage.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace modulebus {

namespace {

// Where each table of the record sits in one layout. perSetting(base, p, w) gives the entry's index.
struct LayoutOffsets {
    int powerDownDelay, laserOffDelay, laserNumbers, laserFitted, injectionCorrection;
    int summaryLevel, repetitionA, repetitionB, startDelay, expectedInjection, displayRange, window;
    int gainLow, gainNormal, gainHigh, biasLevelGain, biasValues, gainCodeGain, gainCodes, saturation;
    std::array<int, 3> reflection;
    int offsetTarget, offsetLoopGain, baseSumBits, sumBits, register13, register14;
    int liveFibreIndices, liveFibreReference, defaultPulse, ditherSpan;
    int laserCheckOffset, summaryE, summaryF, summaryG, summaryH; // -1: not in this layout
    // Wavelength slots per pulse, which is also the stride of the per-setting tables: 4 slots make
    // 40 entries for ten pulses, 2 slots make 20.
    int slots;
};

// The values are matched to the members by position, so a member added or moved in LayoutOffsets
// needs the same change in both tables. Neighbouring offsets show the table sizes: the summary
// levels start at 155 and take 40 entries of 2 bytes, up to repetition length A at 235.
constexpr LayoutOffsets kLayoutA{151, 153, 131, 147, 1364, 155, 235, 315, 395, 475, 555, 595, 687, 727, 767, 807, 823,
    839, 849, 856, {1106, 1146, 1324}, 1186, 1190, 1191, 1192, 1234, 1274, 1314, 1316, 675, 1322, -1, -1, -1, -1, -1, 4};
// The third value is -1, so laser numbers are not written in this layout. The range windows start
// at 357 and take 20 pairs of bytes, up to the default pulse table at 397, whose 12 bytes end
// where the low gain bytes begin at 409.
constexpr LayoutOffsets kLayoutB{133, 135, -1, 131, 786, 137, 177, 217, 257, 297, 337, 357, 409, 429, 449, 469, 485, 501,
    511, 518, {648, 668, 766}, 688, 692, 693, 694, 716, 736, 756, 758, 397, 764, 788, 790, 794, 798, 814, 2};

class ImageWriter {
public:
    // Clearing first gives defined zeros to the bytes no field covers, such as offset 2, and to
    // the tails of short texts. The writer keeps a reference, so the image must outlive it.
    explicit ImageWriter(CalibrationImage& image) : m_image(image) { m_image.fill(0); }

    void u8(int offset, long value, const char* field)
    {
        check(value, 0, 255, field);
        m_image[offset] = static_cast<std::uint8_t>(value);
    }
    // The low byte goes first: 5084 (0x13DC) is stored as DC 13.
    void u16(int offset, long value, const char* field)
    {
        check(value, 0, 65535, field);
        m_image[offset] = static_cast<std::uint8_t>(value);
        m_image[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    // The signed range is checked before masking, because the mask turns any value into one that
    // u16 accepts. -1500 becomes 0xFA24 and is stored as 24 FA.
    void s16(int offset, long value, const char* field)
    {
        check(value, -32768, 32767, field);
        u16(offset, value & 0xFFFF, field);
    }
    void s8(int offset, long value, const char* field)
    {
        check(value, -128, 127, field);
        u8(offset, value & 0xFF, field);
    }
    void u32(int offset, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_image[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    // A shorter text is followed by the zeros of the cleared image; one that fills the width has
    // no terminator.
    void text(int offset, const std::string& value, std::size_t width, const char* field)
    {
        if (value.size() > width)
            throw std::invalid_argument(std::string(field) + " is longer than " + std::to_string(width) + " characters");
        for (std::size_t i = 0; i < value.size(); ++i)
            m_image[offset + i] = static_cast<std::uint8_t>(value[i]);
    }

private:
    static void check(long value, long low, long high, const char* field)
    {
        if (value < low || value > high)
            throw std::invalid_argument(std::string(field) + " does not fit its field: " + std::to_string(value));
    }

    CalibrationImage& m_image;
};

// Rounds to the nearest step, since a plain cast would lose one whenever the division lands just
// below a whole number. A negative unit flips the sign: -0.125 with unit -0.001 gives 125.
long scaled(double value, double unit)
{
    return std::lround(value / unit);
}

void writeSetting(ImageWriter& out, const LayoutOffsets& at, const CalibrationSetting& s, int entry, int windowEntry)
{
    // Summary levels and reflections are stored negated: 15 dB becomes -1500 and a reflection of
    // -5.5 dB becomes 55. The expected injection keeps its sign in an unsigned field, so a
    // negative one throws.
    out.s16(at.summaryLevel + 2 * entry, -scaled(s.summaryLevel, 0.01), "summary level");
    out.u16(at.repetitionA + 2 * entry, s.repetitionA, "repetition length A");
    out.u16(at.repetitionB + 2 * entry, s.repetitionB, "repetition length B");
    out.u16(at.startDelay + 2 * entry, s.startDelay, "start delay");
    out.u16(at.expectedInjection + 2 * entry, scaled(s.expectedInjection, 0.01), "expected injection");
    out.u8(at.displayRange + entry, s.displayRange, "display range");
    out.u8(at.window + windowEntry, s.windowLow, "valid range window");
    out.u8(at.window + windowEntry + 1, s.windowHigh, "valid range window");
    out.u8(at.gainLow + entry, s.gain[kLowGain], "low gain byte");
    out.u8(at.gainNormal + entry, s.gain[kNormalGain], "normal gain byte");
    out.u8(at.gainHigh + entry, s.gain[kHighGain], "high gain byte");
    for (int t = 0; t < 3; ++t)
        out.s8(at.reflection[t] + entry, -scaled(s.reflection[t], 0.1), "reflection value");
    out.u8(at.sumBits + entry, s.sumBits, "sum bits");
    out.u8(at.register13 + entry, s.register13, "register 13 value");
    out.u8(at.register14 + entry, s.register14, "register 14 value");
}

// Summary level, display range, lower window bound, reflections, sum bits and the two register
// values do not count here; a setting with only those filled in is taken as unused.
bool settingUsed(const CalibrationSetting& s)
{
    return s.repetitionA || s.repetitionB || s.startDelay || s.expectedInjection != 0.0 || s.windowHigh
        || s.gain != std::array<std::uint8_t, 3>{};
}

// The size limits also keep the shared tables apart: 12 ranges of 4 bytes from offset 55 end at
// 103, where the pulses start, and 10 pulses of 2 bytes end at 123, where the wavelengths start.
// encodeCalibration loops over the vectors' sizes, so this must run before it writes.
void checkFitsLayout(const CalibrationData& data, const LayoutOffsets& at)
{
    if (data.ranges.size() > kMaxRanges)
        throw std::invalid_argument("more than 12 ranges");
    if (data.pulses.size() > kMaxPulses)
        throw std::invalid_argument("more than 10 pulses");
    // Layout A has all four slots, so the loop does not run for it. For layout B, data in slots 2
    // and 3 is refused rather than silently dropped.
    for (int w = at.slots; w < kMaxSlots; ++w) {
        if (data.wavelengths[w] != 0 || data.laserFitted[w])
            throw std::invalid_argument("wavelength slot " + std::to_string(w) + " is not in layout B");
        for (int p = 0; p < kMaxPulses; ++p) {
            if (settingUsed(data.settings[p][w]))
                throw std::invalid_argument("wavelength slot " + std::to_string(w) + " is not in layout B");
        }
    }
}

} // namespace

CalibrationLayout layoutForBusIdentifier(std::uint16_t busIdentifier)
{
    return busIdentifier == kLayoutABusIdentifier ? CalibrationLayout::A : CalibrationLayout::B;
}

CalibrationImage encodeCalibration(const CalibrationData& data, CalibrationLayout layout)
{
    const LayoutOffsets& at = layout == CalibrationLayout::A ? kLayoutA : kLayoutB;
    checkFitsLayout(data, at);
    CalibrationImage image;
    ImageWriter out(image);
    out.u16(0, data.modelNumber, "model number");
    out.u8(3, data.fibreCode, "fibre code");
    out.text(4, data.manufacturingDate, 20, "manufacturing date");
    out.text(24, data.analogBoardNumber, 20, "analog board number");
    out.text(44, data.hardwareRevision, 5, "hardware revision");
    out.u8(49, static_cast<unsigned char>(data.boardRevision), "board revision");
    out.u8(50, data.wavelengthCount(), "number of wavelengths");
    out.u8(51, static_cast<long>(data.pulses.size()), "number of pulses");
    out.u8(52, static_cast<long>(data.ranges.size()), "number of ranges");
    out.u8(53, data.defaultWavelengthSlot, "default wavelength slot");
    out.u8(54, data.locatorFitted ? 1 : 0, "locator");
    for (std::size_t i = 0; i < data.ranges.size(); ++i)
        out.u32(55 + 4 * int(i), data.ranges[i]);
    for (std::size_t i = 0; i < data.pulses.size(); ++i)
        out.u16(103 + 2 * int(i), data.pulses[i], "pulse");
    out.u16(at.powerDownDelay, data.powerDownDelay, "power-down delay");
    out.u16(at.laserOffDelay, data.laserOffDelay, "laser-off delay");
    for (int w = 0; w < at.slots; ++w) {
        out.u16(123 + 2 * w, data.wavelengths[w], "wavelength");
        if (at.laserNumbers >= 0)
            out.u16(at.laserNumbers + 2 * w, data.laserNumbers[w], "laser number");
        out.u8(at.laserFitted + w, data.laserFitted[w] ? 1 : 0, "laser fitted");
        // One unsigned byte in steps of 0.01 dB holds 0 to 2.55 dB; anything beyond throws.
        out.u8(at.injectionCorrection + w, scaled(data.injectionCorrection[w], 0.01), "injection correction");
        for (int p = 0; p < kMaxPulses; ++p) {
            // Slots of one pulse lie side by side. In layout B, pulse 1 and slot 1 give entry 3,
            // whose window pair starts 6 bytes into its table.
            const int entry = at.slots * p + w;
            writeSetting(out, at, data.settings[p][w], entry, layout == CalibrationLayout::A ? 2 * entry : 4 * p + 2 * w);
        }
    }
    for (int i = 0; i < 8; ++i) {
        out.u16(at.biasLevelGain + 2 * i, scaled(data.biasLevelGain[i], 0.01), "bias level gain");
        out.u16(at.biasValues + 2 * i, data.biasValues[i], "bias converter value");
    }
    for (int i = 0; i < 5; ++i) {
        out.u16(at.gainCodeGain + 2 * i, scaled(data.gainCodeGain[i], 0.01), "gain-code gain");
        out.u8(at.gainCodes + i, data.gainCodes[i], "gain code");
        out.u16(at.saturation + 2 * i, data.saturationCounts[i], "saturation count");
    }
    out.u16(at.offsetTarget, data.offsetTarget, "offset target");
    out.u8(at.offsetLoopGain, data.offsetLoopGain, "offset loop gain");
    out.u8(at.baseSumBits, data.baseSumBits, "base sum bits");
    out.u8(at.liveFibreIndices, data.liveFibreSecondIndex, "live-fibre gain-code index");
    out.u8(at.liveFibreIndices + 1, data.liveFibreFirstIndex, "live-fibre gain-code index");
    out.u16(at.liveFibreReference, data.liveFibreReference, "live-fibre reference level");
    for (int i = 0; i < kMaxRanges; ++i)
        out.u8(at.defaultPulse + i, data.defaultPulse[i], "default pulse index");
    out.u16(at.ditherSpan, data.ditherSpan, "dither span");
    // Layout A has no place for what follows, and its -1 offsets must not reach the writer.
    if (at.laserCheckOffset < 0)
        return image;
    out.u16(at.laserCheckOffset, scaled(data.laserCheckOffset, 0.01), "laser-check offset");
    for (int w = 0; w < at.slots; ++w) {
        // Tables E, G and H take values of zero or below and store their magnitude in thousandths
        // of a dB; a positive value large enough to round to a step throws. Table F takes values
        // from zero up, in hundredths.
        out.u16(at.summaryE + 2 * w, scaled(data.summaryE[w], -0.001), "summary table E");
        out.u16(at.summaryF + 2 * w, scaled(data.summaryF[w], 0.01), "summary table F");
        out.u16(at.summaryG + 2 * w, scaled(data.summaryG[w], -0.001), "summary table G");
        out.u16(at.summaryH + 2 * w, scaled(data.summaryH[w], -0.001), "summary table H");
    }
    return image;
}

} // namespace modulebus
