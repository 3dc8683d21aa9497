#pragma once
// The engine's sample counters and window extremes. Thresholds are in 1/1024 dB.

#include "analysis/LegacySolver/engine/SampleView.h"

namespace legacy_solver {

// Positions k of start … start+n−1 where the trace rises by ⌈x⌉ to the next sample, or (x ≠ 0,
// after the first position) by ⌊2x⌉ to the one after.
int RiseCount(const SampleView& s, int start, double x, int n);
// The same for falls; the first position counts a one-step fall only.
int FallCount(const SampleView& s, int start, double x, int n);
// Falls of at least x2 count 2, of at least x1 (but not x2) count 1.
int WeightedFallCount(const SampleView& s, int start, double x1, double x2, int n);
// The n samples after start at least x above it.
int AboveCount(const SampleView& s, int start, double x, int n);
// The n samples from start at or below x.
int BelowCount(const SampleView& s, int start, double x, int n);
// Positions of start … start+n−1 not followed by a higher sample.
int StepDownCount(const SampleView& s, int start, int n);

struct Extreme {
    int value = 0;
    int offset = 0; // from the window's start
};

// The lowest of the n samples from start, first of equals; 0xFFFF for an empty window.
Extreme WindowMinimum(const SampleView& s, int start, int n);
// The highest, first of equals; 0 for an empty window.
Extreme WindowMaximum(const SampleView& s, int start, int n);

// The 64 samples from start sorted falling: the one at index 32.
int MedianOf64(const SampleView& s, int start);

} // namespace legacy_solver
