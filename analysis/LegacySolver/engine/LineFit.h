#pragma once
// The least-squares line of the engine: fitted on at most 128 decimated block values. Over a view
// with running sums a block's sum is read at once, so that a fit costs the same whatever its length.

#include "analysis/LegacySolver/engine/SampleView.h"

namespace legacy_solver {

struct Line {
    bool fitted = false;
    double slope = 0.0;     // dB per sample
    double intercept = 0.0; // dB at sample 0

    double At(double index) const { return slope * index + intercept; }
};

// The line over samples a … b (b included); not fitted, slope and intercept 0, below 2 samples.
Line FitLine(const SampleView& samples, int a, int b);

// √(Σ deviation²) / (b − a) of samples a+1 … b about their line; 0 when a = b.
double LineSpread(const SampleView& samples, int a, int b);

} // namespace legacy_solver
