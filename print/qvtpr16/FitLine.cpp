/*
 * Fits a least-squares line to a span of samples after averaging them into at most 128 groups, and
 * prints its slope as an attenuation per kilometre.
 */
#include "print/qvtpr16/FitLine.h"

#include <algorithm>
#include <cstdio>

namespace qvtp {

bool FitLine(long first, long last, std::span<const std::uint16_t> samples, double& slope, double& intercept)
{
    slope = 0.0;
    intercept = 0.0;
    first = std::max(first, 0L);
    const long n = last - first + 1;
    if (n < 2 || last >= static_cast<long>(samples.size()))
        return false;
    long g = n / std::min(n, 128L);
    // Widens the groups while that covers more samples: 1000 samples start at 7 per group,
    // covering 994, and move to 8, covering all 1000.
    while ((n / (g + 1)) * (g + 1) > (n / g) * g)
        ++g;
    const long count = std::min(n / g, 128L);
    const long r = n - g * count;
    // Leftover samples are split between both ends: 300 samples make 128 groups of 2, leave 44 and
    // start 22 in.
    const long start = first + r / 2;
    long long sumY = 0;
    long long sumIY = 0;
    for (long i = 0; i < count; ++i) {
        long long y = 0;
        for (long k = 0; k < g; ++k)
            y += samples[std::size_t(start + i * g + k)];
        y /= g;
        sumY += y;
        sumIY += i * y;
    }
    const long long sumI = count * (count - 1) / 2;
    // Sum of the squared indices: for 4 groups, 6 * 7 / 3 = 14.
    const long long sumI2 = sumI * (2 * count - 1) / 3;
    const auto denominator = float(count * sumI2 - sumI * sumI);
    if (denominator == 0.0f)
        return false;
    const float b = float(count * sumIY - sumI * sumY) / denominator;
    const float a = (float(sumY) - b * float(sumI)) / float(count);
    float firstLevel = a;
    float lastLevel = a + float(n - 1) * b;
    if (n > 128) {
        const long half = r / 2;
        firstLevel = g > 1 ? a - (float(half) / float(g) + 0.5f) * b : a - float(half) * b;
        // With g = 1 the line is evaluated at the span's last sample.
        lastLevel = g > 1 ? a + b * (float(count) + float(half) / float(g) - 0.5f) : a + b * float(n - 1 - half);
    }
    slope = (lastLevel - firstLevel) / 1024.0 / double(last - first);
    // The level extrapolated to sample 0: 2.0 at sample 100 with a slope of -0.01 gives 3.0.
    intercept = firstLevel / 1024.0 - double(first) * slope;
    return true;
}

std::string FittedAttenuationText(long first, long last, std::span<const std::uint16_t> samples, double metresPerSample)
{
    double slope = 0.0;
    double intercept = 0.0;
    if (!FitLine(first, last, samples, slope, intercept) || metresPerSample <= 0.0)
        return "  - - ";
    char text[32];
    // The sign is flipped so a falling level prints as positive: -0.001 per sample at 5 metres
    // gives 0.200.
    std::snprintf(text, sizeof text, "%6.3f", -slope * 1000.0 / metresPerSample);
    return text;
}

} // namespace qvtp
