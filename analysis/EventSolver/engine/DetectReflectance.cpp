#include "analysis/EventSolver/engine/DetectReflectance.h"

#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/Event.h"
#include "analysis/EventSolver/engine/LSA.h"
#include "analysis/EventSolver/engine/SampleScans.h"
#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"
#include "analysis/EventSolver/engine/WiderVectors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace DuveSignalProcessing {

namespace {

struct ClassStats {
    int n = 0;
    double sum = 0.0;
    double squares = 0.0;
    double Deviation() const
    {
        return n > 1 ? std::sqrt(std::fabs(squares - sum * sum / n) / (n - 1)) : 0.0;
    }
};

// The limits of the derivative noise's classes, dB.
constexpr std::array<double, 4> kClassLimits = {0.5, 0.2, 0.1, 0.05};

// The derivative values within 0.5, 0.2, 0.1 and 0.05 dB, the four classes side by side in one
// vector. Each lane sums its class in the order of the scan, as a class of its own would; a
// value outside it, or not counted, adds +0, which never changes a sum (it starts at +0 and is
// never -0). The classes come unpredictably: no branch on them.
class NestedClasses {
public:
    void Add(double d, bool counted = true)
    {
        // Not counted, it lies beyond every class.
        const double magnitude = counted ? std::fabs(d) : std::numeric_limits<double>::infinity();
        const Quad m = {magnitude, magnitude, magnitude, magnitude};
        const Quad v = {d, d, d, d};
        const Mask in = m < Quad{kClassLimits[0], kClassLimits[1], kClassLimits[2], kClassLimits[3]};
        // The product of a float's value by itself is exact in double: no rounding to differ.
        const Quad kept = reinterpret_cast<Quad>(reinterpret_cast<Mask>(v) & in);
        m_Sum += kept;
        m_Squares += kept * kept;
        m_Count += in;
    }
    // 0: within 0.5 dB, 1: 0.2 dB, 2: 0.1 dB, 3: 0.05 dB.
    ClassStats Class(int k) const
    {
        // A lane counts by subtracting its mask, -1 for each value in it.
        return {static_cast<int>(-m_Count[k]), m_Sum[k], m_Squares[k]};
    }

private:
    using Quad = double __attribute__((vector_size(32)));
    using Mask = std::int64_t __attribute__((vector_size(32)));

    Quad m_Sum = {};
    Quad m_Squares = {};
    Mask m_Count = {};
};

// Adds the values of [from, to) whose level is above the floor. Built for wider vectors as well:
// the lanes do the same operations in the same order at any width.
DUVE_WIDER_VECTOR_CLONES
void AddAboveFloor(NestedClasses& classes, const float* values, const float* levels, int from, int to, double floor)
{
    NestedClasses sums = classes;
    for (int i = from; i < to; ++i)
        sums.Add(values[i], levels[i] > floor);
    classes = sums;
}

// The class whose deviation is the derivative noise, by the counts of the classes alone; -1 when
// too few values lie within 0.1 dB for a noise.
int NoiseClass(const std::array<int, 4>& counts, int pulse)
{
    const int within05 = counts[0];
    const int within02 = counts[1];
    const int within01 = counts[2];
    const int within005 = counts[3];
    if (!(within01 > 100 && within01 > 3 * pulse))
        return -1;
    if (static_cast<double>(within005) / within01 > 0.8)
        return 3;
    if (static_cast<double>(within01) / within02 > 0.8)
        return 2;
    if (static_cast<double>(within02) / within05 > 0.8)
        return 1;
    return 0;
}

// Above Deviation() of a class summed in index order, given its sums in another order. A sum of
// n values in any order lies within (n - 1)·2^-53/(1 - (n - 1)·2^-53) of the sum of their
// magnitudes, below 2^-29 of it up to 2^24 values: far inside the slack of 2^-20 allowed here
// (the magnitudes sum to sqrt(n·squares) at most). Infinite beyond 2^24 values.
double DeviationBound(const ClassStats& c)
{
    if (c.n <= 1)
        return 0.0;
    if (c.n > (1 << 24))
        return std::numeric_limits<double>::infinity();
    constexpr double kSlack = 0x1p-20;
    const double n = c.n;
    const double squares = c.squares * (1.0 + kSlack);
    const double magnitudes = std::sqrt(n * squares);
    const double spread = std::fabs(c.squares - c.sum * c.sum / n) +
                          kSlack * (squares + magnitudes * (std::fabs(c.sum) + magnitudes) / n);
    return std::sqrt(spread / (n - 1.0)) * (1.0 + kSlack);
}

// The sample of [from, to) whose level better() prefers, scanning on from the clamped from: a
// strict test keeps the first of equal levels, a lenient one the last.
template <typename Better>
int LevelIndex(const CTraceLayerForAnalysis& layer, int from, int to, Better better)
{
    int best = layer.ClampIndex(from);
    for (int x = best + 1; x < std::min(to, layer.SampleCount()); ++x)
        if (better(layer.Level(x), layer.Level(best)))
            best = x;
    return best;
}

// The highest level over a window [from, to) of the layer that only moves forward, as
// HighestLevel reads it (the window holds at least its clamped first sample), kept up to date
// sample by sample instead of scanned afresh for every position.
class RunningHighest {
public:
    explicit RunningHighest(const CTraceLayerForAnalysis& layer)
        : m_Layer(layer)
    {
    }

