/*
 * Measures linear traces and looks up fibre figures, each result depending on the arguments alone.
 * The two end searches return indices into the span they get, and the line fit counts in points,
 * not metres.
 */
#include "modules/ModuleOrca/TraceAnalysis.h"

#include "modules/ModuleOrca/CalibrationRecord.h"

#include <algorithm>
#include <cmath>

namespace module_orca {

std::size_t forwardEndScan(std::span<const float> x, std::size_t from, std::size_t to, double level)
{
    for (std::size_t i = from; i < to && i + 1 < x.size(); ++i) {
        // Two neighbours must both be low, so a single dip does not count as the end: with 9, 2,
        // 8, 1, 1 and a level of 3 the result is 3, not 1.
        if (x[i] <= level && x[i + 1] <= level)
            return i;
    }
    return to + 1;
}

std::size_t binarySearchEnd(std::span<const float> x, std::size_t lo, std::size_t hi, std::size_t minimumSpan,
    std::size_t window, double threshold)
{
    if (hi < lo)
        return 0;
    std::size_t middle = (lo + hi) / 2;
    while (hi >= lo) {
        // minimumSpan must be at least 1: in an interval one point wide the middle equals lo, and
        // a mean above the threshold would leave it unchanged for ever.
        if (hi - lo <= minimumSpan)
            return middle;
        const std::size_t end = std::min(middle + std::max<std::size_t>(window, 1), x.size());
        double sum = 0.0;
        for (std::size_t i = middle; i < end; ++i)
            sum += x[i];
        const double mean = end > middle ? sum / double(end - middle) : 0.0;
        if (mean > threshold)
            lo = middle;
        else
            hi = middle;
        middle = (lo + hi) / 2;
    }
    return middle;
}

LineFit fitLine(std::span<const double> y)
{
    LineFit fit;
    const double n = double(y.size());
    if (y.size() < 2)
        return fit;
    double sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double x = double(i);
        sx += x;
        sy += y[i];
        sxx += x * x;
        sxy += x * y[i];
        syy += y[i] * y[i];
    }
    const double vx = n * sxx - sx * sx;
    const double vy = n * syy - sy * sy;
    // For 1, 3, 5 the sums give vx = 6, a slope of 2 and a level of 1.
    fit.slope = vx > 0 ? (n * sxy - sx * sy) / vx : 0.0;
    fit.level = (sy - fit.slope * sx) / n;
    fit.correlation = vx > 0 && vy > 0 ? (n * sxy - sx * sy) / std::sqrt(vx * vy) : 0.0;
    return fit;
}

int rangeForFibreEnd(const CalibrationRecord& calibration, double endMetres)
{
    // An end at 80000 m asks for 85000; one at 88000 m would ask for 93000 and is held to 90000.
    double distance = endMetres > 74999 ? endMetres + 5000 : endMetres;
    distance = std::min(distance, 90000.0);
    for (int i = 1; i < calibration.rangeCount; ++i) {
        if (calibration.range(i) >= distance)
            return i;
    }
    return 0;
}

Attenuation fibreAttenuation(int wavelengthNm, int fibreCode)
{
    switch (wavelengthNm) {
    case 1310: return {0.35, 0.7};
    case 1410: return {0.4, 0.8};
    case 1490:
    case 1550:
    case 1625:
        return {0.2, 0.4};
    case 850:
        // The fibre code counts at 850 and 1300 nm only; an unknown code or wavelength yields
        // zeros.
        if (fibreCode == 1)
            return {2.5, 3.0};
        if (fibreCode == 2)
            return {2.9, 3.5};
        return {};
    case 1300:
        if (fibreCode == 1)
            return {0.75, 1.8};
        if (fibreCode == 2)
            return {0.65, 1.5};
        return {};
    default: return {};
    }
}

double duveDb(double linear)
{
    return 5.0 * std::log10(linear);
}

} // namespace module_orca
