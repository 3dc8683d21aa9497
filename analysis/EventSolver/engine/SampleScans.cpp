#include "analysis/EventSolver/engine/SampleScans.h"

#include "analysis/EventSolver/engine/WiderVectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
        int any = 0;
        // Kept a loop, which the compiler runs in vectors; unrolled whole, it runs one by one.
#pragma GCC unroll 1
        for (int k = 0; k < kBlock; ++k)
            any |= static_cast<int>(passes(values[i + k]));
        if (any != 0)
            break;
    }
    for (; i < length; ++i)
        if (passes(values[i]))
            return i;
    return length;
}

// Eight floats, and the masks their comparisons give. Passed by reference only: by value their
// calling convention would depend on the build's instruction set.
using Floats = float __attribute__((vector_size(32)));
using Lanes = std::int32_t __attribute__((vector_size(32)));
constexpr int kLanes = 8;

void Load(const float* at, Floats& v) { std::memcpy(&v, at, sizeof v); }
// One shuffle, where a list of eight copies is built lane by lane.
void Broadcast(float x, Floats& v)
{
    const Floats first = {x};
    v = __builtin_shufflevector(first, first, 0, 0, 0, 0, 0, 0, 0, 0);
}

bool AnyLane(const Lanes& lanes)
{
    // Halved twice as 64-bit lanes: a few vector operations, where one lane at a time takes eight.
    using Words = std::int64_t __attribute__((vector_size(32)));
    const Words words = reinterpret_cast<Words>(lanes);
    const Words halves = words | __builtin_shufflevector(words, words, 2, 3, 0, 1);
    return (halves[0] | halves[1]) != 0;
}

// Above the threshold.
struct Above {
    const float* values;

    bool At(int i, float th) const { return th < values[i]; }
    void Lanes8(int i, const Floats& th, Lanes& hits) const
    {
        Floats v;
        Load(values + i, v);
        hits |= th < v;
    }
};

// Whether any index of the whole block passes, tested without stopping, a vector at a time.
template <typename Test>
[[gnu::always_inline]] inline bool AnyInBlock(const float* thresholds, int block, const Test& test)
{
    Floats ths;
    Broadcast(thresholds[block], ths);
    Lanes hits = {};
    for (int k = 0; k < kThresholdBlock; k += kLanes)
        test.Lanes8(block * kThresholdBlock + k, ths, hits);
    return AnyLane(hits);
}

