/*
 * Turns a pulse width, a total time and a laser into the phases, added samples, padding and
 * averages of an acquisition window. A table number, a pulse row and a time column pick one pair
 * from constant tables. The other functions compute delays, periods and sample counts from the
 * calibration and the window, which carries the state between them. Phases and added samples must
 * be set before the shot count or the averages, because both divide by them, and padding comes
 * before them too because it sets EPd.
 */
#include "modules/ModuleOrcaD/engine/SamplingResolution.h"

#include "platform/physics/DuveDefaults.h"
#include "platform/physics/Units.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace module_orcad {

namespace {

using Row = std::array<SamplingCell, kSamplingColumns>;
using Table = std::array<Row, kSamplingRows>;

// Row keys in seconds; each table lists its rows in this order, so a pulse added here needs a row
// in every table.
constexpr std::array<double, kSamplingRows> kPulses{5e-9, 1e-8, 3e-8, 1e-7, 2.75e-7, 1e-6, 2.5e-6, 4e-6, 1e-5, 2e-5};
// Inclusive upper limits of the total time in seconds. They must stay ascending, because the
// lookup takes the first one that is not exceeded.
constexpr std::array<double, kSamplingColumns> kTimes{
    2e-5, 3.5e-5, 8e-5, 1.2e-4, 3.03e-4, 4.03e-4, 7.52e-4, 8.12e-4, 1.5e-3, 3.2e-3, 4e-3};

// Marks a forbidden combination, for example a 5, 10 or 30 ns pulse above 403 µs;
// SelectSamplingResolution turns it into an error.
constexpr SamplingCell X{0, 0};

constexpr Row kStandardShort{{{32, 1}, {16, 1}, {8, 1}, {4, 1}, {4, 1}, {4, 1}, X, X, X, X, X}};
constexpr Row kStandardMiddle{{{16, 1}, {8, 1}, {4, 1}, {2, 1}, {2, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 2}, X}};
constexpr Row kStandardLong{{{8, 1}, {4, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}}};
constexpr Row kStandardLongest{{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}}};
constexpr Table kTable0{
    kStandardShort, kStandardShort, kStandardShort, kStandardMiddle, kStandardMiddle,
    kStandardLong, kStandardLong, kStandardLong, kStandardLongest, kStandardLongest};

constexpr Row kHighShort{{{64, 1}, {64, 1}, {32, 1}, {8, 1}, {8, 1}, {8, 1}, X, X, X, X, X}};
constexpr Row kHighMiddle{{{64, 1}, {64, 1}, {32, 1}, {8, 1}, {8, 1}, {8, 1}, {4, 1}, {4, 1}, {1, 1}, {1, 1}, X}};
constexpr Row kHighLong{{{64, 1}, {32, 1}, {16, 1}, {8, 1}, {8, 1}, {4, 1}, {4, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 1}}};
constexpr Row kHigh4us{{{32, 1}, {32, 1}, {16, 1}, {8, 1}, {8, 1}, {4, 1}, {4, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 1}}};
constexpr Row kHigh10us{{{1, 1}, {1, 1}, {1, 1}, {8, 1}, {8, 1}, {4, 1}, {2, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 2}}};
constexpr Row kHigh20us{{{1, 1}, {1, 1}, {1, 1}, {4, 1}, {4, 1}, {4, 1}, {2, 1}, {2, 1}, {1, 2}, {1, 2}, {1, 2}}};
constexpr Table kTable1{
    kHighShort, kHighShort, kHighShort, kHighMiddle, kHighMiddle, kHighLong, kHighLong, kHigh4us, kHigh10us, kHigh20us};

constexpr Row kReal5ns{{{16, 1}, {8, 1}, {8, 1}, {2, 1}, {2, 1}, {1, 1}, X, X, X, X, X}};
constexpr Row kReal10ns{{{8, 1}, {8, 1}, {4, 1}, {2, 1}, {2, 1}, {1, 1}, X, X, X, X, X}};
constexpr Row kReal30ns{{{4, 1}, {4, 1}, {4, 1}, {1, 1}, {1, 1}, {1, 1}, X, X, X, X, X}};
constexpr Row kReal100ns{{{2, 1}, {2, 1}, {2, 1}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, X}};
constexpr Row kReal275ns{{{1, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 2}, {1, 2}, {1, 4}, {1, 4}, {1, 4}, {1, 4}, X}};
constexpr Row kRealLong{{{1, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 2}, {1, 2}, {1, 4}, {1, 4}, {1, 16}, {1, 16}, {1, 16}}};
constexpr Table kTable2{kReal5ns, kReal10ns, kReal30ns, kReal100ns, kReal275ns, kRealLong, kRealLong, kRealLong,
    kRealLong, kRealLong};

