#include "analysis/LegacySolver/engine/DeviationHull.h"

#include <algorithm>

namespace legacy_solver {

namespace {

// Edges within this of the line's slope (1/1024 dB per sample) may share the largest excess; any
// other edge changes the excess by far more than the evaluation rounds.
constexpr double kSlopeBand = 1e-6;

// samples[x] − the line's level at x, in 1/1024 dB, rounded as the scan of every sample rounds it.
double ExcessOver(const Line& line, const SampleView& samples, int x)
{
    return samples[x] - line.At(x) * 1024.0;
}

} // namespace

DeviationHull::DeviationHull(const SampleView& samples, int start) : m_samples(samples), m_start(start) { }

DeviationHull::Extent DeviationHull::About(const Line& line, int last)
{
    if (last < m_start)
        return {};
    Grow(last - m_start + 1);
    const int from = last - m_start;
    return {Largest(m_upper, line, from), Largest(m_lower, line, from)};
}

void DeviationHull::Grow(int count)
{
    for (int i = static_cast<int>(m_upper.parent.size()); i < count; ++i) {
        Add(m_upper, i);
        Add(m_lower, i);
    }
}

// The monotone chain, kept as a tree: i's parent is the vertex before it on the hull of
// start … i. Collinear samples stay vertices, so that every sample of an edge is evaluated.
void DeviationHull::Add(Chain& chain, int i) const
{
    if (i == 0) {
        chain.parent.push_back(0);
        chain.jump.push_back(0);
        chain.depth.push_back(0);
        return;
    }
    int p = i - 1;
    while (p > 0 && LiesBelow(chain, chain.parent[p], p, i))
        p = chain.parent[p];
    // Jumps of skew-binary lengths: any ancestor is reached in O(log depth) steps.
    const int j = chain.jump[p];
    const bool even = chain.depth[p] - chain.depth[j] == chain.depth[j] - chain.depth[chain.jump[j]];
    chain.parent.push_back(p);
    chain.jump.push_back(even ? chain.jump[j] : p);
    chain.depth.push_back(chain.depth[p] + 1);
}

// Strictly below the segment from q to i.
bool DeviationHull::LiesBelow(const Chain& chain, int q, int p, int i) const
{
    return (Value(chain, p) - Value(chain, q)) * (i - q) < (Value(chain, i) - Value(chain, q)) * (p - q);
}

double DeviationHull::EdgeSlope(const Chain& chain, int v) const
{
    const int p = chain.parent[v];
    return static_cast<double>(Value(chain, v) - Value(chain, p)) / (v - p);
}

// The vertex nearest from whose edge back to its parent is no flatter than the line: the hull
// after it falls away from the line. The edges steepen towards the start.
int DeviationHull::Tangent(const Chain& chain, double slope, int from) const
{
    const auto reached = [&](int v) { return v == 0 || EdgeSlope(chain, v) >= slope - kSlopeBand; };
    int v = from;
    while (!reached(v))
        v = reached(chain.jump[v]) ? chain.parent[v] : chain.jump[v];
    return v;
}

// From the tangent back over the edges as steep as the line: the excess falls on either side.
double DeviationHull::Largest(const Chain& chain, const Line& line, int from) const
{
    const double slope = chain.sign * line.slope * 1024.0;
    double largest = 0.0;
    for (int v = Tangent(chain, slope, from);; v = chain.parent[v]) {
        largest = std::max(largest, chain.sign * ExcessOver(line, m_samples, m_start + v));
        if (v == 0 || EdgeSlope(chain, v) > slope + kSlopeBand)
            return largest;
    }
}

} // namespace legacy_solver
