/*
 * Answers from constant tables and keeps no state between calls. Name, description and level share
 * one bounds-checked card lookup, so an unknown card gives empty text or 0. Backscatter groups the
 * card numbers by itself, while the noise level ignores the card and goes by model, laser mode and
 * two classes that index a table of deductions. Pulse widths, ranges and wavelengths are compared
 * as exact floats, so a value slightly off the nominal one counts as unlisted.
 */
#include "files/TraceFileIO/LegacyCards.h"

#include <array>
#include <cmath>

namespace {

// The two-element arrays run in parallel: an index is a wavelength slot, and the same slot selects
// the terms A, D and E.
struct Card {
    std::string_view modelName;
    std::string_view description;
    std::array<float, 2> wavelengths; // -1: no wavelength in that slot
    double termB;
    double termC;
    std::array<double, 2> termA;
    std::array<double, 2> termD;
    std::array<double, 2> termE;
};

// The position in this table is the card number. CardLevel and CardBackscatter test these numbers
// directly (0 to 2 single-mode, 3, 5 and 7 for 50.0, 4, 6 and 8 for 62.5), so reordering rows
// would break them.
constexpr std::array<Card, 9> kCards { {
    { "JDX-647B", "1310 nm Singlemode Card", { 1310, -1 }, 0, 0, { 7.0, 7.0 }, { 0, 0 }, { 0, 0 } },
    { "JDX-659B", "1550 nm Singlemode Card", { -1, 1550 }, 0, 0, { 7.4, 7.4 }, { -1.5, -1.5 }, { -2.0, -2.0 } },
    { "JDX-684B", "1310/1550 nm Singlemode Card", { 1310, 1550 }, 0, 0, { 7.0, 7.4 }, { 0, -1.5 }, { 0, -2.0 } },
    { "JDX-638C", "850 nm Multimode Card (50.0 \xE6m)", { -1, 850 }, -1.5, 2.3, { 3.9, 3.9 }, { 3.8, 3.8 }, { -1.5, -1.5 } },
    // The original text lacks the closing parenthesis.
    { "JDX-638D", "850 nm Multimode Card (62.5 \xE6m", { -1, 850 }, -1.5, 3.7, { 3.9, 3.9 }, { 3.8, 3.8 }, { -1.5, -1.5 } },
    { "JDX-647C", "1300 nm Multimode Card (50.0 \xE6m)", { 1300, -1 }, -1.5, 2.3, { 5.0, 5.0 }, { 0, 0 }, { 1.5, 1.5 } },
    { "JDX-647D", "1300 nm Multimode Card (62.5 \xE6m)", { 1300, -1 }, -1.5, 3.7, { 5.0, 5.0 }, { 0, 0 }, { 1.5, 1.5 } },
    { "JDX-675C", "850/1300 nm Multimode Card (50.0 \xE6m)", { 1300, 850 }, -1.5, 2.3, { 5.0, 3.9 }, { 0, 3.8 }, { 1.5, -1.5 } },
    { "JDX-675D", "850/1300 nm Multimode Card (62.5 \xE6m)", { 1300, 850 }, -1.5, 3.7, { 5.0, 3.9 }, { 0, 3.8 }, { 1.5, -1.5 } },
} };

const Card* cardAt(std::int32_t index)
{
    return index >= 0 && index < static_cast<std::int32_t>(kCards.size()) ? &kCards[static_cast<std::size_t>(index)] : nullptr;
}

// Multimode cards in the second card mode have fixed levels by pulse width.
double fixedLevel(float pulseWidth, bool at1300)
{
    struct Row {
        float pulseWidth;
        double at1300;
        double other;
    };
    constexpr std::array<Row, 4> rows { { { 5, 11.34, 8.67 }, { 10, 12.3, 10.03 }, { 75, 16.41, 14.34 }, { 275, 19.11, 17.3 } } };
    for (const auto& row : rows) {
        if (row.pulseWidth == pulseWidth)
            return at1300 ? row.at1300 : row.other;
    }
    // Widths that match no row, such as 1000, take these values.
    return at1300 ? 21.76 : 20.05;
}

// An unlisted width shares class 0 with 30.
std::int32_t pulseClassOf(float pulseWidth)
{
    constexpr std::array<float, 7> widths { 30, 100, 275, 1000, 2500, 4000, 10000 };
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] == pulseWidth)
            return static_cast<std::int32_t>(i);
    }
    return 0;
}

std::int32_t rangeClassOf(float range)
{
    constexpr std::array<float, 7> ranges { 2500, 5000, 10000, 20000, 40000, 80000, 140000 };
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i] == range)
            return static_cast<std::int32_t>(i);
    }
    return 0;
}

using DeductionTable = std::array<std::array<std::uint32_t, 7>, 7>;

// Rows are pulse classes and columns range classes, in 1/1024 dB: 2150 is about 2.1 dB.
constexpr DeductionTable kLowDeductions { {
    { 2150, 1741, 1229, 0, 0, 0, 0 },
    { 2867, 2867, 2150, 1741, 1229, 0, 0 },
    { 2970, 2867, 2867, 2458, 2150, 1741, 1229 },
    { 3994, 3994, 3584, 3584, 2970, 2458, 1741 },
    { 3994, 3994, 3994, 3584, 3584, 2970, 2458 },
    { 3994, 3994, 3994, 3994, 3584, 3584, 2970 },
    { 4301, 4301, 4301, 4301, 3994, 3584, 3584 },
} };

