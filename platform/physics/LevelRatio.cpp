/*
 * Converts linear values to clamped trace samples, and compares two series by walking both in time
 * order and dividing their sums.
 */
#include "platform/physics/LevelRatio.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

unsigned short TraceSampleOf(double linear)
{
    // Also catches a value that is not a number. Above 1, a linear 10 gives 5 · 1 · 1024 = 5120.
    if (!(linear > 1.0))
        return 0;
    return static_cast<unsigned short>(std::min(std::floor(5.0 * std::log10(linear) * 1024.0 + 0.5), 65535.0));
}

bool MeasureLevelRatio(double tA, double tB, double sA, double sB, double from, double to, const std::vector<float>& a,
    const std::vector<float>& b, float& ratio)
{
    int g = std::max(0, static_cast<int>((from - tA) / sA));
    int k = std::max(0, static_cast<int>((from - tB) / sB));
    double x = tA + g * sA - 0.01 * sA;
    if (x > to)
        return false;
    // Moved back by less than x, so that samples at equal times and spacings still pair despite
    // rounding.
    double y = tB + k * sB - 0.005 * sB;
    double Sa = 0.0, Sb = 0.0;
    const int na = static_cast<int>(a.size()), nb = static_cast<int>(b.size());
    while (g < na && k < nb) {
        if (y >= x) {
            Sa += a[static_cast<std::size_t>(g)];
            Sb += b[static_cast<std::size_t>(k)];
            x += sA;
            if (x > to)
                break;
            ++g;
        } else {
            // Only b advances here; after a pair it stays, so a coarser b may serve several
            // samples of a.
            ++k;
            y += sB;
        }
    }
    if (!(Sa > 0.0 && Sb > 0.0))
        return false;
    ratio = static_cast<float>(Sa / Sb);
    return true;
}

} // namespace DuveSignalProcessing