    float Over(int from, int to)
    {
        from = m_Layer.ClampIndex(from);
        const int end = std::max(from + 1, std::min(to, m_Layer.SampleCount()));
        for (int x = std::max(m_Next, from); x < end; ++x) {
            while (m_Head < m_Queue.size() && m_Layer.Level(m_Queue.back()) <= m_Layer.Level(x))
                m_Queue.pop_back();
            m_Queue.push_back(x);
        }
        m_Next = std::max(m_Next, end);
        while (m_Queue[m_Head] < from)
            ++m_Head;
        return m_Layer.Level(m_Queue[m_Head]);
    }

private:
    const CTraceLayerForAnalysis& m_Layer;
    std::vector<int> m_Queue; // indexes of falling levels; those before m_Head have left
    std::size_t m_Head = 0;
    int m_Next = 0;
};

} // namespace

CDetectReflectance::CDetectReflectance(int sampleCount, CAnalysisWorkspace* workspace)
    : CDetectBase(sampleCount, workspace)
{
}

float CDetectReflectance::L(int x) const { return m_Layer->Level(x); }
float CDetectReflectance::E(int x) const { return m_Layer->Envelope(x); }
float CDetectReflectance::EL(int x) const { return m_Layer->LinearEnvelope(x); }

float CDetectReflectance::HighestLevel(int from, int to, int* at) const
{
    const int best = LevelIndex(*m_Layer, from, to, std::greater<float>());
    if (at)
        *at = best;
    return L(best);
}

float CDetectReflectance::LowestLevel(int from, int to, int* at) const
{
    const int best = LevelIndex(*m_Layer, from, to, std::less<float>());
    if (at)
        *at = best;
    return L(best);
}

double CDetectReflectance::MeanLevel(int from, int count) const
{
    from = m_Layer->ClampIndex(from);
    count = std::max(1, std::min(count, m_SampleCount - from));
    return m_Layer->MeanLevel(from, count);
}

void CDetectReflectance::Run(const CTraceLayerForAnalysis& layer, int scale, CEventCandidateTable& table)
{
    if (!Fits(layer))
        return;
    Prepare(layer, scale);
    ComputeDerivative(m_Length, Direction::Rise);
    ComputeDerivativeNoise();
    ComputeThresholds();
    AddLaunchRecord(table);
    ScanReflections(table);
    ScanBeyondUsableEnd(table);
}

void CDetectReflectance::Prepare(const CTraceLayerForAnalysis& layer, int scale)
{
    ReadLayer(layer);
    const CAcquisitionRecord& a = layer.CurrentAcquisition();
    m_EffectivePulse = layer.GetPulseDurationSamples(layer.CurrentGainMode());
    m_Lag = layer.LagForScale(scale);
    m_HalfLag = (m_Lag + 1) / 2;
    m_LagWindow = m_Lag + m_EffectivePulse;
    m_UsableEnd = layer.m_EndIndex;

    const int N = m_SampleCount;
    StartWindow(m_LagWindow + m_Pulse);
    const int e = a.TimeToIndex(a.UsedPortionEnd) + 10 * m_Pulse;
    int x = 0;
    if ((N - 1) - m_LagWindow < e) {
        m_WindowEnd = (N - 1) - m_LagWindow;
        m_Length = std::max(0, m_WindowEnd - m_WindowStart);
        x = m_Length - m_Pulse;
    } else {
        m_WindowEnd = e;
        m_Length = std::max(0, e - m_WindowStart);
        x = m_Length - 6 * m_Pulse;
    }
    m_ScanEnd = std::max(0, x - m_LagWindow);
}

