/*
 * Turns a calibration image into a CalibrationRecord and answers questions about gains, lasers,
 * ranges and pulses from it. decode picks one of two offset tables by bus identifier, copies the
 * fields, rejects an image whose indices do not fit, settles the laser map and last moves the
 * first fitted wavelength into an empty slot 0. The queries read the finished record and rely on
 * those steps having run in that order. Out-of-range indices passed to the queries defined here
 * yield 0, -1, false or nothing instead of an array access.
 */
#include "modules/ModuleOrca/CalibrationRecord.h"

#include "modules/ModuleOrca/EngineTypes.h"
#include "platform/com/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace module_orca {

namespace {

// Image offsets of the fields that move between the two layouts; per-setting tables start here
// and hold 4 slots per pulse in layout A, 2 in layout B.
struct Layout {
    int slots;
    int powerDownDelay, laserOffDelay, laserNumber, laserFitted, injectionCorrection;
    int summaryLevel, repetitionA, repetitionB, startDelay, expectedInjection, displayRange, window;
    int gain1, gain2, gain4, biasLevelGain, biasValues, gainCodeGain, gainCodes, saturationCounts;
    int reflection0, reflection1, reflection2, offsetTarget, offsetLoopGain, baseSumBits, sumBits;
    int register13, register14, liveFibreSecond, liveFibreFirst, liveFibreReference, defaultPulse, ditherSpan;
    int laserCheckOffset, summaryE, summaryF, summaryG, summaryH; // -1: not in the layout
};

// The initialisers are positional and must follow the member order of Layout. Neighbouring offsets
// confirm the sizes: summaryLevel at 155 holds 10 pulses by 4 slots of 2 bytes, 80 in all, so
// repetitionA begins at 235; in layout B the same table takes 40 bytes, from 137 to 177.
constexpr Layout kLayoutA{4, 151, 153, 131, 147, 1364, 155, 235, 315, 395, 475, 555, 595, 687, 727, 767, 807, 823,
    839, 849, 856, 1106, 1146, 1324, 1186, 1190, 1191, 1192, 1234, 1274, 1314, 1315, 1316, 675, 1322, -1, -1, -1, -1,
    -1};
constexpr Layout kLayoutB{2, 133, 135, -1, 131, 786, 137, 177, 217, 257, 297, 337, 357, 409, 429, 449, 469, 485, 501,
    511, 518, 648, 668, 766, 688, 692, 693, 694, 716, 736, 756, 757, 758, 397, 764, 788, 790, 794, 798, 814};

// Offsets are used unchecked, so each table of a Layout has to end within kImageSize, and an
// offset of -1 must be tested before it reaches the reader.
class ImageReader {
public:
    explicit ImageReader(std::span<const std::uint8_t, kImageSize> image) : m_image(image) { }

    std::uint8_t u8(int offset) const { return m_image[offset]; }
    std::int8_t s8(int offset) const { return static_cast<std::int8_t>(m_image[offset]); }
    std::uint16_t u16(int offset) const { return readU16(m_image, offset); }
    std::int16_t s16(int offset) const { return static_cast<std::int16_t>(u16(offset)); }
    std::uint32_t u32(int offset) const { return readU32(m_image, offset); }
    float hundredths(int offset) const { return u16(offset) * 0.01f; }
    std::string text(int offset, std::size_t width) const
    {
        const auto* start = reinterpret_cast<const char*>(&m_image[offset]);
        // A text that fills its whole width has no terminating zero, so the field width bounds the
        // length.
        return std::string(start, strnlen(start, width));
    }

private:
    std::span<const std::uint8_t, kImageSize> m_image;
};

std::string textField(std::span<const std::uint8_t> bytes)
{
    const auto* start = reinterpret_cast<const char*>(bytes.data());
    return std::string(start, strnlen(start, bytes.size()));
}

} // namespace

