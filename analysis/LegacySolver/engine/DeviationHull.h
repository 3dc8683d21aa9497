#pragma once
// The largest excess of samples above and below a line over samples start … last, as the
// reflectance measurement asks for it: many lines from one start, over ever longer stretches.
// The upper and lower hulls of the samples from the start are kept as trees grown sample by
// sample (the hull of start … x is the path from x back to the start), so that each stretch is
// read once and a query walks O(log n) vertices.
//
// A query evaluates the excess as a scan of every sample would, at each vertex within a hair of
// the largest (edges with the line's slope, to 1e-6 per sample): a sample off the hull lies at
// least 1/32000 below it, far more than the rounding of the evaluation, so that the result is
// the scan's to the bit.

#include "analysis/LegacySolver/engine/LineFit.h"
#include "analysis/LegacySolver/engine/SampleView.h"

#include <vector>

namespace legacy_solver {

class DeviationHull {
public:
    // The samples must stay as they are while the hull is used.
    DeviationHull(const SampleView& samples, int start);

    struct Extent {
        double above = 0.0; // the largest excess, at least 0
        double below = 0.0; // the largest excess below the line, at least 0
    };
    // Over samples start … last; none when last < start.
    Extent About(const Line& line, int last);
    int Start() const { return m_start; }
    // The samples the hull holds.
    std::size_t Size() const { return m_values.size(); }

private:
    // The hull of sign × samples seen from above, by sample − start: the lower hull is that of
    // the negated samples.
    struct Node {
        int parent = 0;
        int jump = 0; // an ancestor, for a search of O(log n) steps
        int depth = 0;
    };
    struct Chain {
        int sign = 1;
        std::vector<Node> nodes;
    };

    void Grow(int count);
    void Add(Chain& chain, int i) const;
    long long Value(const Chain& chain, int i) const { return chain.sign * m_values[static_cast<std::size_t>(i)]; }
    bool LiesBelow(const Chain& chain, int q, int p, int i) const;
    double EdgeSlope(const Chain& chain, int v) const;
    int Tangent(const Chain& chain, double slope, int from) const;
    double Largest(const Chain& chain, const Line& line, int from) const;

    SampleView m_samples;
    int m_start = 0;
    std::vector<long long> m_values; // the samples from the start, each read once
    Chain m_upper{1, {}};
    Chain m_lower{-1, {}};
};

} // namespace legacy_solver
