#pragma once
// Single-pass scans over sample arrays. Extremum scans return the value and give its index
// (the first one on ties) through the out-argument; an empty array gives 0 at index 0.

#include <cstdint>

namespace DuveSignalProcessing {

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
double MeanValue(const float* levels, int length);
double MeanSamples(const std::uint16_t* samples, int length);
// Trailing moving average of width w; the first w − 1 outputs ramp up (partial sums over w).
void MovingAverage(const std::uint16_t* samples, int length, int w, float* out);
void MovingAverageDb(const std::uint16_t* samples, int length, int w, float* out);
// What MovingAverage writes at indexes first, first + step, ... (count of them), without the
// array of every index in between.
void MovingAverageSampled(const std::uint16_t* samples, int w, int first, int step, int count, float* out);

} // namespace DuveSignalProcessing