void CDetectReflectance::ComputeDerivativeNoise()
{
    m_NoiseShare = 0.0;
    const int end = std::min(m_ScanEnd, m_UsableEnd - m_WindowStart);
    const double floor = m_NoiseLevel + 8.0;
    const int from = std::max(m_LagWindow + m_Pulse, 0);
    // The class sums in index order are a long chain of additions, needed only where the noise's
    // share of the threshold may pass the deviation's: sums in any order tell most traces apart.
    if (from < end && end <= std::min(m_DerivativeLength, m_SampleCount)) {
        std::array<int, 4> counts{};
        ClassStats unordered;
        // The innermost class is the one most traces choose: summed while counting.
        CountWithinLimits(m_Derivative.data(), m_Smoothed.data(), from, end, floor, kClassLimits, counts,
                          unordered.sum, unordered.squares);
        const int k = NoiseClass(counts, m_Pulse);
        if (k < 0)
            return;
        unordered.n = counts[static_cast<std::size_t>(k)];
        if (k != static_cast<int>(kClassLimits.size()) - 1)
            SumWithinLimit(m_Derivative.data(), m_Smoothed.data(), from, end, floor,
                           kClassLimits[static_cast<std::size_t>(k)], unordered.sum, unordered.squares);
        if (3.0 * DeviationBound(unordered) < DeviationShare())
            return;
    }
    m_NoiseShare = 3.0 * NoiseInIndexOrder(from, end, floor);
}

double CDetectReflectance::NoiseInIndexOrder(int from, int end, double floor) const
{
    NestedClasses classes;
    int i = from;
    const int direct = std::min({end, m_DerivativeLength, m_SampleCount});
    if (i < direct) {
        AddAboveFloor(classes, m_Derivative.data(), m_Smoothed.data(), i, direct, floor);
        i = direct;
    }
    for (; i < end; ++i)
        if (S(i) > floor)
            classes.Add(D(i));
    std::array<int, 4> counts{};
    for (std::size_t k = 0; k < counts.size(); ++k)
        counts[k] = classes.Class(static_cast<int>(k)).n;
    const int k = NoiseClass(counts, m_Pulse);
    return k < 0 ? 0.0 : classes.Class(k).Deviation();
}

double CDetectReflectance::DeviationShare() const
{
    const double d = std::max(std::sqrt(static_cast<double>(m_Lag) / std::max(m_Pulse, 1)), 0.5);
    return 6.0 * m_Deviation / d;
}

void CDetectReflectance::ComputeThresholds()
{
    const double r = std::sqrt(2.0 * m_Lag / m_RiseLength);
    const double base = std::max(DeviationShare(), m_NoiseShare);
    const double noise = 6.0 * m_LinearNoise / r;
    // The logarithm's arguments first, several at a time.
    const auto blocks = static_cast<std::size_t>(ThresholdBlocks(m_Length));
    m_LogArguments.resize(blocks);
    for (std::size_t k = 0; k < blocks; ++k)
        m_LogArguments[k] = EL(std::max(0, m_WindowStart + (static_cast<int>(k) + 1) * kBlock));
    for (std::size_t k = 0; k < blocks; ++k)
        m_LogArguments[k] = noise / m_LogArguments[k] + 1.0;
    // The envelope often holds its value over several blocks, which then share their value.
    double lastArgument = std::numeric_limits<double>::quiet_NaN();
    float lastValue = 0.0f;
    // Raised to the previous block's value: the threshold never decreases along the trace.
    float previous = 0.0f;
    m_Thresholds.resize(blocks);
    for (std::size_t k = 0; k < blocks; ++k) {
        if (!(m_LogArguments[k] == lastArgument)) {
            lastArgument = m_LogArguments[k];
            lastValue = static_cast<float>(5.0 * std::log10(lastArgument) + base);
        }
        previous = std::max(previous, lastValue);
        m_Thresholds[k] = previous;
    }
    m_LastThreshold = previous;
}