// Equals the low table in its first three rows; the next two are 3072 (3 dB) higher and the last
// two 6144 (6 dB) higher.
constexpr DeductionTable kHighDeductions { {
    { 2150, 1741, 1229, 0, 0, 0, 0 },
    { 2867, 2867, 2150, 1741, 1229, 0, 0 },
    { 2970, 2867, 2867, 2458, 2150, 1741, 1229 },
    { 7066, 7066, 6656, 6656, 6042, 5530, 4813 },
    { 7066, 7066, 7066, 6656, 6656, 6042, 5530 },
    { 10138, 10138, 10138, 10138, 9728, 9728, 9114 },
    { 10445, 10445, 10445, 10445, 10138, 9728, 9728 },
} };

} // namespace

std::string_view CardModelName(std::int32_t card)
{
    const auto* entry = cardAt(card);
    return entry ? entry->modelName : std::string_view();
}

std::string_view CardDescription(std::int32_t card)
{
    const auto* entry = cardAt(card);
    return entry ? entry->description : std::string_view();
}

double CardLevel(float pulseWidth, float wavelength, std::int16_t card, std::uint8_t optionBits, std::int16_t cardMode)
{
    const auto* entry = cardAt(card);
    if (!entry)
        return 0.0;
    // A wavelength that matches neither slot also uses slot 1.
    const std::size_t slot = wavelength == entry->wavelengths[0] ? 0 : 1;
    const double g = wavelength == 850.0f ? -1.0 : 0.0;
    double a = entry->termA[slot];
    if (card == 0 && (optionBits & 0x0F) == 0)
        a -= 2.0;
    // On multimode cards, mode 1 replaces the tabled term and mode 2 bypasses the formula below.
    double b = entry->termB;
    if (card > 2 && cardMode == 1)
        b = -3.2;
    if (card > 2 && cardMode == 2)
        return g + fixedLevel(pulseWidth, wavelength == 1300.0f);
    // Ten times the width adds 5 dB. Card 0 at 1310 nm with a low option bit set gives 7.0 + 13.3
    // = 20.3 at 1000 ns and 15.3 at 100 ns.
    return b + entry->termC + entry->termD[slot] + entry->termE[slot] + a + 5.0 * std::log10(pulseWidth * 0.001) + g + 13.3;
}

double CardBackscatter(float pulseWidth, float wavelength, std::int16_t card)
{
    double factor = 0.0;
    if (card >= 0 && card <= 2) {
        if (wavelength == 1310.0f)
            factor = 10.4;
        else if (wavelength == 1550.0f)
            factor = 5.9;
    } else if (card == 3 || card == 5 || card == 7) {
        if (wavelength == 850.0f)
            factor = 171.5;
        else if (wavelength == 1300.0f || wavelength == 1310.0f)
            factor = 30.4;
    } else if (card == 4 || card == 6 || card == 8) {
        if (wavelength == 850.0f)
            factor = 324.0;
        else if (wavelength == 1300.0f || wavelength == 1310.0f)
            factor = 57.5;
    }
    if (factor == 0.0)
        return 0.0;
    // For card 1 at 1550 nm and 1000 ns this is 10 * log10(5.9e-6), about -52.3 dB.
    return 10.0 * std::log10(factor * pulseWidth * 1e-9);
}

std::uint32_t OlderNoiseLevel(const OlderNoiseInput& trace, std::int32_t pulseClass, std::int32_t rangeClass)
{
    // Derivation needs both classes at -1; a single -1 fails the range check below and gives 0.
    if (pulseClass == -1 && rangeClass == -1) {
        pulseClass = pulseClassOf(trace.pulseWidth);
        rangeClass = rangeClassOf(trace.distanceRange);
    }
    if (pulseClass < 0 || pulseClass > 6 || rangeClass < 0 || rangeClass > 6)
        return 0;
    const auto model = trace.modelNumber;
    // Covers the numbers 253 to 255 that the Laser Precision reader assigns, at a flat 4 dB.
    if (model >= 253)
        return 4096;
    const bool shortPulse = trace.pulseWidth < 30.0f;
    std::uint32_t base = 0;
    if (model >= 17) {
        base = shortPulse ? 10240 : 9216;
    } else if (model >= 13) {
        base = (pulseClass < 3 ? 13312 : 16384) + (shortPulse ? 1024 : 0);
    } else if (model >= 9) {
        base = 13312;
    } else if (trace.laserMode == 0) {
        base = 6144;
    } else if (trace.laserMode > 0) {
        base = 8192;
        // Longer pulses read the deductions two rows higher up: class 3 uses row 1, and classes 0
        // to 2 use row 0.
        pulseClass = pulseClass >= 2 ? pulseClass - 2 : 0;
    } else {
        base = 7168;
    }
    const auto& deductions = model >= 9 && model <= 16 ? kHighDeductions : kLowDeductions;
    // The unsigned difference cannot wrap: the smallest bases are 6144 against at most 4301 in the
    // low table, and 13312 against at most 10445 in the high one. Model 17 with 100 ns and 5000 m
    // gives 9216 - 2867 = 6349, about 6.2 dB.
    return base - deductions[static_cast<std::size_t>(pulseClass)][static_cast<std::size_t>(rangeClass)];
}
