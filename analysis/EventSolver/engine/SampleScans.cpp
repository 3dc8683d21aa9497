#include "analysis/EventSolver/engine/SampleScans.h"

#include "analysis/EventSolver/engine/WiderVectors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DuveSignalProcessing {

namespace {

template <typename T, typename Better>
T Extremum(const T* values, int length, int& index, Better better)
{
    index = 0;
    if (length <= 0)
        return T{};
    T best = values[0];
    for (int i = 1; i < length; ++i)
        if (better(values[i], best)) {
            best = values[i];
            index = i;
        }
    return best;
}

template <typename Better>
float Detrended(const float* levels, int length, float slope, int& index, Better better)
{
    index = 0;
    if (length <= 0)
        return 0.0f;
    float best = levels[0];
    for (int k = 1; k < length; ++k) {
        const float value = levels[k] - slope * static_cast<float>(k);
        if (better(value, best)) {
            best = value;
            index = k;
        }
    }
    return best;
}

void Average(const std::uint16_t* samples, int length, int w, float* out, double divisor)
{
    std::uint32_t sum = 0;
    const int head = std::min(w, length);
    int i = 0;
    for (; i < head; ++i) {
        sum += samples[i];
        out[i] = static_cast<float>(sum / divisor);
    }
    for (; i < length; ++i) {
        sum += samples[i];
        sum -= samples[i - w];
        out[i] = static_cast<float>(sum / divisor);
    }
}

// Index of the first value that passes; the length when none does. Blocks are tested whole
// first, without stopping, which runs several values at a time.
template <typename T, typename Passes>
int FirstIndex(const T* values, int length, Passes passes)
{
    constexpr int kBlock = 16;
    int i = 0;
    for (; i + kBlock <= length; i += kBlock) {
        bool any = false;
        for (int k = i; k < i + kBlock; ++k)
            any |= passes(values[k]);
        if (any)
            break;
    }
    for (; i < length; ++i)
        if (passes(values[i]))
            return i;
    return length;
}

// An unsigned 32-bit value as a double, exactly, in a form that converts several at a time.
double ToDouble(std::uint32_t value)
{
    return static_cast<std::int32_t>(value ^ 0x80000000u) + 2147483648.0;
}

// Sums of this many samples at most stay below 2^24, exact as floats. Their quotient by
// w·1024 rounded once to float is the one rounded to double first: no such quotient that is not
// a float's midpoint lies within a double's rounding of one (it is 2^-24/w of it at least).
constexpr int kFloatExactWindow = 256;

// A window sum below 2^24 as a float, exactly.
float ToFloat(std::uint32_t sum) { return static_cast<float>(static_cast<std::int32_t>(sum)); }

} // namespace

float LeastFloatAtOrAbove(double x)
{
    const float nearest = static_cast<float>(x);
    return static_cast<double>(nearest) < x ? std::nextafter(nearest, std::numeric_limits<float>::infinity()) : nearest;
}

float MaxAbsValue(const float* levels, int length, int& index)
{
    index = 0;
    if (length <= 0)
        return 0.0f;
    float best = std::fabs(levels[0]);
    for (int i = 1; i < length; ++i)
        if (std::fabs(levels[i]) > best) {
            best = std::fabs(levels[i]);
            index = i;
        }
    return best;
}

float MaxValue(const float* levels, int length, int& index)
{
    return Extremum(levels, length, index, [](float a, float b) { return a > b; });
}

float MinValue(const float* levels, int length, int& index)
{
    return Extremum(levels, length, index, [](float a, float b) { return a < b; });
}

std::uint16_t MaxSample(const std::uint16_t* samples, int length, int& index)
{
    return Extremum(samples, length, index, [](std::uint16_t a, std::uint16_t b) { return a > b; });
}

std::uint16_t MinSample(const std::uint16_t* samples, int length, int& index)
{
    return Extremum(samples, length, index, [](std::uint16_t a, std::uint16_t b) { return a < b; });
}

int MaxCount(const int* counts, int length, int& index)
{
    return Extremum(counts, length, index, [](int a, int b) { return a > b; });
}

float MinDetrended(const float* levels, int length, float slope, int& index)
{
    return Detrended(levels, length, slope, index, [](float a, float b) { return a < b; });
}

float MaxDetrended(const float* levels, int length, float slope, int& index)
{
    return Detrended(levels, length, slope, index, [](float a, float b) { return a > b; });
}

