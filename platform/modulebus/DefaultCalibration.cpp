/*
 * Builds a full set of calibration values from fixed tables, given a model number and the
 * wavelengths of the slots. Each pulse row yields one setting, which is repeated for every
 * occupied slot.
 */
#include "platform/modulebus/DefaultCalibration.h"

#include <cmath>

namespace modulebus {

namespace {

// Pulse widths (ns), with the range window each suits and the repetition length it needs (km).
struct PulseRow {
    std::uint16_t width;
    std::uint8_t windowLow, windowHigh;
    std::uint16_t repetition;
};

// The window columns are indices into kRanges: the 10 ns pulse suits ranges 0 to 4, which is 1250
// to 20000 m.
constexpr std::array<PulseRow, kMaxPulses> kPulses{{
    {10, 0, 4, 25},
    {30, 0, 5, 45},
    {100, 0, 6, 85},
    {275, 1, 7, 125},
    {500, 2, 8, 165},
    {1000, 3, 9, 205},
    {2500, 4, 10, 245},
    {5000, 5, 11, 265},
    {10000, 6, 11, 265},
    {20000, 7, 11, 265},
}};

constexpr std::array<std::uint32_t, kMaxRanges> kRanges{
    1250, 2500, 5000, 10000, 20000, 40000, 80000, 120000, 160000, 200000, 240000, 260000};

constexpr std::uint8_t kUnusedGain = 150;

// A 1 us pulse puts the first backscatter here; a pulse of width t ns 5·log10(t / 1000) dB lower.
constexpr double kInjectionAtOneMicrosecond = 35.0;

CalibrationSetting settingFor(const PulseRow& row, int pulseIndex)
{
    CalibrationSetting s;
    // Dividing by 1000.0 keeps the fraction; in integers, widths below 1000 would give log10(0). A
    // 10 ns pulse gets 35 - 10 = 25 dB.
    s.expectedInjection = kInjectionAtOneMicrosecond + 5.0 * std::log10(row.width / 1000.0);
    s.summaryLevel = s.expectedInjection - 20.0;
    s.repetitionA = row.repetition;
    s.repetitionB = static_cast<std::uint16_t>(row.repetition / 2);
    // The unit is 1/511 of a sample, so this is four samples, or 200 ns at 20 MHz.
    s.startDelay = 511 * 4;
    s.displayRange = row.windowHigh;
    s.windowLow = row.windowLow;
    s.windowHigh = row.windowHigh;
    // The widest pulses carry enough light that high gain would only saturate.
    s.gain = {0x10, 0x22, std::uint8_t(row.width >= 10000 ? kUnusedGain : 0x44)};
    s.reflection = {-5.5, -4.5, -1.4};
    s.sumBits = 15;
    s.register13 = static_cast<std::uint8_t>(0x10 + pulseIndex);
    s.register14 = static_cast<std::uint8_t>(0x20 + pulseIndex);
    return s;
}

} // namespace

CalibrationData defaultCalibration(std::uint16_t modelNumber, const std::array<std::uint16_t, kMaxSlots>& wavelengths)
{
    CalibrationData c;
    c.modelNumber = modelNumber;
    c.fibreCode = 0;
    c.manufacturingDate = "05/14/2003";
    c.analogBoardNumber = "PCB-0421-A";
    c.hardwareRevision = "1.4";
    c.boardRevision = 'C';
    c.locatorFitted = true;
    c.ranges.assign(kRanges.begin(), kRanges.end());
    for (const PulseRow& row : kPulses)
        c.pulses.push_back(row.width);
    c.wavelengths = wavelengths;
    for (int w = 0; w < kMaxSlots; ++w) {
        // An empty slot keeps the defaults: no laser number, not fitted, settings all zero. That
        // is what lets data with only slots 0 and 1 in use pass the slot check of layout B.
        if (wavelengths[w] == 0)
            continue;
        c.laserNumbers[w] = static_cast<std::uint16_t>(w);
        c.laserFitted[w] = true;
        c.injectionCorrection[w] = 0.25 * (w + 1);
        c.summaryE[w] = -0.125;
        c.summaryF[w] = 1.5;
        c.summaryG[w] = -0.25;
        c.summaryH[w] = -0.5;
        for (int p = 0; p < kMaxPulses; ++p)
            c.settings[p][w] = settingFor(kPulses[p], p);
    }
    c.biasValues = {1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600};
    c.biasLevelGain = {0, 1, 2, 3, 4, 5, 6, 7};
    c.gainCodes = {0, 17, 33, 50, 66};
    // With these two tables the gain bytes from settingFor mean 0 + 1 = 1 dB for 0x10, 6 + 2 = 8
    // dB for 0x22 and 12 + 4 = 16 dB for 0x44.
    c.gainCodeGain = {0, 3, 6, 9, 12};
    c.saturationCounts = {16000, 16000, 16000, 16000, 16000};
    c.offsetTarget = 400;
    c.offsetLoopGain = 1;
    c.baseSumBits = 4;
    c.liveFibreSecondIndex = 4;
    c.liveFibreFirstIndex = 1;
    c.liveFibreReference = 4000;
    // One pulse index per range, each chosen so that the range lies in that pulse's window: range
    // 11 (260000 m) takes pulse 8 (10000 ns), whose window is 6 to 11.
    c.defaultPulse = {0, 1, 1, 2, 3, 4, 5, 6, 7, 7, 8, 8};
    c.ditherSpan = 3000;
    c.laserCheckOffset = 0.5;
    return c;
}

} // namespace modulebus