// Takes a row within 1 ns of the width, otherwise the nearest. A later row must be closer by more
// than 1 ns to win, so a tie stays with the shorter pulse: 20 ns is 10 ns away from both 10 and 30
// ns and gives row 1.
int rowOf(double pulseWidth)
{
    for (int row = 0; row < kSamplingRows; ++row) {
        if (kPulses[row] - 1e-9 < pulseWidth && pulseWidth < kPulses[row] + 1e-9)
            return row;
    }
    int nearest = 0;
    for (int row = 1; row < kSamplingRows; ++row) {
        if (std::abs(kPulses[row] - pulseWidth) < std::abs(kPulses[nearest] - pulseWidth) - 1e-9)
            nearest = row;
    }
    return nearest;
}

} // namespace

// Row and column are used unchecked, so the caller must keep them inside the table.
SamplingCell SamplingTableCell(int table, int row, int column)
{
    switch (table) {
    case 0: return kTable0[row][column];
    case 1: return kTable1[row][column];
    case 2: return kTable2[row][column];
    default: return X;
    }
}

// A table setting of 1 to 5 in the calibration wins; other values fall to a choice by laser power,
// box type and memory depth. Level 1 is decided before the depth is looked at. In standard
// resolution, level 5 gives table 5 with depth 18 and table 0 with depth 16.
int SelectSamplingTable(const CCalibration& c, const CLaser& laser, bool realTime, bool highResolution)
{
    const bool m18 = c.Numeric.MemoryDepth >= 18;
    const LONG level = laser.PowerLevel;
    const bool b4 = c.BoxType == 4;
    const bool highPower = level >= 4 && level <= 6;
    if (realTime) {
        switch (c.TxSection.RealTimeResolutionTableToUse) {
        case 1: return 2;
        case 2: return 11;
        case 3: return 4;
        case 4: case 5: return 7;
        default: return level == 1 ? 4 : !m18 ? 2 : highPower ? 7 : 11;
        }
    }
    if (highResolution) {
        switch (c.TxSection.HighResolutionTableToUse) {
        case 1: return 1;
        case 2: return 10;
        case 3: return 3;
        case 4: return 6;
        case 5: return 8;
        default: return level == 1 ? 3 : (b4 && level == 2) ? 8 : !m18 ? 1 : highPower ? 6 : 10;
        }
    }
    switch (c.TxSection.StandardResolutionTableToUse) {
    case 1: return 0;
    case 2: return 9;
    case 3: return 3;
    case 4: case 5: return 5;
    default: return level == 1 ? 3 : (b4 && level == 2) ? 5 : !m18 ? 0 : highPower ? 5 : 9;
    }
}

// The window is written only after both checks, so a refused request leaves it unchanged. With
// standard table 0, 100 ns and 100 µs select row 3 and column 3, which give 2 phases and 1 added
// sample.
void SelectSamplingResolution(const CCalibration& calibration, double pulseWidth, const CLaser& laser,
    double totalTime, bool realTime, bool highResolution, AcquisitionWindow& window)
{
    const int table = SelectSamplingTable(calibration, laser, realTime, highResolution);
    const auto column = std::find_if(kTimes.begin(), kTimes.end(), [&](double limit) { return totalTime <= limit; });
    if (column == kTimes.end())
        ThrowError(engine_error::kRangeTooLong);
    const SamplingCell cell = SamplingTableCell(table, rowOf(pulseWidth), static_cast<int>(column - kTimes.begin()));
    if (cell.Phases == 0 || cell.AddedSamples == 0)
        ThrowError(engine_error::kRangeTooLong);
    window.Phases = cell.Phases;
    window.AddedSamples = cell.AddedSamples;
}

// Starting at 0 makes the result 0 for an empty list and never negative.
double GetMaxVampDelay(const CCalibration& calibration)
{
    double delay = 0.0;
    const auto& vamps = calibration.RxSection.Vamps;
    for (BYTE i = 0; i < vamps.count(); ++i)
        delay = std::max(delay, vamps.at(i)->Delay);
    return delay;
}

// The level counts loss in both directions, so the two of the return attenuation and the two of
// the return travel cancel in the time. The margin must be above 0 for the logarithm to be finite.
// The duty cycle sets a floor: a 1 µs pulse at 0.01 needs at least 100 µs, even when a large loss
// makes the computed time negative.
double GetMinimumRepetitionPeriod(double wavelength, int fiberCode, double pulseWidth, double loss, double margin,
    double maximumDutyCycle)
{
    using namespace DuveSignalProcessing;
    const double ior = GetDefaultIor(wavelength, fiberCode);
    const double rbs = GetNormalizedRbs(wavelength, fiberCode);
    const double attenuation = GetDefaultFiberAttenuation(wavelength, fiberCode);
    const double level = -14.0 - (rbs + 10.0 * std::log10(pulseWidth * 1e9))
        - 10.0 * std::log10(std::pow(10.0, margin / 5.0) - 1.0) - 2.0 * loss;
    const double time = level / attenuation * ior / physics::kSpeedOfLight;
    return std::max(time, pulseWidth / maximumDutyCycle);
}