void CDetectReflectance::AddLaunchRecord(CEventCandidateTable& table)
{
    if (table.Count() >= 2 && (table[0].status & LaunchLevel))
        return;
    const CAcquisitionRecord& a = m_Layer->CurrentAcquisition();
    const double rangeStart = m_Layer->Record().m_RangeStart;
    if (!(a.UsedPortionStart <= rangeStart && rangeStart < a.UsedPortionEnd))
        return;
    const int z = m_Layer->m_InitialZoneEnd;
    CEventCandidate record;
    record.status = LaunchLevel;
    record.type = Reflection;
    record.cursorA = z;
    record.tolerance = m_EffectivePulse + 2 * m_Lag;
    if (!m_Layer->m_InitialZoneScanned) {
        CEventCandidate extent;
        extent.status = LaunchLevel;
        MeasureExtent(std::max(z - m_WindowStart, 0), extent);
        record.cursorB = extent.cursorB + m_WindowStart;
        int peak = z;
        HighestLevel(z, record.cursorB, &peak);
        record.peak = peak;
        record.height = L(peak) - S(record.cursorB - m_WindowStart);
    } else {
        record.cursorB = z;
    }
    table.Add(record);
}

void CDetectReflectance::ScanReflections(CEventCandidateTable& table)
{
    const double sc = m_SamplingPeriod * m_Attenuation * m_LagWindow;
    const double saturation = m_Layer->Record().m_SaturationLevel - 0.1;
    const int end = std::min(m_ScanEnd, m_UsableEnd - m_WindowStart);
    const int first = table.Count() > 0 ? table[0].cursorB - m_WindowStart : -m_WindowStart;
    int i = std::max(m_Pulse + m_LagWindow, first);
    while (i < end) {
        i = NextAboveThreshold(i, end);
        if (i >= end)
            break;
        const double o = std::min(1.0, 5.0 * m_LinearNoise / EL(std::max(0, m_WindowStart + i - m_LagWindow)));
        const double rise = S(i + m_LagWindow) - ((1.0 - o) * S(i) + o * E(m_WindowStart + i)) + sc;
        if (!(Th(i) < rise && S(i) < saturation)) {
            ++i;
            continue;
        }
        CEventCandidate record;
        MeasureExtent(i, record);
        const int next = std::max(i + 1, record.cursorB) + 1;
        Classify(record);
        if (record.type == Reflection && !IsSpliceLike(record)) {
            record.cursorA += m_WindowStart;
            record.cursorB += m_WindowStart;
            HighestLevel(record.cursorA, record.cursorB, &record.peak);
            if (Validate(record))
                table.Add(record);
        }
        i = next;
    }
}

int CDetectReflectance::NextAboveThreshold(int i, int end) const
{
    for (; i < std::min(end, 0); ++i)
        if (Th(i) < D(i))
            return i;
    const int direct = std::min({end, m_DerivativeLength, m_SampleCount, ThresholdsEnd()});
    if (i < direct) {
        i = FirstAboveBlockThreshold(m_Derivative.data(), m_Thresholds.data(), i, direct);
        if (i < direct)
            return i;
    }
    for (; i < end; ++i)
        if (Th(i) < D(i))
            return i;
    return end;
}

void CDetectReflectance::MeasureExtent(int i, CEventCandidate& record) const
{
    const int b = i < m_HalfLag ? 0 : m_HalfLag;
    const int from = std::max(i - b, 0);
    const int span = std::max(1, std::min(m_Lag + m_EffectivePulse + b, m_Length - from));
    int offset = 0;
    if (from < m_Length)
        MaxValue(m_Derivative.data() + from, span, offset);
    const int m = from + offset;
    record.cursorA = RefineStart(m);
    int k = 0;
    float e = S(record.cursorA);
    // The top lies within a pulse of the rise's end, a lag window past the steepest rise's start,
    // which may lie past the refined start: a pulse of a sample or two is over within it.
    const int reach = std::max(m_Pulse, m + m_LagWindow + m_Pulse - record.cursorA);
    for (int j = 1; j < reach; ++j)
        if (S(record.cursorA + j) > e) {
            e = S(record.cursorA + j);
            k = j;
        }
    const int g = std::max(record.cursorA + m_Pulse / 2, i - b + k);
    record.cursorB = FindEnd(g, record);
    // An end found before the top (a pulse of a sample or two, topping out past the lag window)
    // is looked for again from the top.
    if (record.cursorB < record.cursorA + k)
        record.cursorB = FindEnd(std::min(record.cursorA + k, m_Length - 1), record);
    record.type = Reflection;
    record.height = e - S(record.cursorA);
    record.tolerance = m_EffectivePulse + 2 * m_Lag;
    record.lag = m_Lag;
    record.threshold = Th(i);
    record.aboveNoise = S(record.cursorA) - m_NoiseLevel;
}

