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
    for (int i = static_cast<int>(m_values.size()); i < count; ++i) {
        m_values.push_back(m_samples[m_start + i]);
        Add(m_upper, i);
        Add(m_lower, i);
    }
}

// The monotone chain, kept as a tree: i's parent is the vertex before it on the hull of
// start … i. Collinear samples stay vertices, so that every sample of an edge is evaluated.
void DeviationHull::Add(Chain& chain, int i) const
{
    auto& nodes = chain.nodes;
    if (i == 0) {
        nodes.push_back({});
        return;
    }
    int p = i - 1;
    while (p > 0 && LiesBelow(chain, nodes[static_cast<std::size_t>(p)].parent, p, i))
        p = nodes[static_cast<std::size_t>(p)].parent;
    // Jumps of skew-binary lengths: any ancestor is reached in O(log depth) steps.
    const Node& at = nodes[static_cast<std::size_t>(p)];
    const Node& jumped = nodes[static_cast<std::size_t>(at.jump)];
    const bool even = at.depth - jumped.depth == jumped.depth - nodes[static_cast<std::size_t>(jumped.jump)].depth;
    const Node added{p, even ? jumped.jump : p, at.depth + 1};
    nodes.push_back(added);
}

// Strictly below the segment from q to i.
bool DeviationHull::LiesBelow(const Chain& chain, int q, int p, int i) const
{
    return (Value(chain, p) - Value(chain, q)) * (i - q) < (Value(chain, i) - Value(chain, q)) * (p - q);
}

double DeviationHull::EdgeSlope(const Chain& chain, int v) const
{
    const int p = chain.nodes[static_cast<std::size_t>(v)].parent;
    return static_cast<double>(Value(chain, v) - Value(chain, p)) / (v - p);
}

// The vertex nearest from whose edge back to its parent is no flatter than the line: the hull
// after it falls away from the line. The edges steepen towards the start.
int DeviationHull::Tangent(const Chain& chain, double slope, int from) const
{
    const auto reached = [&](int v) { return v == 0 || EdgeSlope(chain, v) >= slope - kSlopeBand; };
    int v = from;
    while (!reached(v)) {
        const Node& node = chain.nodes[static_cast<std::size_t>(v)];
        v = reached(node.jump) ? node.parent : node.jump;
    }
    return v;
}

// From the tangent back over the edges as steep as the line: the excess falls on either side.
double DeviationHull::Largest(const Chain& chain, const Line& line, int from) const
{
    const double slope = chain.sign * line.slope * 1024.0;
    double largest = 0.0;
    for (int v = Tangent(chain, slope, from);; v = chain.nodes[static_cast<std::size_t>(v)].parent) {
        largest = std::max(largest, chain.sign * ExcessOver(line, m_samples, m_start + v));
        if (v == 0 || EdgeSlope(chain, v) > slope + kSlopeBand)
            return largest;
    }
}

} // namespace legacy_solver
