#include "modules/ModuleOrca/TraceFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace module_orca {

namespace {

std::vector<double> coefficients(int taps, double pulseWidth, double samplingPeriod, double factor)
{
    const double pi = std::numbers::pi;
    const int half = taps / 2;
    const double cutoff = std::min(pi / (pulseWidth / samplingPeriod) * factor, pi / 2);
    std::vector<double> b(taps + 1, 0.0);
    b[half] = cutoff / pi;
    for (int i = 1; i <= half; ++i)
        b[half - i] = b[half + i] = std::sin(cutoff * i) / (pi * i);
    b[0] = b[taps] = 0.0;
    for (int i = 1; i < taps; ++i) {
        const double c = std::cos(pi * (i + (taps - 1) / 2.0) / taps);
        b[i] *= c * c;
    }
    double sum = 0.0;
    for (double v : b)
        sum += v;
    if (sum != 0.0) {
        for (double& v : b)
            v /= sum;
    }
    return b;
}

// A rise the filter would round off: the filtered value and the raw one both climb steeply over
// half the filter's length, well above the noise.
bool isEdge(double y, double yBefore, double r, double rBefore, double noise)
{
    if (!(y > yBefore && y > 10 * noise && y > 1.01 * yBefore))
        return false;
    if (2.5 * yBefore < y && 2.5 * rBefore < r)
        return true;
    if (y <= 30 * noise)
        return false;
    if (y > 1.4 * yBefore && r > 1.4 * rBefore)
        return true;
    return y > 100 * noise && y > 1.2 * yBefore && r > 1.2 * rBefore && (y <= 10000 * noise || r > 1.01 * rBefore);
}

// The filtered points whose window reaches past the edge's base would rise ahead of it: they go
// over geometrically from the last point the edge leaves untouched to the base.
void bridgeToEdge(std::span<float> buffer, int from, int base, float baseValue)
{
    const float before = buffer[from];
    const double ratio = before > 0.0f && baseValue > 0.0f ? double(baseValue) / before : 0.0;
    for (int j = from + 1; j < base; ++j)
        buffer[j] = ratio > 0.0 ? static_cast<float>(before * std::pow(ratio, double(j - from) / (base - from)))
                                : baseValue;
}

} // namespace

int filterTaps(double pulseWidth, double samplingPeriod)
{
    // The ratio of two widths that divide exactly must not lose a tap to rounding.
    int taps = static_cast<int>(pulseWidth / samplingPeriod + 1e-9);
    taps -= taps % 2;
    if (taps < 10)
        taps = 6;
    taps = std::min(taps, 110);
    return std::min(taps, 40);
}

void filterTrace(std::span<float> buffer, double pulseWidth, double samplingPeriod, double factor, double noise)
{
    const int taps = filterTaps(pulseWidth, samplingPeriod);
    const int half = taps / 2;
    const auto b = coefficients(taps, pulseWidth, samplingPeriod, factor);
    const std::vector<float> raw(buffer.begin(), buffer.end());
    const int size = static_cast<int>(raw.size());
    std::vector<float> filtered(raw.size());
    for (int i = 0; i < size; ++i) {
        double sum = 0.0;
        for (int j = 0; j <= taps; ++j) {
            const int at = std::clamp(i - half + j, 0, size - 1);
            sum += b[j] * raw[at];
        }
        filtered[i] = static_cast<float>(sum);
    }
    int kept = 0; // the last raw point of the previous edge
    for (int i = 0; i < size; ++i) {
        if (noise != 0.0 && i >= half
            && isEdge(filtered[i], filtered[i - half], raw[i], raw[i - half], noise)) {
            // Across the edge the raw points stand: walk back to where it starts, keep the raw
            // values up to the largest raw value within the next taps, then filter again.
            int start = i;
            while (start > i - half && start > 0 && raw[start - 1] < raw[start])
                --start;
            bridgeToEdge(buffer, std::max(start - half, kept), start, raw[start]);
            int peak = i;
            for (int j = i; j < std::min(size, i + taps); ++j) {
                if (raw[j] > raw[peak])
                    peak = j;
            }
            for (int j = start; j <= peak; ++j)
                buffer[j] = raw[j];
            i = kept = peak;
            continue;
        }
        buffer[i] = filtered[i];
    }
}

} // namespace module_orca
