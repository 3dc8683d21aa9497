#pragma once
// Single-pass scans over sample arrays. Extremum scans return the value and give its index
// (the first one on ties) through the out-argument; an empty array gives 0 at index 0.

#include <array>
#include <cstdint>

namespace DuveSignalProcessing {

// Indexes sharing one threshold in the block-threshold scans.
inline constexpr int kThresholdBlock = 16;

// The least float at or above x (not a number for x not a number): for every float v,
// v < x exactly when v < LeastFloatAtOrAbove(x).
float LeastFloatAtOrAbove(double x);
float MaxAbsValue(const float* levels, int length, int& index);
float MaxValue(const float* levels, int length, int& index);
float MinValue(const float* levels, int length, int& index);
std::uint16_t MaxSample(const std::uint16_t* samples, int length, int& index);
std::uint16_t MinSample(const std::uint16_t* samples, int length, int& index);
int MaxCount(const int* counts, int length, int& index);
// Extremes of v(k) − slope·k, k counted from 0.
float MinDetrended(const float* levels, int length, float slope, int& index);
float MaxDetrended(const float* levels, int length, float slope, int& index);
// Index of the first raw sample strictly below the threshold; the length when none is.
int FirstSampleBelow(const std::uint16_t* samples, int length, double threshold);
// values[i] = max(min(values[i], values[i − 1]), floor) for i from `from` (at least 1) to
// length − 1, in that order: the running minimum, held at or above the floor.
void RunningMinimumAbove(float* values, int from, int length, float floor);
// The first index i of [from, to) with samples[i + lag] − samples[i] ≥ rise; to when none is.
int FirstRise(const std::uint16_t* samples, int from, int to, int lag, int rise);
// The first index i of [from, to) with thresholds[i / kThresholdBlock] < values[i]; to when none.
int FirstAboveBlockThreshold(const float* values, const float* thresholds, int from, int to);
double MeanValue(const float* levels, int length);
double MeanSamples(const std::uint16_t* samples, int length);
// Trailing moving average of width w; the first w − 1 outputs ramp up (partial sums over w).
void MovingAverage(const std::uint16_t* samples, int length, int w, float* out);
void MovingAverageDb(const std::uint16_t* samples, int length, int w, float* out);
// sums[i]: the sum of the samples before i, modulo 2^32 (length + 1 of them).
void PrefixSums(const std::uint16_t* samples, int length, std::uint32_t* sums);
// MovingAverageDb of the samples whose prefix sums these are (sums[0] at the first sample),
// to the bit, at the indexes [from, to) alone: the window sums are the same integers, modulo 2^32
// like the running sum.
void MovingAverageDbOfSums(const std::uint32_t* sums, int from, int to, int w, float* out);
// The sum of the samples, and of each weighed by its index, modulo 2^64.
void IndexWeightedSums(const std::uint16_t* samples, int length, std::uint64_t& total, std::uint64_t& weighted);
// out[i] = sign·(levels[i + lag] − levels[i] + offset), in double, for i in [0, count).
void LaggedDifference(const float* levels, int count, int lag, double offset, double sign, float* out);
// What MovingAverage writes at indexes first, first + step, ... (count of them), from the
// prefix sums of the samples (sums[0] at the first sample), without the indexes in between.
void MovingAverageSampled(const std::uint32_t* sums, int w, int first, int step, int count, float* out);
// Index of the first value above the threshold; the length when none is.
int FirstValueAbove(const float* values, int length, float threshold);
// The first index i of [from, to) with thresholds[i / kThresholdBlock] < |levels[i + lag] − levels[i]
// + offset|, all in float, where levels[i] < below; to when none is.
int FirstLaggedMagnitudeAboveBlockThreshold(const float* levels, int lag, float offset, float below,
                                            const float* thresholds, int from, int to);
// Among the values of [from, to) whose level is above the floor, how many lie within each limit
// (|value| < limits[k]), and the sums of those within the last as SumWithinLimit gives them.
void CountWithinLimits(const float* values, const float* levels, int from, int to, double floor,
                       const std::array<double, 4>& limits, std::array<int, 4>& counts, double& lastSum,
                       double& lastSquares);
// The sum of those within the limit, and of their squares, in double and in an order of their own:
// near the sums in index order, not the same to the bit.
void SumWithinLimit(const float* values, const float* levels, int from, int to, double floor, double limit,
                    double& sum, double& squares);
// levels[i] = samples[i] / 1024, the level in dB of each sample.
void LevelsDb(const std::uint16_t* samples, int length, float* levels);

} // namespace DuveSignalProcessing