std::optional<CalibrationRecord> CalibrationRecord::decode(std::span<const std::uint8_t, kImageSize> image,
    std::uint16_t busIdentifier)
{
    const ImageReader in(image);
    const bool layoutA = busIdentifier == kLayoutABusIdentifier;
    const Layout& l = layoutA ? kLayoutA : kLayoutB;
    CalibrationRecord r;
    r.m_layoutA = layoutA;
    r.modelNumber = in.u16(0);
    r.fibreCode = in.u8(3);
    r.manufacturingDate = in.text(4, 20);
    r.analogBoardNumber = in.text(24, 20);
    r.hardwareRevision = in.text(44, 5);
    r.boardRevision = static_cast<char>(in.u8(49));
    r.wavelengthCount = in.u8(50);
    r.pulseCount = in.u8(51);
    r.rangeCount = in.u8(52);
    r.defaultSlot = in.u8(53);
    r.locatorFitted = in.u8(54) == 1;
    for (int i = 0; i < kRangeCount; ++i)
        r.ranges[i] = in.u32(55 + 4 * i);
    for (int i = 0; i < kPulseCount; ++i)
        r.pulses[i] = in.u16(103 + 2 * i);
    r.powerDownDelay = in.u16(l.powerDownDelay);
    r.laserOffDelay = in.u16(l.laserOffDelay);
    for (int w = 0; w < l.slots; ++w) {
        r.wavelengths[w] = in.u16(123 + 2 * w);
        r.laserFitted[w] = in.u8(l.laserFitted + w) != 0;
        r.injectionCorrection[w] = in.u8(l.injectionCorrection + w) * 0.01f;
        r.laserMap[w] = l.laserNumber >= 0 ? in.u16(l.laserNumber + 2 * w) : 0;
        // The four summary tables are present together or not at all, so one test on summaryE
        // covers them; in layout A they keep their zero defaults.
        if (l.summaryE >= 0) {
            r.summaryE[w] = in.u16(l.summaryE + 2 * w) * -0.001f;
            r.summaryF[w] = in.u16(l.summaryF + 2 * w) * 0.01f;
            r.summaryG[w] = in.u16(l.summaryG + 2 * w) * -0.001f;
            r.summaryH[w] = in.u16(l.summaryH + 2 * w) * -0.001f;
        }
    }
    for (int p = 0; p < kPulseCount; ++p) {
        for (int w = 0; w < l.slots; ++w) {
            // Tables are stored pulse by pulse. Pulse 3, slot 2 in layout A is entry 4 * 3 + 2 =
            // 14, so its summaryLevel is read at 155 + 28 = 183. Slots 2 and 3 of a layout B
            // record keep their defaults.
            const int i = l.slots * p + w;
            SettingCalibration& s = r.settings[p][w];
            const std::int16_t level = in.s16(l.summaryLevel + 2 * i);
            // Stored in hundredths with the sign reversed: 250 becomes -2.5. Zero is handled apart
            // because 0 times a negative factor gives -0.0f.
            s.summaryLevel = level == 0 ? 0.0f : level * -0.01f;
            s.repetitionA = in.u16(l.repetitionA + 2 * i);
            s.repetitionB = in.u16(l.repetitionB + 2 * i);
            s.startDelay = in.u16(l.startDelay + 2 * i);
            s.expectedInjection = in.hundredths(l.expectedInjection + 2 * i);
            s.displayRange = in.u8(l.displayRange + i);
            s.windowLow = in.u8(l.window + 2 * i);
            s.windowHigh = in.u8(l.window + 2 * i + 1);
            s.gain = {in.u8(l.gain1 + i), in.u8(l.gain2 + i), in.u8(l.gain4 + i)};
            s.reflection = {in.s8(l.reflection0 + i) * -0.1f, in.s8(l.reflection1 + i) * -0.1f,
                in.s8(l.reflection2 + i) * -0.1f};
            s.sumBits = in.u8(l.sumBits + i);
            s.register13 = in.u8(l.register13 + i);
            s.register14 = in.u8(l.register14 + i);
        }
    }
    for (int i = 0; i < 8; ++i) {
        r.biasLevelGain[i] = in.hundredths(l.biasLevelGain + 2 * i);
        r.biasValues[i] = in.u16(l.biasValues + 2 * i);
    }
    for (int i = 0; i < 5; ++i) {
        r.gainCodeGain[i] = in.hundredths(l.gainCodeGain + 2 * i);
        r.gainCodes[i] = in.u8(l.gainCodes + i);
        r.saturationCounts[i] = in.u16(l.saturationCounts + 2 * i);
    }
    r.offsetTarget = in.u16(l.offsetTarget);
    r.offsetLoopGain = in.u8(l.offsetLoopGain);
    r.baseSumBits = in.u8(l.baseSumBits);
    r.liveFibreSecondIndex = in.u8(l.liveFibreSecond);
    r.liveFibreFirstIndex = in.u8(l.liveFibreFirst);
    r.liveFibreReference = in.u16(l.liveFibreReference);
    for (int i = 0; i < kRangeCount; ++i)
        r.defaultPulse[i] = in.u8(l.defaultPulse + i);
    r.ditherSpan = in.u16(l.ditherSpan);
    r.laserCheckOffset = l.laserCheckOffset >= 0 ? in.hundredths(l.laserCheckOffset) : 0.0f;
    // Checked before the slots are compacted, while defaultSlot still refers to the image's own
    // numbering.
    if (!r.indicesFit())
        return std::nullopt;

    // Only model 152 keeps the map read above; for other models the laser number equals the slot
    // number. This has to precede compactSlots: when slot 1 moves to slot 0, its entry 1 moves
    // along, and slot 0 still leads to laser 1.
    for (int w = 0; w < kSlotCount; ++w) {
        if (r.modelNumber != 152)
            r.laserMap[w] = static_cast<std::uint16_t>(w);
    }
    r.compactSlots();
    return r;
}