int CDetectReflectance::RefineStart(int m) const
{
    const int s = std::max(m_LagWindow, m - m_Lag / 2);
    double best = 0.0;
    int j = m;
    for (int l = m_Lag; l <= m_Lag + 2 * m_EffectivePulse; ++l)
        for (int k = 0; k < m_Lag; ++k) {
            const double v = S(s + k + l) - S(s + k) + 2.0 * l * m_SamplingPeriod * m_Attenuation;
            if (v > best) {
                best = v;
                j = s + k;
            }
        }
    // On a quantised, nearly flat fibre several samples share the lowest level: the last of
    // them is the one just before the rise.
    const int from = m_Layer->ClampIndex(m_WindowStart + j);
    const int to = std::min(from + std::max(m_EffectivePulse, 1), m_SampleCount);
    const int lowest = LevelIndex(*m_Layer, from, to, std::less_equal<float>());
    // Near the noise the lowest of those samples is a dip of the noise, anywhere on the fibre
    // before the rise (a short pulse's effective length spans tens of samples): the rise starts
    // after the last sample before its top, which the steepest rise reaches, still within the
    // noise of that dip. A dip within the pulse's length of it stays the start, as it was.
    const double band = 6.0 * m_Layer->GetLocalNoiseAt(lowest);
    int top = lowest;
    HighestLevel(lowest, from + m_Lag + 2 * m_EffectivePulse + 1, &top);
    int foot = top - 1;
    while (foot > lowest && !(L(foot) - L(lowest) < band))
        --foot;
    return (foot - lowest > m_Pulse ? foot : lowest) - m_WindowStart;
}