// The old EPd is ignored and replaced. The gap is rounded to whole samples, so the returned period
// can miss the requested one by half a sample: at 40 MHz, a 100 µs frame padded to 150.01 µs gets
// 2000 samples and returns 150 µs.
double PadRepetitionPeriod(const CCalibration& calibration, AcquisitionWindow& w, double period)
{
    const double rate = calibration.RxSection.HsAdcSamplingRate;
    double frame = (double(calibration.Numeric.FrameOverhead) + w.EP + w.dEP + w.EPP + w.EPPd + w.dEPP) / rate;
    if (frame < period) {
        const auto extra = static_cast<ULONG>((period - frame) * rate + 0.5);
        w.EPd = extra;
        frame += extra / rate;
    } else {
        w.EPd = 0;
    }
    return frame;
}

double GetShotSampleCount(const CCalibration& c, const AcquisitionWindow& w)
{
    const double rate = c.RxSection.HsAdcSamplingRate;
    // FPGA versions below 0x2030 use a plain sum with a floor of 0.2 ms, which is 8000 samples at
    // 40 MHz.
    if (c.FpgaVersion < 0x2030) {
        double samples = double(w.dEPP) + w.EPPd + w.EPP + w.dEP + w.EP + w.EPd;
        if (samples / rate < 0.0002)
            samples = rate * 0.0002;
        return samples;
    }
    const double p = w.Phases;
    const double n = w.AddedSamples;
    // Rounded up to a multiple of 128 and capped at 1024: with one added sample, 1000 / 1.87 / 128
    // is 4.18, which gives 640.
    const double a = std::min(128.0 * std::ceil((w.EPP + w.EP) / (n * 1.87) / 128.0), 1024.0);
    const double dither = w.Valid ? (c.Numeric.DacAdcDitherAccessTime + c.RxSection.AdcDitherDacDelay) * rate : 0.0;
    const double h = p * 0.5;
    const double g = n * 256.0;
    const double x1 = std::max(w.EPP / g - w.EPPd - w.dEP, 0.0);
    const double x2 = std::max(w.EP / g - w.EPd * 1.87, 0.0);
    const double b = std::min(128.0 * std::ceil((x1 + x2) / 256.0), 1024.0);
    const double frame = c.Numeric.FrameOverhead;
    const double q = (frame + w.dEPP + w.EPPd + w.dEP + w.EPd + w.EPP + w.EP) * std::ceil(h);
    double e = 0.0;
    // Two phases repeat q. From three on, the phases split into ceil(h) frames of q and floor(h)
    // frames that y can stretch; 5 phases give 3 and 2.
    if (w.Phases < 3) {
        e = w.Phases == 2 ? q : 0.0;
    } else {
        const double y = std::max(double(w.EP) + w.EPd + w.dEP, c.Numeric.DcmStepMeanSetupTime * rate * 256.0 / h);
        e = (frame + w.EPPd + w.EPP + w.dEPP + y) * std::floor(h);
    }
    return (e + q + b + dither + a) / p;
}

void ComputeAveragesForTime(const CCalibration& c, AcquisitionWindow& w, double time)
{
    const double rate = c.RxSection.HsAdcSamplingRate;
    const double shot = GetShotSampleCount(c, w);
    const double dither = w.LaserDitherStep != 0
        ? (c.TxSection.VlasDacDelay * w.LaserDitherStep + 2e-6) * w.LaserDitherCount : 0.0;
    const double transfer = (double(w.EP) + w.EPP) * w.Phases * 4.0 / (w.AddedSamples * 1e6);
    const double a = ((time - dither - transfer) * rate - w.dPAQ) / (shot * w.Phases + c.Numeric.AcquisitionOverhead);
    // Limiting the value before the cast keeps it in range for the integer. A time already used up
    // by dither and transfer still gives one average, so the run can then last longer than asked.
    w.Averages = a < 1.0 ? 1 : static_cast<ULONG>(std::min(a, 131071.0));
}

// Replaces dEPP with the larger of two minimums. It belongs before PadRepetitionPeriod, whose
// frame includes dEPP.
void ApplyTzMinimumDepp(const CCalibration& calibration, BYTE tzCode, AcquisitionWindow& window)
{
    const CTz* tz = FindTz(calibration, tzCode, false);
    window.dEPP = std::max(static_cast<USHORT>(tz->dEPPMinimum), static_cast<USHORT>(calibration.RxSection.dEPP));
}

} // namespace module_orcad