IdentityBlock CalibrationRecord::decodeIdentity(std::span<const std::uint8_t, kIdentitySize> block)
{
    IdentityBlock identity;
    identity.serialNumber = textField(block.subspan(4, 10));
    identity.name = textField(block.subspan(14, 21));
    identity.type = textField(block.subspan(35, 21));
    return identity;
}

// Counts beyond the tables they size, and a default slot or default pulse outside its table, make
// the image unusable: every later index into the tables relies on them.
bool CalibrationRecord::indicesFit() const
{
    const int slots = m_layoutA ? kSlotCount : 2;
    if (wavelengthCount > slots || pulseCount > kPulseCount || rangeCount > kRangeCount)
        return false;
    if (defaultSlot >= slots)
        return false;
    // Only ranges in use are tested. The bound is the table size, not pulseCount, so a default
    // pulse may be one for which pulse() returns 0.
    for (int i = 0; i < rangeCount; ++i) {
        if (defaultPulse[i] >= kPulseCount)
            return false;
    }
    return true;
}

// A module whose slot 0 is empty offers its first fitted slot as slot 0. Only an empty slot 0 is
// filled, so a fitted slot 0 is never overwritten by a later one.
void CalibrationRecord::compactSlots()
{
    if (wavelengths[0] != 0)
        return;
    for (int w = 1; w < kSlotCount; ++w) {
        if (wavelengths[w] == 0)
            continue;
        // Wavelengths 0, 1310, 0, 1550 become 1310, 0, 0, 1550: one slot moves and the later ones
        // stay put. wavelengthCount does not change, and isValidPulse accepts only slots below it.
        moveSlot(w, 0);
        if (defaultSlot == w)
            defaultSlot = 0;
        return;
    }
}

// Copies one column of each per-slot table and resets the source, so the vacated slot reads as
// empty. A new table indexed by slot has to be added here, or its values stay behind under the old
// slot. from and to must differ, since the source is cleared after the copy.
void CalibrationRecord::moveSlot(int from, int to)
{
    auto move = [&](auto& table) {
        table[to] = table[from];
        table[from] = {};
    };
    move(wavelengths);
    move(laserMap);
    move(laserFitted);
    move(injectionCorrection);
    move(summaryE);
    move(summaryF);
    move(summaryG);
    move(summaryH);
    for (auto& row : settings)
        move(row);
}

bool CalibrationRecord::isReduced() const
{
    return isReducedFamily(modelNumber);
}

int CalibrationRecord::laserNumber(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return -1;
    // After decode only model 152 can hold 0xFFFF here, as the other models have slot numbers in
    // the map.
    return laserMap[slot] == 0xFFFF ? defaultSlot : laserMap[slot];
}