int CDetectReflectance::FindEnd(int g, const CEventCandidate& record) const
{
    const double T = m_SamplingPeriod;
    int W = std::max(m_LagWindow, m_Pulse / 2);
    if (W < 3)
        W = 2;
    const int m0 = RoundIndex(30e-9 / T);
    const int limit = std::min(g + m_Lag + 50 * m_Pulse, m_Length);
    const double R = std::max(m_Layer->Record().m_RmsNoise, 1.0 / 1024.0);
    const int A = record.cursorA;
    const int ws = m_WindowStart;
    auto level = [this, ws](int i) { return L(ws + i); };

    const double slopeTol = std::min(0.25 * std::fabs(S(g) - S(A)), 0.5 * Th(g)) + 2.0 * W * T * m_Attenuation;
    CLSA line;
    const int fitStart = m_Layer->ClampIndex(ws + std::max(0, A - m_Pulse));
    const int fitEnd = std::max(m_Layer->ClampIndex(ws + A), fitStart);
    line.FitLine(fitStart, fitEnd, m_Layer->Levels());
    line.ComputeResiduals(fitStart, fitEnd, m_Layer->Levels());
    const double base = line.m_MaxResidual >= slopeTol ? std::max(m_NoiseLevel + 2.0, static_cast<double>(S(A)))
                                                         : line.At(fitEnd - fitStart);
    const double t = std::min(3.0 * (m_Layer->GetLocalNoiseAt(ws + A) + m_Deviation), R);
    const double saturation = m_Layer->Record().m_SaturationLevel - 0.1;

    int i = g;
    if (record.status & LaunchLevel) {
        i = std::max(0, g - W);
        const int step = std::max(1, W / 8);
        bool ended = false;
        while (!ended && i < limit - 2 * W) {
            if (std::max(W, m0) < i && level(i) < m_NoiseLevel + 2.0)
                return i;
            const double d1 = S(i) - S(i + W);
            const double d2 = S(i + W) - S(i + 2 * W);
            const double hi = HighestLevel(ws + i, ws + i + 2 * W);
            const double lo = std::max(static_cast<double>(LowestLevel(ws + i, ws + i + 2 * W)), m_NoiseLevel);
            const double tol = std::max(0.04 * (hi - lo), slopeTol);
            if (d1 > 0.0 && d1 >= tol && d2 < tol) {
                const int W2 = std::min(std::max(RoundIndex(20e-9 / T), m_Pulse / 8), W);
                const double t2 =
                    std::max(2.0 * W2 * T * m_Attenuation + 4.0 * (m_Layer->GetLocalNoiseAt(ws + i) + m_Deviation), tol);
                for (int k = i; k < i + 2 * W - W2; ++k) {
                    const double low = LowestLevel(ws + k, ws + k + W2);
                    const double high = HighestLevel(ws + k, ws + k + W2);
                    if (std::fabs(lo - low) < t2 && high - low < t2) {
                        i = k;
                        ended = true;
                        break;
                    }
                }
                if (ended)
                    break;
            }
            if (d1 > 0.0 && d1 < tol && d2 > 0.0 && hi - lo < 2.0 * slopeTol)
                break;
            i += step;
        }
    } else {
        RunningHighest highest(*m_Layer);
        for (; i < limit - 2 * W; ++i) {
            const double d1 = S(i) - S(i + W);
            if (!(level(i) < std::min(base + 1.5, saturation) && d1 > 0.0))
                continue;
            const double d2 = S(i + W) - S(i + 2 * W);
            const double hi = highest.Over(ws + i, ws + i + 2 * W);
            const double tol = std::max(0.04 * (hi - base), slopeTol);
            if ((d2 > 0.0 && d1 < tol && d2 < tol) ||
                (S(i) < base - (i - A) * T * m_Attenuation + t && d2 < tol))
                break;
        }
    }

    const int e = std::min(i, limit);
    int Q = std::max(1, m_Pulse / 4);
    Q = std::max(std::min(Q, m_LagWindow), m0);
    const double peak = HighestLevel(ws + A, ws + A + std::min(m_Pulse, m_Length - A));
    const double t3 = 3.0 * (m_Layer->GetLocalNoiseAt(ws + e) + m_Deviation);
    const int lag = std::max(m_Lag, 1);
    auto mean = [this, ws, lag](int x) { return MeanLevel(ws + x, lag); };
    if (peak >= m_Layer->Record().m_SaturationLevel - 1.0) {
        const int Q2 = std::max(TruncIndex(250e-9 / T), m_Pulse / 2);
        const double s = 2.0 * Q2 * T * m_Attenuation;
        // A run held at the receiver's limit is flat, but it is the clipped top, not the fibre.
        int first = e;
        while (first < m_SampleCount - ws - 1 && level(first) >= saturation)
            ++first;
        for (int k = first; k < m_SampleCount - ws - Q2 - m_Lag; ++k) {
            const double dA = mean(k) - mean(k + Q2 / 2);
            const double dB = mean(k + Q2 / 2) - mean(k + Q2);
            if ((dB > 2.0 * t3 + s + 0.2 && (dA < s + t3 || dA < 0.25 * dB)) || mean(k) - mean(k + Q2) < s + t3 ||
                mean(k) < R)
                return k;
        }
        return limit;
    }
    const double s = 2.0 * Q * T * m_Attenuation;
    for (int k = e; k < limit - Q; ++k)
        if (mean(k) - mean(k + Q) < s + t3 || mean(k) < R)
            return k;
    return limit;
}

void CDetectReflectance::Classify(CEventCandidate& record) const
{
    const int A = record.cursorA;
    int p = A;
    for (int k = A + 1; k < A + std::max(record.cursorB - A, m_Pulse); ++k)
        if (S(k) > S(p))
            p = k;
    int q = p;
    for (int k = p + 1; k < record.cursorB; ++k)
        if (S(k) < S(q))
            q = k;
    if (S(p) - S(A) <= 1.5 &&
        (S(p) - S(q)) - std::fabs((q - p) * m_SamplingPeriod * m_Attenuation) <= 0.5 * Th(q))
        record.type = NegativeSplice;
}

bool CDetectReflectance::IsSpliceLike(CEventCandidate& record) const
{
    const int W = std::max(m_Pulse, TruncIndex(1e-6 / m_SamplingPeriod));
    const int x = record.cursorA + m_WindowStart;
    if (W >= x)
        return false;
    const int a = std::max(0, x - W);
    const double u = LowestLevel(a, x);
    double envelope = E(a);
    for (int k = a + 1; k < x; ++k)
        envelope = std::max(envelope, static_cast<double>(E(k)));
    const int n = std::min(record.cursorB - record.cursorA, 4 * m_Pulse);
    if (!(envelope - u > 10.0 && L(x + n) - u > 2.0))
        return false;
    float high = S(record.cursorA + m_Pulse), low = high;
    for (int k = record.cursorA + m_Pulse; k < record.cursorA + n; ++k) {
        high = std::max(high, S(k));
        low = std::min(low, S(k));
    }
    if (!(high - low < 1.0))
        return false;
    record.type = NegativeSplice;
    return true;
}