int FirstSampleBelow(const std::uint16_t* samples, int length, double threshold)
{
    // A whole sample is below the threshold exactly when it is below the threshold rounded up:
    // compared as integers, which run several times as many at a time.
    const int bound = std::isnan(threshold) ? 0 : static_cast<int>(std::clamp(std::ceil(threshold), 0.0, 65536.0));
    return FirstIndex(samples, length, [bound](std::uint16_t sample) { return sample < bound; });
}

int FirstValueAtOrBelow(const float* values, int length, double threshold)
{
    return FirstIndex(values, length, [threshold](float value) { return value <= threshold; });
}

void RunningMinimumAbove(float* values, int from, int length, float floor)
{
    if (from < 1 || from >= length)
        return;
    values[from] = std::max(std::min(values[from], values[from - 1]), floor);
    // From here on the value before is at or above the floor, so each is the least of its own
    // raised to the floor and the one before: the raising runs several at a time, and one
    // operation is left in the chain from value to value.
    for (int i = from + 1; i < length; ++i)
        values[i] = std::max(values[i], floor);
    for (int i = from + 1; i < length; ++i)
        values[i] = std::min(values[i], values[i - 1]);
}

double MeanValue(const float* levels, int length)
{
    if (length <= 0)
        return 0.0;
    long double sum = 0.0L;
    for (int i = 0; i < length; ++i)
        sum += levels[i];
    return static_cast<double>(sum / length);
}

double MeanSamples(const std::uint16_t* samples, int length)
{
    if (length <= 0)
        return 0.0;
    std::uint64_t sum = 0; // wider than 32 bits, so long traces do not wrap
    for (int i = 0; i < length; ++i)
        sum += samples[i];
    return static_cast<double>(sum) / length;
}

void MovingAverage(const std::uint16_t* samples, int length, int w, float* out)
{
    Average(samples, length, w, out, w);
}

void MovingAverageDb(const std::uint16_t* samples, int length, int w, float* out)
{
    Average(samples, length, w, out, w * 1024.0);
}

void PrefixSums(const std::uint16_t* samples, int length, std::uint32_t* sums)
{
    std::uint32_t sum = 0;
    sums[0] = 0;
    for (int i = 0; i < length; ++i) {
        sum += samples[i];
        sums[i + 1] = sum;
    }
}

// Built for wider vectors as well: a division is correctly rounded at any width, so the
// averages are the same to the bit.
DUVE_WIDER_VECTOR_CLONES
void MovingAverageDbOfSums(const std::uint32_t* sums, int length, int w, float* out)
{
    const double divisor = w * 1024.0;
    const int head = std::clamp(w, 0, std::max(length, 0));
    if (w >= 1 && w <= kFloatExactWindow) {
        // Half the width and a faster division: the same floats.
        const auto floatDivisor = static_cast<float>(divisor);
        for (int i = 0; i < head; ++i)
            out[i] = ToFloat(sums[i + 1] - sums[0]) / floatDivisor;
        for (int i = head; i < length; ++i)
            out[i] = ToFloat(sums[i + 1] - sums[i + 1 - w]) / floatDivisor;
        return;
    }
    for (int i = 0; i < head; ++i)
        out[i] = static_cast<float>(ToDouble(sums[i + 1] - sums[0]) / divisor);
    // Every window sum is known without the one before it: the loop runs several at a time.
    for (int i = head; i < length; ++i)
        out[i] = static_cast<float>(ToDouble(sums[i + 1] - sums[i + 1 - w]) / divisor);
}

DUVE_WIDER_VECTOR_CLONES
void IndexWeightedSums(const std::uint16_t* samples, int length, std::uint64_t& total, std::uint64_t& weighted)
{
    // Integers: the same in any order. Products of 32 bits run several at a time.
    std::uint64_t sum = 0;
    std::uint64_t weighedSum = 0;
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(std::max(length, 0)); ++k) {
        sum += samples[k];
        weighedSum += static_cast<std::uint64_t>(samples[k]) * k;
    }
    total = sum;
    weighted = weighedSum;
}

DUVE_WIDER_VECTOR_CLONES
void LaggedDifference(const float* levels, int count, int lag, double offset, double sign, float* out)
{
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<float>(sign * (levels[i + lag] - levels[i] + offset));
}

void MovingAverageSampled(const std::uint32_t* sums, int w, int first, int step, int count, float* out)
{
    const double divisor = w;
    for (int k = 0; k < count; ++k) {
        const int i = first + k * step;
        out[k] = static_cast<float>(ToDouble(sums[i + 1] - sums[std::max(i + 1 - w, 0)]) / divisor);
    }
}

} // namespace DuveSignalProcessing
