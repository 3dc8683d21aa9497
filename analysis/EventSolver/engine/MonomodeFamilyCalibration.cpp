/*
 * Supplies calibration values for pulses from 10 to 20000 ns out of two constant tables. The
 * window table is selected by pulse, class, k and wavelength and is searched through LookUp; the
 * factor table depends on the pulse alone and is handed out whole. The object adds no state of its
 * own here, so changing a calibration means changing a row.
 */
#include "analysis/EventSolver/engine/MonomodeFamilyCalibration.h"

#include "analysis/EventSolver/engine/CalibrationClasses.h"

namespace DuveLegacyAnalysis {

namespace {

using namespace calibration;

// Classes are combined as bits so that one row can serve several of them. This mask is used by the
// 100 ns rows, where C50 and C51 have rows of their own.
constexpr int C0to33 = C0 | C17 | C33;
// Used from 275 to 2500 ns, where C33 is listed apart because its values differ: at 275 ns and k =
// 8 its threshold is 2.57 dB, against 0.65 dB in the general row for these three.
constexpr int C0and17and50 = C0 | C17 | C50;

// Pulse (ns), classes, k from, k to, wavelength (0: any), window (0: no entry), threshold (dB).
constexpr CalibrationWindowRow kMonomodeWindows[] = {
    {10, C50, 2, 2, 0, 196, 0.26}, {10, C50, 8, 8, 0, 196, 0.42}, {10, C50, 16, 16, 0, 128, 0.6},
    {10, C50, 32, 32, 0, 196, 0.6}, {10, C50, 64, 64, 0, 196, 0.77}, {10, C50, 0, kAnyK, 0, 196, 0.24},
    {10, C51, 0, kAnyK, 0, 128, 0.35},

    {30, C50, 2, 2, 0, 128, 0.4}, {30, C50, 4, 4, 0, 128, 0.32}, {30, C50, 8, 8, 0, 128, 0.47},
    {30, C50, 16, 16, 0, 128, 0.76}, {30, C50, 32, 32, 0, 196, 0.76}, {30, C50, 64, 64, 0, 256, 1.3},
    {30, C50, 0, kAnyK, 0, 128, 0.23},
    {30, C51, 0, kAnyK, 0, 96, 0.5},

    {100, C0to33, 8, 8, 0, 256, 0.63}, {100, C0to33, 16, 16, 1310, 256, 2.0}, {100, C0to33, 16, 16, 1490, 256, 2.3},
    {100, C0to33, 16, 16, 1550, 256, 2.3}, {100, C0to33, 16, 16, 0, 196, 1.6}, {100, C0to33, 32, 32, 0, 256, 2.0},
    {100, C0to33, 0, kAnyK, 0, 196, 0.43},
    {100, C50, 2, 2, 0, 128, 0.54}, {100, C50, 4, 4, 0, 256, 0.58}, {100, C50, 8, 8, 0, 128, 0.9},
    {100, C50, 16, 16, 1490, 208, 0.75}, {100, C50, 16, 16, 1550, 208, 0.75}, {100, C50, 16, 16, 0, 256, 0.75},
    {100, C50, 32, 32, 0, 196, 0.75}, {100, C50, 64, 64, 0, 196, 2.4}, {100, C50, 0, kAnyK, 0, 128, 0.42},
    {100, C51, 0, kAnyK, 0, 64, 1.0},

    {275, C0and17and50, 2, 2, 0, 128, 0.77}, {275, C0and17and50, 4, 4, 0, 128, 0.6},
    {275, C0and17and50, 0, kAnyK, 0, 128, 0.65},
    {275, C33, 2, 2, 0, 256, 0.58}, {275, C33, 4, 4, 0, 156, 1.25}, {275, C33, 8, 8, 0, 156, 2.57},
    {275, C33, 16, 16, 0, 128, 2.25}, {275, C33, 0, kAnyK, 0, 128, 0.8},
    {275, C51, 0, kAnyK, 0, 64, 1.0},

    {1000, C0and17and50, 0, kAnyK, 0, 128, 1.5},
    {1000, C33, 1, 1, 1625, 196, 1.2}, {1000, C33, 1, 1, 0, 128, 1.1}, {1000, C33, 2, 2, 0, 128, 1.5},
    {1000, C33, 4, 4, 0, 128, 2.0}, {1000, C33, 0, kAnyK, 0, 128, 3.8},
    {1000, C51, 0, kAnyK, 0, 128, 0.9},

    {2500, C0and17and50, 0, kAnyK, 0, 128, 1.5},
    {2500, C33, 1, 1, 0, 128, 2.0}, {2500, C33, 2, 2, 0, 128, 2.3}, {2500, C33, 4, 4, 0, 128, 4.9},
    {2500, C33, 0, kAnyK, 0, 0, 0.0},
    {2500, C51, 0, kAnyK, 0, 128, 1.2},

    {4000, C0, 0, kAnyK, 0, 128, 2.0}, {4000, C17, 0, kAnyK, 0, 128, 1.5}, {4000, C51, 0, kAnyK, 0, 128, 1.5},

    {10000, C0 | C33 | C50, 0, kAnyK, 0, 196, 2.5}, {10000, C17, 2, 2, 0, 196, 2.5},
    {10000, C17, 0, kAnyK, 0, 196, 2.0}, {10000, C51, 0, kAnyK, 0, 128, 0.05},

    {20000, C0 | C33 | C50, 0, kAnyK, 0, 196, 3.0}, {20000, C17, 0, kAnyK, 0, 196, 4.0},
    {20000, C51, 0, kAnyK, 0, 128, 3.0},
};

// Pulse (ns), divisor of w (0: multiplier), multiplier, factor; the first bound d is below wins.
constexpr CalibrationFactorRow kMonomodeFactors[] = {
    {10, 20, 0.0, 3.0}, {10, 10, 0.0, 2.0}, {10, 6, 0.0, 1.8}, {10, 3, 0.0, 1.2},
    {30, 5, 0.0, 3.3}, {30, 3, 0.0, 2.7}, {30, 2, 0.0, 1.4}, {30, 0, 0.5263157894736842, 1.1},
    {100, 5, 0.0, 8.0}, {100, 3, 0.0, 2.4}, {100, 0, 0.4, 1.8}, {100, 0, 1.0, 1.2},
    {275, 13, 0.0, 5.2}, {275, 11, 0.0, 4.5}, {275, 8, 0.0, 3.2}, {275, 7, 0.0, 2.52}, {275, 6, 0.0, 2.2},
    {275, 0, 2.0 / 3.0, 1.4}, {275, 0, 1.0, 1.24},
    {1000, 10, 0.0, 10.0}, {1000, 5, 0.0, 2.81}, {1000, 3, 0.0, 1.8}, {1000, 2, 0.0, 1.35},
    {2500, 3, 0.0, 1.6}, {2500, 2, 0.0, 1.3}, {2500, 0, 0.5555555555555556, 1.2},
    {4000, 0, 0.0, 1.0}, // listed, without a factor
    {10000, 4, 0.0, 3.5}, {10000, 2, 0.0, 2.1}, {10000, 0, 1.0, 1.5},
    {20000, 10, 0.0, 1.6},
};

} // namespace

// Window and threshold come back through the references. For a 100 ns pulse, class C17 and k = 16,
// the table lists 256 and 2.0 dB at 1310, and 196 and 1.6 dB in the row for any wavelength. Within
// a pulse and class, rows for a particular k or wavelength stand ahead of the general ones; keep
// new rows in that order.
void CMonomodeFamilyCalibration::GetWindowAndThreshold(int P, int acquisitionClass, int k, int wavelength,
    int& window, double& threshold) const
{
    LookUp(kMonomodeWindows, P, acquisitionClass, k, wavelength, window, threshold);
}

// Within a pulse the bounds rise from row to row, and they must, since a larger bound placed first
// would hide the smaller ones. For 100 ns and w = 200 they are 40, 66.7, 80 and 200, so d = 50
// passes the first and takes factor 2.4 from the second.
std::span<const CalibrationFactorRow> CMonomodeFamilyCalibration::FactorRows() const
{
    // The span refers to the table itself, which has static storage, so it stays valid after the
    // call and after the object is gone.
    return kMonomodeFactors;
}

} // namespace DuveLegacyAnalysis