bool CDetectReflectance::Validate(const CEventCandidate& record) const
{
    const int A = record.cursorA;
    if (L(A) < m_NoiseLevel + 2.5 && L(record.peak) < std::max(static_cast<double>(E(A)), m_NoiseLevel) + 3.0)
        return false;
    const auto* covering = m_Layer->Record().FindAcquisitionForIndex(record.peak);
    if (!covering || covering->m_GainMode != 2)
        return true;
    const double f = L(record.peak) - std::max(E(A), L(record.cursorB));
    if (f > 1.5)
        return true;
    if (f < 0.0)
        return false;
    const double n = 5.0 * std::log10(3.0 * m_LinearNoise / EL(A) + 1.0) + 3.0 * m_Deviation;
    double x = EdgeContrast(record);
    if (x <= 0.5 && x > n) {
        x = std::max(x, record.threshold);
        if (f < 2.0 * x)
            return false;
    }
    return true;
}

double CDetectReflectance::EdgeContrast(const CEventCandidate& record) const
{
    const int W = std::min(m_Pulse, CeilIndex(2e-6 / m_SamplingPeriod));
    const float slope = static_cast<float>(-m_Attenuation * m_SamplingPeriod);
    auto contrast = [this, slope](int from, int to) {
        from = m_Layer->ClampIndex(from);
        const int count = std::max(1, to - from);
        if (from + count > m_SampleCount)
            return 0.0;
        int index = 0;
        return static_cast<double>(MaxDetrended(m_Layer->Levels() + from, count, slope, index) -
                                   MinDetrended(m_Layer->Levels() + from, count, slope, index));
    };
    int before = std::max(0, record.cursorA - W);
    if (before < 1)
        before = 0;
    const double first = contrast(before, record.cursorA);
    const double second = contrast(record.cursorB, std::min(record.cursorB + W, m_SampleCount - 1));
    return std::min(first, second);
}

int CDetectReflectance::EndWindow(int a, int b) const
{
    int d = std::max(b + m_Pulse / 2, b + m_EffectivePulse + 2 * m_LagWindow);
    if (d < a)
        d = m_LagWindow + a;
    return d;
}

void CDetectReflectance::ScanBeyondUsableEnd(CEventCandidateTable& table)
{
    if (m_UsableEnd > m_WindowEnd)
        return;
    const int N = m_SampleCount;
    for (int i = NextSteepRise(std::max(m_UsableEnd, 0)); i < N; i = NextSteepRise(i)) {
        const double reference = std::max(static_cast<double>(E(i)), m_NoiseLevel) + 3.0;
        if (!(MeanLevel(i, std::max(1, std::min(m_Pulse / 2, N - i))) > reference)) {
            ++i;
            continue;
        }
        CEventCandidate record;
        MeasureExtent(i - m_WindowStart, record);
        const int next = EndWindow(i - m_WindowStart, record.cursorA) + m_WindowStart;
        record.cursorA = m_Layer->ClampIndex(record.cursorA + m_WindowStart);
        record.threshold = reference;
        record.beyondEnd = 1;
        int offset = record.cursorA;
        HighestLevel(record.cursorA, record.cursorA + std::min(m_Pulse, N - record.cursorA), &offset);
        record.peak = offset;
        record.cursorB = N - 1;
        for (int x = record.peak; x < N; ++x)
            if (L(x) < m_NoiseLevel) {
                record.cursorB = x;
                break;
            }
        table.Add(record);
        i = std::max(next, record.cursorB) + 2;
    }
}

int CDetectReflectance::NextSteepRise(int i) const
{
    // D is 0, not steep, outside what ComputeDerivative filled.
    const int from = std::max(i - m_WindowStart, 0);
    const int to = std::min(m_DerivativeLength, m_SampleCount - m_WindowStart);
    if (from >= to)
        return m_SampleCount;
    const int k = from + FirstValueAbove(m_Derivative.data() + from, to - from, 3.0f);
    return k < to ? k + m_WindowStart : m_SampleCount;
}

} // namespace DuveSignalProcessing
