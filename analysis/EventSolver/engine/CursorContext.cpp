/*
 * Works out how far the trace may be read on either side of a candidate, where it runs straight,
 * which line fits it and where it is highest or lowest. BeforeStart and AfterEnd take their reach
 * from Window and cut it at the neighbouring candidates, while FlatWindow tests its stretches with
 * FitLevels. Although the methods are const, FitRaw fills a cache, so the layer's samples must not
 * change during the context's life.
 */
#include "analysis/EventSolver/engine/CursorContext.h"

#include "analysis/EventSolver/engine/EngineMath.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

// Only the addresses are kept: both objects must outlive the context.
CCursorContext::CCursorContext(const CTraceLayerForAnalysis& layer, const CDuveTraceMeasurements& measurements)
    : m_Layer(&layer)
    , m_Measurements(&measurements)
{
}

double CCursorContext::FilterTimeConstants(int gainMode) const
{
    return m_Layer->DetectorTimeConstant(gainMode) + m_Layer->HighBandFilterDelay(gainMode);
}

CLSA CCursorContext::FitLevels(int first, int last, bool residuals) const
{
    first = m_Layer->ClampIndex(first);
    last = std::max(m_Layer->ClampIndex(last), first);
    CLSA line;
    line.FitLine(first, last, m_Layer->Levels());
    if (residuals)
        line.ComputeResiduals(first, last, m_Layer->Levels());
    return line;
}

CLSA CCursorContext::FitRaw(int first, int last, bool residuals) const
{
    first = m_Layer->ClampIndex(first);
    last = std::max(m_Layer->ClampIndex(last), first);
    // The key holds the clamped bounds, so requests differing only beyond the trace share a fit,
    // and the residuals flag, so a fit made without residuals never answers a request for them.
    const auto [kept, added] = m_RawFits.try_emplace({first, last, residuals});
    CLSA& line = kept->second;
    if (!added)
        return line;
    line.FitSamples(first, last, m_Layer->Samples(), 1.0f / 1024.0f);
    if (residuals)
        line.ComputeSampleResiduals(first, last, m_Layer->Samples(), 1.0f / 1024.0f);
    return line;
}

double CCursorContext::SlopeRule(double slope, double limitPercent) const
{
    // With a fibre slope of -0.002 and a limit of 50, a fitted -0.003 is exactly 50 % off and
    // gives way to -0.002.
    const double fibre = -Tr();
    return std::fabs((fibre - slope) * 100.0 / fibre) >= limitPercent ? fibre : slope;
}

int CCursorContext::Window(const CEventCandidate& r) const
{
    const double D = m_Layer->GetEffectivePulseDuration(r.gainMode);
    // A 1 µs effective pulse gives 3.5 µs; from 6.5 µs on, the 20 µs cap holds.
    return TruncIndex(std::min(3.0 * D + 0.5e-6, 20e-6) / T());
}

int CCursorContext::BeforeStart(const CEventCandidateTable& table, int i) const
{
    const CEventCandidate& r = table[i];
    int s = std::max(0, r.cursorA - Window(r));
    if (i > 0)
        s = std::min(std::max(s, table[i - 1].cursorB), r.cursorA);
    return s;
}

int CCursorContext::AfterEnd(const CEventCandidateTable& table, int i) const
{
    const CEventCandidate& r = table[i];
    int e = std::min(r.cursorB + Window(r), SampleCount() - 1);
    if (i + 1 < table.Count())
        e = std::max(std::min(e, table[i + 1].cursorA), r.cursorB);
    return e;
}

void CCursorContext::FlatWindow(int a, int b, int& lo, int& hi) const
{
    const int W = m_Layer->FallWindow();
    const int h = std::max(W / 2, 1);
    lo = a;
    hi = b;
    // Needs b - a of at least 2(W + h): with W = 10 and h = 5, 30 samples. Shorter stretches, and
    // those where no window passes, return [a, b] whole.
    if (!(h + W <= (b - W) - (a + h)))
        return;
    for (int k = a + h; k <= b - W; k += h) {
        const CLSA line = FitLevels(k, k + W, true);
        const double lim = std::max(3.0 * line.m_RmsResidual, 0.05);
        auto near = [&](int x) { return std::fabs(Level(x) - line.At(x - k)) < lim; };
        if (near(k) && near(k + h) && near(k + W)) {
            lo = k;
            hi = k + W;
            return;
        }
    }
}

float CCursorContext::HighestLevel(int from, int to, int* at) const
{
    from = m_Layer->ClampIndex(from);
    int best = from;
    // The strict test keeps the first of equal levels; an empty range yields the clamped from.
    for (int x = from + 1; x < std::min(to, SampleCount()); ++x)
        if (Level(x) > Level(best))
            best = x;
    if (at)
        *at = best;
    return Level(best);
}

float CCursorContext::LowestLevel(int from, int to, int* at) const
{
    from = m_Layer->ClampIndex(from);
    int best = from;
    for (int x = from + 1; x < std::min(to, SampleCount()); ++x)
        if (Level(x) < Level(best))
            best = x;
    if (at)
        *at = best;
    return Level(best);
}

int CCursorContext::HighestSample(int from, int to) const
{
    from = m_Layer->ClampIndex(from);
    int best = from;
    for (int x = from + 1; x < std::min(to, SampleCount()); ++x)
        if (m_Layer->Sample(x) > m_Layer->Sample(best))
            best = x;
    return best;
}

} // namespace DuveSignalProcessing