std::uint32_t CalibrationRecord::range(int index) const
{
    return index >= 0 && index < rangeCount ? ranges[index] : 0;
}

std::uint16_t CalibrationRecord::pulse(int index) const
{
    return index >= 0 && index < pulseCount ? pulses[index] : 0;
}

std::optional<std::uint8_t> CalibrationRecord::gainByte(int pulse, int slot, int kind) const
{
    if (pulse < 0 || pulse >= kPulseCount || slot < 0 || slot >= kSlotCount)
        return std::nullopt;
    switch (kind) {
    case kLowGain: return settings[pulse][slot].gain[0];
    case kNormalGain: return settings[pulse][slot].gain[1];
    case kHighGain: return settings[pulse][slot].gain[2];
    default: return std::nullopt;
    }
}

double CalibrationRecord::gainOf(std::uint8_t gainByte) const
{
    if (gainByte == kUnusedGainByte)
        return 0.0;
    const int code = gainByte & 0x0F;
    const int bias = gainByte >> 4;
    // A byte of 0x23 gives gainCodeGain[3] + biasLevelGain[2]; a nibble outside its table adds
    // nothing.
    return (code < 5 ? gainCodeGain[code] : 0.0f) + (bias < 8 ? biasLevelGain[bias] : 0.0f);
}

double CalibrationRecord::gainOfKind(int pulse, int slot, int kind) const
{
    const auto byte = gainByte(pulse, slot, kind);
    return byte ? gainOf(*byte) : 0.0;
}

int CalibrationRecord::averagingInterleave(std::uint32_t range) const
{
    const bool reduced = isReduced();
    if (range <= 1250)
        return reduced ? 5 : 6;
    if (range <= 2500)
        return reduced ? 5 : 4;
    if (range <= 5000)
        return 3;
    if (range <= 10000)
        return 2;
    if (range <= 40000)
        return 1;
    return 0;
}

bool CalibrationRecord::isValidRange(int slot, int rangeIndex, std::optional<int> pulseIndex) const
{
    if (rangeIndex < 0 || rangeIndex >= kRangeCount || slot < 0 || slot >= kSlotCount)
        return false;
    std::uint32_t length = range(rangeIndex);
    if (length < 1250 && !isReduced())
        length = 1250;
    const int k = averagingInterleave(length);
    auto fits = [&](int p) {
        const auto& s = settings[p][slot];
        // One point per 5 units of range plus the whole samples of the start delay, times 2^k. A
        // range of 40000 with startDelay 1022 has k = 1 and gives (8000 + 2) * 2 = 16004 points. A
        // range of 160000 without delay just meets the limit of 32000; longer ranges are halved,
        // so 200000 gives 20000.
        std::uint64_t points = (std::uint64_t(length / 5) + s.startDelay / 511) << k;
        if (length > 160000)
            points /= 2;
        return points <= 32000 && rangeIndex >= s.windowLow && rangeIndex <= s.windowHigh;
    };
    // An explicit pulse is held to the table size only. Without one, some pulse below pulseCount
    // has to fit, so a record with no pulses accepts no range.
    if (pulseIndex)
        return *pulseIndex >= 0 && *pulseIndex < kPulseCount && fits(*pulseIndex);
    for (int p = 0; p < pulseCount; ++p) {
        if (fits(p))
            return true;
    }
    return false;
}

bool CalibrationRecord::isValidPulse(int slot, int rangeIndex, int pulseIndex) const
{
    if (slot < 0 || slot >= wavelengthCount || rangeIndex < 0 || rangeIndex >= rangeCount || pulseIndex < 0
        || pulseIndex >= pulseCount)
        return false;
    if (!isValidRange(slot, rangeIndex, std::nullopt))
        return false;
    const auto& s = settings[pulseIndex][slot];
    // A window of 0 to 0 marks the setting as not offered; without this test it would admit range
    // index 0.
    if (s.windowLow == 0 && s.windowHigh == 0)
        return false;
    return rangeIndex >= s.windowLow && rangeIndex <= s.windowHigh;
}

} // namespace module_orca
