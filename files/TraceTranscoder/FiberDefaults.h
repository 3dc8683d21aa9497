#pragma once
// The analysis's default values for fibres the user has not characterised, as the converter
// uses them when a file lacks them. Wavelengths in metres; fibre modes are EFiberCode values
// (0 and 5 single-mode).

#include <span>

namespace transcoder {

struct TablePoint {
    double x;
    double y;
};

// Straight line through the first point at or above x and the one before it (the first two
// below the table, so that values there are extrapolated); the last y above the table.
double InterpolateTable(std::span<const TablePoint> table, double x);

// Backscatter coefficient for a 1 ns pulse, dB.
double DefaultBackscatter(double wavelength, int fiberMode);

// Group index; modes other than the multimode ones get the single-mode value, never 0.
double DefaultGroupIndex(double wavelength, int fiberMode);

struct FiberAttenuation {
    double minimum;
    double maximum;
    double typical;
};

// dB per metre.
FiberAttenuation DefaultAttenuation(double wavelength, int fiberMode);

// The backscatter a trace's module generation implies: modules up to model 154 were calibrated
// against other tables.
double DefaultBackscatterFor(double wavelength, int fiberMode, int generation);

} // namespace transcoder
