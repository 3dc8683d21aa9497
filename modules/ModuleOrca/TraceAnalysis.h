#pragma once
// The small measurements the controller makes on linear traces: where a trace sinks into a level,
// straight-line fits, and the fibre attenuation expected at a wavelength.

#include <cstddef>
#include <cstdint>
#include <span>

namespace module_orca {

class CalibrationRecord;

// The first index i from `from` on where x[i] and x[i + 1] are both not above the level; to + 1
// when there is none (to inclusive).
std::size_t forwardEndScan(std::span<const float> x, std::size_t from, std::size_t to, double level);

// Bisects [lo, hi) for the point where the mean of up to `window` values falls below the threshold;
// stops when the interval is no wider than minimumSpan. 0 when hi is below lo.
std::size_t binarySearchEnd(std::span<const float> x, std::size_t lo, std::size_t hi, std::size_t minimumSpan,
    std::size_t window, double threshold);

struct LineFit {
    double slope = 0.0;       // per point
    double level = 0.0;       // at the first point
    double correlation = 0.0; // Pearson's, 0 when either side has no variance
};
LineFit fitLine(std::span<const double> y);

struct Attenuation {
    double typical = 0.0; // dB/km
    double maximum = 0.0;
};
Attenuation fibreAttenuation(int wavelengthNm, int fibreCode);

// The range index automatic settings propose for a fibre end this far away: the first from index 1
// up that reaches it, with 5 km to spare beyond 75 km and nothing beyond 90 km asked; 0 when none.
int rangeForFibreEnd(const CalibrationRecord& calibration, double endMetres);

// 5 log10 of a linear value; the DUVE dB of the samples.
double duveDb(double linear);

} // namespace module_orca
