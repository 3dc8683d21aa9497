/*
 * Turns a family's tables into the windows and thresholds used for event detection. A derived
 * class supplies its rows through GetWindowAndThreshold and FactorRows; LookUp finds the cell,
 * GetDetectionWindows adds the limits and the after window, and GetThresholdAt judges what
 * GetThresholdNear returns. The methods keep no state between calls.
 */
#include "analysis/EventSolver/engine/OTDRFamilyCalibration.h"

#include "analysis/EventSolver/engine/EngineMath.h"

#include <algorithm>

namespace DuveLegacyAnalysis {

namespace {

constexpr int kNearestDistance = 4; // samples: closer to the previous event, no threshold

} // namespace

int CalibrationClassBit(int acquisitionClass)
{
    switch (acquisitionClass) {
    case 0: return 1;
    case 17: return 2;
    case 33: return 4;
    case 50: return 8;
    case 51: return 16;
    // No bit means that no row matches, so an unknown class ends up without an entry.
    default: return 0;
    }
}

void COTDRFamilyCalibration::LookUp(std::span<const CalibrationWindowRow> rows, int P, int acquisitionClass, int k,
    int wavelength, int& window, double& threshold)
{
    const int bit = CalibrationClassBit(acquisitionClass);
    for (const CalibrationWindowRow& row : rows) {
        if (row.pulse != P || !(row.classes & bit) || k < row.kLow || k > row.kHigh)
            continue;
        if (row.wavelength != 0 && row.wavelength != wavelength)
            continue;
        // A matching row with window 0 ends the search, so it can shut off a later, wider row for
        // its cell.
        if (row.window == 0)
            return;
        window = row.window;
        threshold = row.threshold;
        return;
    }
}

void COTDRFamilyCalibration::GetDetectionWindows(int acquisitionClass, int P, int k, int maxBefore, int wavelength,
    double pulseLength, double sampleSpacing, int& before, int& after, double& threshold) const
{
    GetWindowAndThreshold(P, acquisitionClass, k, wavelength, before, threshold);
    // The cap also applies to the value the caller passed in when the table has no entry.
    before = std::min(before, maxBefore);
    after = DuveSignalProcessing::TruncIndex((GetAfterExtension(acquisitionClass) + pulseLength) / sampleSpacing + 0.5);
    after = std::max(after, MinimumAfterWindow());
}

void COTDRFamilyCalibration::GetThresholdAt(int acquisitionClass, int P, int distance, int k, int wavelength,
    bool& valid, double& threshold) const
{
    threshold = GetThresholdNear(distance, P, acquisitionClass, k, wavelength);
    // A missing entry arrives here as -1 and fails the first test, since the factors in the tables
    // are positive and keep its sign.
    valid = threshold > 0.0 && distance >= k;
    if (!valid)
        threshold = -1.0;
}

double COTDRFamilyCalibration::GetDeadZone(int P, int wavelength) const
{
    return P / 10.0; // about a tenth of a metre of trace per nanosecond of pulse
}

double COTDRFamilyCalibration::GetAfterExtension(int acquisitionClass) const
{
    switch (acquisitionClass) {
    case 0: return 100.0;
    case 17: return 50.0;
    case 33: return 15.0;
    case 50: return 5.0;
    default: return 0.0;
    }
}

double COTDRFamilyCalibration::GetThresholdNear(int distance, int P, int acquisitionClass, int k, int wavelength) const
{
    // These presets survive when the table has no entry: the bounds are then 0, no factor applies
    // and -1 is returned.
    int window = 0;
    double threshold = -1.0;
    GetWindowAndThreshold(P, acquisitionClass, k, wavelength, window, threshold);
    const auto rows = FactorRows();
    const bool listed = std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.pulse == P; });
    if (!listed)
        return threshold;
    if (distance < kNearestDistance)
        return -1.0;
    const unsigned w = static_cast<unsigned>(std::max(window, 0));
    for (const CalibrationFactorRow& row : rows) {
        if (row.pulse != P)
            continue;
        // The integer division drops the fraction: a window of 128 with divisor 10 gives a bound
        // of 12, so distance 11 takes the factor and 12 moves on to the next row.
        const double bound = row.divisor != 0 ? double(w / unsigned(row.divisor)) : w * row.multiplier;
        if (distance < bound)
            return threshold * row.factor;
    }
    return threshold;
}

} // namespace DuveLegacyAnalysis