// The first index of [from, to) that passes against its block's threshold; to when none does.
// Most blocks hold none: from a block's start, whole blocks are tested in a loop of their own.
template <typename Test>
[[gnu::always_inline]] inline int FirstInBlocks(const float* thresholds, int from, int to, const Test& test)
{
    static_assert(kThresholdBlock % kLanes == 0);
    const int wholeEnd = to / kThresholdBlock;
    for (int i = from; i < to;) {
        const int block = i / kThresholdBlock;
        if (i == block * kThresholdBlock) {
            int b = block;
            while (b < wholeEnd && !AnyInBlock(thresholds, b, test))
                ++b;
            if (b > block) {
                i = b * kThresholdBlock;
                continue;
            }
        }
        const float th = thresholds[block];
        const int blockEnd = std::min(to, (block + 1) * kThresholdBlock);
        for (; i < blockEnd; ++i)
            if (test.At(i, th))
                return i;
    }
    return to;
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

// Whether a window sum times the rounded reciprocal of w·1024 rounds to the float that the
// division rounds to. A sum of w samples over w is below 2^16: a float's midpoint only where w
// has a factor of 2 beyond 2^8 (a midpoint takes 25 significant bits), and otherwise 2^-25/w of
// its value away from every one, far beyond the product's error of 2^-52 for w up to 2^20. A
// power of two divides exactly.
bool ReciprocalRoundsAlike(int w)
{
    constexpr int kWidestWindow = 1 << 20;
    constexpr int kLargestTwos = 256;
    const int twos = w & -w;
    return w >= 1 && w <= kWidestWindow && (twos <= kLargestTwos || twos == w);
}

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

DUVE_WIDER_VECTOR_CLONES
int FirstSampleBelow(const std::uint16_t* samples, int length, double threshold)
{
    // A whole sample is below the threshold exactly when it is below the threshold rounded up:
    // compared as integers, which run several times as many at a time.
    const int bound = std::isnan(threshold) ? 0 : static_cast<int>(std::clamp(std::ceil(threshold), 0.0, 65536.0));
    return FirstIndex(samples, length, [bound](std::uint16_t sample) { return sample < bound; });
}

DUVE_WIDER_VECTOR_CLONES
int FirstRise(const std::uint16_t* samples, int from, int to, int lag, int rise)
{
    const std::uint16_t* ahead = samples + lag;
    constexpr int kBlock = 16;
    int i = from;
    for (; i + kBlock <= to; i += kBlock) {
        int any = 0;
#pragma GCC unroll 1
        for (int k = 0; k < kBlock; ++k)
            any |= static_cast<int>(ahead[i + k] - samples[i + k] >= rise);
        if (any != 0)
            break;
    }
    for (; i < to; ++i)
        if (ahead[i] - samples[i] >= rise)
            return i;
    return to;
}

DUVE_WIDER_VECTOR_CLONES
int FirstAboveBlockThreshold(const float* values, const float* thresholds, int from, int to)
{
    return FirstInBlocks(thresholds, from, to, Above{values});
}

DUVE_WIDER_VECTOR_CLONES
void RunningMinimumAbove(float* values, int from, int length, float floor)
{
    if (from < 1 || from >= length)
        return;
    values[from] = std::max(std::min(values[from], values[from - 1]), floor);
    // From here on the value before is at or above the floor, so each is the least of its own
    // raised to the floor and the one before. Eight at a time: each vector's running minimum in
    // three shifted steps, then against the value before it. The least of two equal values is the
    // later one at every step, so the grouping does not matter; with a value that is not a number
    // it would, and all go one by one.
    int i = from + 1;
    Lanes unordered = {};
    for (int k = i; k + kLanes <= length; k += kLanes) {
        Floats x;
        Load(values + k, x);
        unordered |= x != x;
    }
    if (!AnyLane(unordered)) {
        Floats bound;
        Broadcast(floor, bound);
        Floats none; // never less than a value: the one before the first lane
        Broadcast(std::numeric_limits<float>::quiet_NaN(), none);
        float before = values[from];
        for (; i + kLanes <= length; i += kLanes) {
            Floats x;
            Load(values + i, x);
            x = x < bound ? bound : x;
            // Within each half of four first, which moves nothing across the halves.
            Floats earlier = __builtin_shufflevector(none, x, 0, 8, 9, 10, 4, 12, 13, 14);
            x = earlier < x ? earlier : x;
            earlier = __builtin_shufflevector(none, x, 0, 1, 8, 9, 4, 5, 12, 13);
            x = earlier < x ? earlier : x;
            earlier = __builtin_shufflevector(none, x, 0, 1, 2, 3, 11, 11, 11, 11);
            x = earlier < x ? earlier : x;
            // The chain from vector to vector is the least of the last value and the one before.
            const float last = x[kLanes - 1];
            Floats carried;
            Broadcast(before, carried);
            x = carried < x ? carried : x;
            std::memcpy(values + i, &x, sizeof x);
            before = before < last ? before : last;
        }
    }
    for (; i < length; ++i)
        values[i] = std::min(std::max(values[i], floor), values[i - 1]);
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

// Built for wider vectors as well: integers wrap alike in any order.
DUVE_WIDER_VECTOR_CLONES
void PrefixSums(const std::uint16_t* samples, int length, std::uint32_t* sums)
{
    using Words = std::uint32_t __attribute__((vector_size(32)));
    using Halves = std::uint16_t __attribute__((vector_size(16)));
    sums[0] = 0;
    // Eight at a time: each vector's running sums by three shifted adds, then the sum before it,
    // kept in every lane so that only an add and a shuffle stand between one vector and the next.
    const Words zero = {};
    Words before = {};
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        Halves h;
        std::memcpy(&h, samples + i, sizeof h);
        Words x = __builtin_convertvector(h, Words);
        x += __builtin_shufflevector(zero, x, 0, 8, 9, 10, 11, 12, 13, 14);
        x += __builtin_shufflevector(zero, x, 0, 1, 8, 9, 10, 11, 12, 13);
        x += __builtin_shufflevector(zero, x, 0, 1, 2, 3, 8, 9, 10, 11);
        x += before;
        std::memcpy(sums + i + 1, &x, sizeof x);
        before = __builtin_shufflevector(x, x, 7, 7, 7, 7, 7, 7, 7, 7);
    }
    std::uint32_t sum = sums[i];
    for (; i < length; ++i) {
        sum += samples[i];
        sums[i + 1] = sum;
    }
}

// Built for wider vectors as well: a division is correctly rounded at any width, and so is a
// product, so the averages are the same to the bit.
DUVE_WIDER_VECTOR_CLONES
void MovingAverageDbOfSums(const std::uint32_t* sums, int from, int to, int w, float* out)
{
    const double divisor = w * 1024.0;
    const int head = std::clamp(w, from, std::max(to, from));
    if (w >= 1 && w <= kFloatExactWindow) {
        // Half the width and a faster division: the same floats.
        const auto floatDivisor = static_cast<float>(divisor);
        for (int i = from; i < head; ++i)
            out[i] = ToFloat(sums[i + 1] - sums[0]) / floatDivisor;
        for (int i = head; i < to; ++i)
            out[i] = ToFloat(sums[i + 1] - sums[i + 1 - w]) / floatDivisor;
        return;
    }
    if (ReciprocalRoundsAlike(w)) {
        // A product costs less than a division of doubles: the same floats.
        const double reciprocal = 1.0 / divisor;
        for (int i = from; i < head; ++i)
            out[i] = static_cast<float>(ToDouble(sums[i + 1] - sums[0]) * reciprocal);
        for (int i = head; i < to; ++i)
            out[i] = static_cast<float>(ToDouble(sums[i + 1] - sums[i + 1 - w]) * reciprocal);
        return;
    }
    for (int i = from; i < head; ++i)
        out[i] = static_cast<float>(ToDouble(sums[i + 1] - sums[0]) / divisor);
    // Every window sum is known without the one before it: the loop runs several at a time.
    for (int i = head; i < to; ++i)
        out[i] = static_cast<float>(ToDouble(sums[i + 1] - sums[i + 1 - w]) / divisor);
}

DUVE_WIDER_VECTOR_CLONES
void IndexWeightedSums(const std::uint16_t* samples, int length, std::uint64_t& total, std::uint64_t& weighted)
{
    // Integers: the same in any order. Within a block of 256 the sums and the products by the
    // index in the block fit 32 bits, which run twice as many at a time as 64.
    constexpr int kBlock = 256;
    std::uint64_t sum = 0;
    std::uint64_t weighedSum = 0;
    for (int start = 0; start < length; start += kBlock) {
        const int n = std::min(kBlock, length - start);
        std::uint32_t blockSum = 0;
        std::uint32_t blockWeighed = 0;
        for (int k = 0; k < n; ++k) {
            blockSum += samples[start + k];
            blockWeighed += static_cast<std::uint32_t>(samples[start + k]) * static_cast<std::uint32_t>(k);
        }
        sum += blockSum;
        weighedSum += blockWeighed + static_cast<std::uint64_t>(start) * blockSum;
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

namespace {

// A float is above x exactly when it is above the greatest float at or below x.
float GreatestFloatAtOrBelow(double x) { return -LeastFloatAtOrAbove(-x); }

// Eight values from i, their magnitudes, and the eight levels beside them.
[[gnu::always_inline]] inline void LoadWithLevels(const float* values, const float* levels, int i, Floats& v,
                                                  Floats& magnitude, Floats& level)
{
    Load(values + i, v);
    Load(levels + i, level);
    magnitude = reinterpret_cast<Floats>(reinterpret_cast<Lanes>(v) & 0x7fffffff);
}

// Sums of floats and of their squares in double, eight at a time, in an order of their own.
class SumsInDouble {
public:
    // A lane outside the mask adds +0.
    void Add(const Floats& v, const Lanes& mask)
    {
        const Floats kept = reinterpret_cast<Floats>(reinterpret_cast<Lanes>(v) & mask);
        const Quad low = __builtin_convertvector(__builtin_shufflevector(kept, kept, 0, 1, 2, 3), Quad);
        const Quad high = __builtin_convertvector(__builtin_shufflevector(kept, kept, 4, 5, 6, 7), Quad);
        m_Sums[0] += low;
        m_Sums[1] += high;
        m_Squares[0] += low * low;
        m_Squares[1] += high * high;
    }
    void Total(double& sum, double& squares) const
    {
        sum = 0.0;
        squares = 0.0;
        for (int lane = 0; lane < 4; ++lane) {
            sum += m_Sums[0][lane] + m_Sums[1][lane];
            squares += m_Squares[0][lane] + m_Squares[1][lane];
        }
    }

private:
    using Quad = double __attribute__((vector_size(32)));

    Quad m_Sums[2] = {};
    Quad m_Squares[2] = {};
};

} // namespace

// Compared as floats, eight at a time, to the same effect as in double.
DUVE_WIDER_VECTOR_CLONES
void CountWithinLimits(const float* values, const float* levels, int from, int to, double floor,
                       const std::array<double, 4>& limits, std::array<int, 4>& counts, double& lastSum,
                       double& lastSquares)
{
    const float above = GreatestFloatAtOrBelow(floor);
    std::array<float, 4> below{};
    for (std::size_t k = 0; k < below.size(); ++k)
        below[k] = LeastFloatAtOrAbove(limits[k]);
    Floats gateBound;
    Broadcast(above, gateBound);
    Floats bounds[4];
    for (std::size_t k = 0; k < below.size(); ++k)
        Broadcast(below[k], bounds[k]);
    Lanes within[4] = {};
    SumsInDouble last;
    int i = from;
    for (; i + kLanes <= to; i += kLanes) {
        Floats v;
        Floats magnitude;
        Floats level;
        LoadWithLevels(values, levels, i, v, magnitude, level);
        const Lanes gate = level > gateBound;
        Lanes in[4];
        for (int k = 0; k < 4; ++k)
            in[k] = (magnitude < bounds[k]) & gate;
        // A lane counts by subtracting its mask, -1 for each value within.
        for (int k = 0; k < 4; ++k)
            within[k] -= in[k];
        last.Add(v, in[3]);
    }
    for (std::size_t k = 0; k < counts.size(); ++k) {
        counts[k] = 0;
        for (int lane = 0; lane < kLanes; ++lane)
            counts[k] += within[k][lane];
    }
    last.Total(lastSum, lastSquares);
    for (; i < to; ++i) {
        if (!(levels[i] > above))
            continue;
        for (std::size_t k = 0; k < counts.size(); ++k)
            counts[k] += static_cast<int>(std::fabs(values[i]) < below[k]);
        if (std::fabs(values[i]) < below[3]) {
            const double v = values[i];
            lastSum += v;
            lastSquares += v * v;
        }
    }
}

DUVE_WIDER_VECTOR_CLONES
void SumWithinLimit(const float* values, const float* levels, int from, int to, double floor, double limit,
                    double& sum, double& squares)
{
    const float above = GreatestFloatAtOrBelow(floor);
    const float below = LeastFloatAtOrAbove(limit);
    Floats gateBound;
    Floats bound;
    Broadcast(above, gateBound);
    Broadcast(below, bound);
    SumsInDouble sums;
    int i = from;
    for (; i + kLanes <= to; i += kLanes) {
        Floats v;
        Floats magnitude;
        Floats level;
        LoadWithLevels(values, levels, i, v, magnitude, level);
        sums.Add(v, (level > gateBound) & (magnitude < bound));
    }
    sums.Total(sum, squares);
    for (; i < to; ++i)
        if (levels[i] > above && std::fabs(values[i]) < below) {
            const double v = values[i];
            sum += v;
            squares += v * v;
        }
}

DUVE_WIDER_VECTOR_CLONES
int FirstValueAbove(const float* values, int length, float threshold)
{
    return FirstIndex(values, length, [threshold](float value) { return value > threshold; });
}

namespace {

// The magnitude of a lagged difference plus an offset above the threshold, where the level is
// below its bound, all in float.
struct LaggedMagnitudeAboveWhereLevelBelow {
    const float* levels;
    int lag;
    float offset;
    float below;
    Floats offsets; // offset in every lane
    Floats bound;   // below in every lane

    LaggedMagnitudeAboveWhereLevelBelow(const float* levelsAt, int lagBy, float offsetBy, float levelBound)
        : levels(levelsAt)
        , lag(lagBy)
        , offset(offsetBy)
        , below(levelBound)
    {
        Broadcast(offset, offsets);
        Broadcast(below, bound);
    }

    bool At(int i, float th) const
    {
        return th < std::fabs(levels[i + lag] - levels[i] + offset) && levels[i] < below;
    }
    void Lanes8(int i, const Floats& th, Lanes& hits) const
    {
        Floats ahead;
        Floats here;
        Load(levels + i + lag, ahead);
        Load(levels + i, here);
        const Floats d = ahead - here + offsets;
        const Floats magnitude = reinterpret_cast<Floats>(reinterpret_cast<Lanes>(d) & 0x7fffffff);
        hits |= (th < magnitude) & (here < bound);
    }
};

} // namespace

DUVE_WIDER_VECTOR_CLONES
int FirstLaggedMagnitudeAboveBlockThreshold(const float* levels, int lag, float offset, float below,
                                            const float* thresholds, int from, int to)
{
    return FirstInBlocks(thresholds, from, to, LaggedMagnitudeAboveWhereLevelBelow{levels, lag, offset, below});
}

// A sample and its quotient by 1024 are both exact as floats: the same value as the quotient of
// doubles, at twice the width.
DUVE_WIDER_VECTOR_CLONES
void LevelsDb(const std::uint16_t* samples, int length, float* levels)
{
    for (int i = 0; i < length; ++i)
        levels[i] = static_cast<float>(samples[i]) * (1.0f / 1024.0f);
}

} // namespace DuveSignalProcessing
