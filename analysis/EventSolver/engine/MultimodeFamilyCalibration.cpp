/*
 * Holds the window and factor tables for multimode and hands them to the shared code of the base
 * class. The window rows go through LookUp, which takes the first match, so within a pulse and
 * class the rows for a single k stand before the open-ended one. GetThresholdNear then scales the
 * threshold found there by the factor rows.
 */
#include "analysis/EventSolver/engine/MultimodeFamilyCalibration.h"

#include "analysis/EventSolver/engine/CalibrationClasses.h"

namespace DuveLegacyAnalysis {

namespace {

using namespace calibration;

// Classes 0, 17 and 33 share their cells at 100 ns. At 275 and 1000 ns class 33 has rows of its
// own, and the mask below groups class 50 with 0 and 17 instead.
constexpr int C0to33Multimode = C0 | C17 | C33;
constexpr int C0and17and50Multimode = C0 | C17 | C50;

// Pulse (ns), classes, k from, k to, wavelength (0: any), window, threshold (dB).
constexpr CalibrationWindowRow kMultimodeWindows[] = {
    {10, C50, 8, 8, 0, 128, 0.35}, {10, C50, 16, 16, 0, 128, 0.6}, {10, C50, 64, 64, 0, 196, 0.5},
    {10, C50, 0, kAnyK, 0, 196, 0.24},
    {10, C51, 0, 7, 0, 128, 0.35}, {10, C51, 8, 8, 0, 128, 0.52}, {10, C51, 9, kAnyK, 0, 128, 0.8},

    {30, C50, 4, 4, 0, 128, 0.32}, {30, C50, 8, 8, 0, 128, 0.45}, {30, C50, 16, 16, 0, 128, 0.76},
    {30, C50, 64, 64, 0, 256, 1.3}, {30, C50, 0, kAnyK, 0, 128, 0.23},
    {30, C51, 0, kAnyK, 0, 196, 0.85},

    {100, C0to33Multimode, 16, 16, 0, 196, 1.6}, {100, C0to33Multimode, 0, kAnyK, 0, 196, 0.43},
    {100, C50, 2, 2, 0, 128, 0.43}, {100, C50, 4, 4, 0, 196, 0.38}, {100, C50, 8, 8, 0, 128, 0.9},
    {100, C50, 16, 16, 0, 256, 0.75}, {100, C50, 64, 64, 0, 196, 2.4}, {100, C50, 0, kAnyK, 0, 128, 0.42},
    {100, C51, 0, 15, 0, 128, 1.0}, {100, C51, 16, kAnyK, 0, 196, 1.42},

    {275, C0and17and50Multimode, 2, 2, 0, 128, 0.72}, {275, C0and17and50Multimode, 4, 4, 0, 128, 0.6},
    {275, C0and17and50Multimode, 0, kAnyK, 0, 128, 0.65},
    {275, C33, 2, 2, 0, 256, 0.6}, {275, C33, 4, 4, 0, 156, 1.25}, {275, C33, 8, 8, 0, 128, 1.25},
    {275, C33, 16, 16, 0, 128, 2.25}, {275, C33, 0, kAnyK, 0, 128, 0.8},
    {275, C51, 0, kAnyK, 0, 128, 1.0},

    {1000, C0and17and50Multimode, 0, kAnyK, 0, 128, 1.5},
    {1000, C33, 1, 1, 0, 128, 0.75}, {1000, C33, 2, 2, 0, 128, 1.5}, {1000, C33, 4, 4, 0, 128, 2.0},
    {1000, C33, 0, kAnyK, 0, 128, 3.8},
    {1000, C51, 64, 64, 0, 128, 3.7}, {1000, C51, 0, kAnyK, 0, 128, 0.9},
};

// Within a pulse the bounds must grow from row to row, because the first bound above the distance
// wins. At 10 ns with a window of 128 they are 6, 12, 18 and 25 samples, so a distance of 10 takes
// factor 2.0 and a 0.35 dB threshold becomes 0.7 dB.
constexpr CalibrationFactorRow kMultimodeFactors[] = {
    {10, 20, 0.0, 3.0}, {10, 10, 0.0, 2.0}, {10, 7, 0.0, 1.4}, {10, 5, 0.0, 1.3},
    {30, 5, 0.0, 3.3}, {30, 3, 0.0, 2.7}, {30, 2, 0.0, 1.4},
    {100, 5, 0.0, 8.0}, {100, 3, 0.0, 2.4}, {100, 2, 0.0, 2.0}, {100, 0, 1.0, 1.7},
    {275, 15, 0.0, 3.6}, {275, 10, 0.0, 2.5}, {275, 8, 0.0, 2.3}, {275, 7, 0.0, 1.7}, {275, 5, 0.0, 1.6},
    {275, 2, 0.0, 1.3},
    {1000, 10, 0.0, 10.0}, {1000, 5, 0.0, 2.9}, {1000, 4, 0.0, 1.8}, {1000, 2, 0.0, 1.35},
};

} // namespace

void CMultimodeFamilyCalibration::GetWindowAndThreshold(int P, int acquisitionClass, int k, int wavelength,
    int& window, double& threshold) const
{
    // A pulse, class and k without a row leave window and threshold untouched, so callers set both
    // beforehand.
    LookUp(kMultimodeWindows, P, acquisitionClass, k, wavelength, window, threshold);
}

std::span<const CalibrationFactorRow> CMultimodeFamilyCalibration::FactorRows() const
{
    return kMultimodeFactors;
}

} // namespace DuveLegacyAnalysis
