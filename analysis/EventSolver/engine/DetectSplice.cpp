#include "analysis/EventSolver/engine/DetectSplice.h"

#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/Event.h"
#include "analysis/EventSolver/engine/SampleScans.h"
#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace DuveSignalProcessing {

namespace {

constexpr double kLog10E = 0.4343; // 5·log10(1 + x) ≈ 5·log10(e)·x for small x
constexpr float kLowestThreshold = 0.007f; // dB

} // namespace

CDetectSplice::CDetectSplice(int sampleCount, CAnalysisWorkspace* workspace)
    : CDetectBase(sampleCount, workspace)
{
}

void CDetectSplice::Run(const CTraceLayerForAnalysis& layer, int scale, CEventCandidateTable& table)
{
    if (!Fits(layer))
        return;
    Prepare(layer, scale);
    // The thresholds do not depend on D: the blocks that may hold a candidate are found stretch
    // by stretch as S is computed, while it is in the cache. Only there and around candidates is
    // D read: computed there, it need not be stored.
    ComputeThresholds();
    m_CandidateBlocks.clear();
    ComputeSmoothed(m_ScanEnd, Direction::Fall, [this](int from, int to) { FindCandidateBlocks(from, to); });
    MaskCandidates(table);
    ScanSplices(table);
}

void CDetectSplice::Prepare(const CTraceLayerForAnalysis& layer, int scale)
{
    ReadLayer(layer);
    const CAcquisitionRecord& a = layer.CurrentAcquisition();
    m_Lag = layer.SpliceLagForScale(scale);
    m_ShortLag = std::min(m_Lag, m_Pulse);
    m_LagWindow = m_Lag + m_ShortLag;
    m_Margin = m_Pulse + 2 * m_Lag + m_ShortLag;

    const int N = m_SampleCount;
    StartWindow(2 * m_Margin);
    const int e = m_Margin + 2 * m_Pulse;
    m_SearchEnd = layer.m_EndIndex + 2 * e;
    const int w = std::min({layer.m_EndIndex + 2 * e, N - m_LagWindow, a.TimeToIndex(a.UsedPortionEnd) + 2 * e});
    m_Length = std::max(0, w - m_WindowStart);
    m_ScanEnd = w < N - m_LagWindow ? std::max(0, m_Length - e) : m_Length;
    // Compared as floats, which run twice as many at a time, to the same effect.
    m_SaturationBound = LeastFloatAtOrAbove(layer.Record().m_SaturationLevel - 0.1);
}

void CDetectSplice::ComputeThresholds()
{
    const double a = 5.0 * kLog10E * 6.0 * m_LinearNoise / std::sqrt(static_cast<double>(m_Lag) / m_RiseLength);
    const double d = std::max(1.0, std::sqrt(static_cast<double>(m_Lag / std::max(m_Pulse, 1))));
    const double b = m_Layer->m_DetectionFactor * m_Deviation / d;
    const double s = m_LagWindow * m_SamplingPeriod * m_Attenuation * 0.05;
    ReadBlockEnvelopes();
    // Blocks are independent, unlike the reflective threshold's running maximum: several at a time.
    const auto blocks = static_cast<std::size_t>(ThresholdBlocks(m_ScanEnd));
    m_Thresholds.resize(blocks);
    for (std::size_t k = 0; k < blocks; ++k)
        m_Thresholds[k] = std::max(static_cast<float>(a / m_BlockEnvelopes[k] + s + b), kLowestThreshold);
    m_LastThreshold = blocks > 0 ? m_Thresholds.back() : 0.0f;
    const double fall = m_SamplingPeriod * m_Attenuation * m_LagWindow; // D's, see FindCandidateBlocks
    const auto margin = static_cast<float>(std::fabs(fall) * 0x1p-16);
    m_LooseThresholds.resize(blocks);
    for (std::size_t k = 0; k < blocks; ++k)
        m_LooseThresholds[k] = m_Thresholds[k] - (m_Thresholds[k] * 0x1p-16f + margin);
}

void CDetectSplice::ReadBlockEnvelopes()
{
    // The scales of a layer mostly share the window's start: the envelope at each block's start
    // is read once for them all (the layer does not change while its scales run).
    if (m_EnvelopesLayer != m_Layer || m_EnvelopesStart != m_WindowStart)
        m_BlockEnvelopes.clear();
    m_EnvelopesLayer = m_Layer;
    m_EnvelopesStart = m_WindowStart;
    const auto blocks = static_cast<std::size_t>(ThresholdBlocks(m_ScanEnd));
    for (std::size_t k = m_BlockEnvelopes.size(); k < blocks; ++k)
        m_BlockEnvelopes.push_back(m_Layer->LinearEnvelope(std::max(0, m_WindowStart + static_cast<int>(k) * kBlock)));
}

void CDetectSplice::MaskCandidates(const CEventCandidateTable& table)
{
    // D reads 0 over what the table holds already.
    m_Masked.clear();
    for (int k = 0; k < table.Count(); ++k) {
        const CEventCandidate& r = table[k];
        const int a = std::max(0, r.cursorA - m_WindowStart - m_ShortLag - m_Lag);
        int n = (r.cursorB - m_WindowStart - a) + m_ShortLag + 2 * m_Lag;
        n = std::min(n, m_ScanEnd - a);
        if (n > 0)
            m_Masked.emplace_back(a, a + n);
    }
    // Sorted and merged, for a search.
    std::sort(m_Masked.begin(), m_Masked.end());
    std::size_t kept = 0;
    for (const auto& span : m_Masked) {
        if (kept > 0 && span.first <= m_Masked[kept - 1].second)
            m_Masked[kept - 1].second = std::max(m_Masked[kept - 1].second, span.second);
        else
            m_Masked[kept++] = span;
    }
    m_Masked.resize(kept);
}

bool CDetectSplice::IsMasked(int i) const
{
    const auto after = std::upper_bound(m_Masked.begin(), m_Masked.end(), i,
                                        [](int x, const std::pair<int, int>& span) { return x < span.first; });
    return after != m_Masked.begin() && i < std::prev(after)->second;
}

float CDetectSplice::D(int i) const { return IsMasked(i) ? 0.0f : DerivativeAt(i); }

void CDetectSplice::MaskedDerivative(int from, int count, float* out) const
{
    DerivativeInto(from, count, out);
    auto span = std::upper_bound(m_Masked.begin(), m_Masked.end(), from,
                                 [](int x, const std::pair<int, int>& masked) { return x < masked.second; });
    for (; span != m_Masked.end() && span->first < from + count; ++span)
        for (int k = std::max(span->first, from); k < std::min(span->second, from + count); ++k)
            out[k - from] = 0.0f;
}

int CDetectSplice::CandidateEnd(int j, int end) const
{
    // D a chunk at a time, several values at once.
    constexpr int kChunk = 256;
    float d[kChunk];
    while (j < end) {
        const int n = std::min(kChunk, end - j);
        MaskedDerivative(j, n, d);
        for (int k = 0; k < n; ++k)
            if (std::fabs(d[k]) < Th(j + k))
                return j + k;
        j += n;
    }
    return j;
}

void CDetectSplice::ScanSplices(CEventCandidateTable& table)
{
    int end = m_ScanEnd;
    if (m_ScanEnd < m_Length)
        end -= m_ShortLag + 2 * m_Pulse + 2 * m_Lag;
    end = std::min(end, m_SearchEnd - m_WindowStart);
    const double saturation = m_Layer->Record().m_SaturationLevel - 0.1;
    int i = m_Margin;
    while (i < end) {
        i = NextCandidate(i, end, saturation);
        if (i >= end)
            break;
        const int j = CandidateEnd(i, end);
        CEventCandidate record;
        const int r = MeasureExtent(i, record, table);
        record.peak += m_WindowStart;
        record.cursorA += m_WindowStart;
        record.cursorB += m_WindowStart;
        table.Add(record);
        i = std::max(r, j) + 1;
    }
}

void CDetectSplice::FindCandidateBlocks(int from, int to)
{
    to = std::min({to, m_SampleCount, ThresholdsEnd()});
    // D in float without its double sum is within 2^-22 of D and of the fall: against thresholds
    // lowered by 2^-16 of both, the blocks found hold every candidate, and a few more at most.
    const int estimated = std::min(to, DirectEnd());
    const auto fall = static_cast<float>(Fall());
    for (int i = from; i < estimated;) {
        i = FirstLaggedMagnitudeAboveBlockThreshold(m_Smoothed.data(), m_LagWindow, fall, m_SaturationBound,
                                                    m_LooseThresholds.data(), i, estimated);
        if (i < estimated)
            AddCandidateBlock(i);
        i = (i / kBlock + 1) * kBlock;
    }
    for (int i = std::max(from, estimated); i < to; ++i)
        if (Th(i) < std::fabs(DerivativeAt(i)) && m_Smoothed[static_cast<std::size_t>(i)] < m_SaturationBound)
            AddCandidateBlock(i);
}

void CDetectSplice::AddCandidateBlock(int i)
{
    const int block = i / kBlock;
    if (m_CandidateBlocks.empty() || m_CandidateBlocks.back() != block)
        m_CandidateBlocks.push_back(block);
}

int CDetectSplice::NextCandidate(int i, int end, double saturation) const
{
    // Most of the trace is plain fibre: only the blocks that held a candidate before the
    // masking, which only takes candidates away, are looked at again.
    const int direct = std::min({end, m_DerivativeLength, m_SampleCount, ThresholdsEnd()});
    i = std::max(i, 0);
    if (i < direct) {
        auto block = std::lower_bound(m_CandidateBlocks.begin(), m_CandidateBlocks.end(), i / kBlock);
        for (; block != m_CandidateBlocks.end() && *block * kBlock < direct; ++block) {
            const int from = std::max(i, *block * kBlock);
            const int to = std::min(direct, (*block + 1) * kBlock);
            float d[kBlock];
            MaskedDerivative(from, to - from, d);
            const float th = m_Thresholds[static_cast<std::size_t>(*block)];
            for (int k = from; k < to; ++k)
                if (th < std::fabs(d[k - from]) && m_Smoothed[static_cast<std::size_t>(k)] < m_SaturationBound)
                    return k;
        }
        i = direct;
    }
    for (; i < end; ++i)
        if (std::fabs(D(i)) > Th(i) && S(i) < saturation)
            return i;
    return end;
}

int CDetectSplice::MeasureExtent(int i, CEventCandidate& record, const CEventCandidateTable& table) const
{
    const int n = std::max(1, std::min(m_ShortLag + 2 * m_Lag, m_ScanEnd - i));
    m_Extent.resize(static_cast<std::size_t>(n));
    MaskedDerivative(i, n, m_Extent.data());
    int offset = 0;
    MaxAbsValue(m_Extent.data(), n, offset);
    const int j = i + offset;
    record.type = D(j) > 0.0f ? 2 : 1;
    const int h = std::max(m_Pulse, TruncIndex(m_ShortLag / 2.0 + m_Lag));
    record.cursorA = j - h;
    record.cursorB = record.cursorA + m_Pulse;
    RefineStart(j, record, table);
    RefineEnd(record, table);
    record.peak = j;
    record.tolerance = m_ShortLag + 2 * m_Lag;
    record.lag = m_Lag;
    record.threshold = Th(i);
    record.aboveNoise = m_Layer->Envelope(m_WindowStart + record.cursorA) - m_NoiseLevel;
    return j + m_ShortLag + 2 * m_Lag;
}

void CDetectSplice::RefineStart(int i, CEventCandidate& record, const CEventCandidateTable& table) const
{
    int lo = std::max(m_LagWindow, i - 2 * m_ShortLag - m_Pulse);
    int hi = std::min(i + m_ShortLag + m_Pulse, m_ScanEnd - (m_Pulse + m_Lag));
    if (const auto* before = table.RecordBefore(record.cursorA + m_WindowStart))
        lo = std::max(lo, before->cursorB - m_WindowStart + m_Lag);
    if (const auto* after = table.RecordAfter(record.cursorA + m_WindowStart))
        hi = std::min(hi, after->cursorA - (m_Pulse + m_Lag) - m_WindowStart);
    int b = lo;
    double best = 0.0;
    const double fall = m_SamplingPeriod * m_Attenuation * (m_Pulse + m_Lag);
    for (int k = lo; k < hi; ++k) {
        const double v = std::fabs(S(k) - S(k + m_Pulse + m_Lag) - fall);
        if (v > best) {
            best = v;
            b = k;
        }
    }
    record.cursorA = std::min(std::max(lo, b), i + m_Lag);
    if (record.type == NegativeSplice)
        record.cursorA = FallStart(record.cursorA, lo);
    record.cursorB = std::min(record.cursorA + m_Pulse, m_Length);
    const int limit = std::min(record.cursorB + 2 * m_Pulse, m_ScanEnd);
    while (record.cursorB < limit && std::fabs(D(record.cursorB)) >= Th(record.cursorB))
        ++record.cursorB;
    if (record.cursorB >= limit && limit > 0)
        record.cursorB = std::max(limit - 1, record.cursorA);
}

// The lagged difference peaks where a deep fall is steepest, up to a pulse after the fall begins
// (a fibre end's level drops slowly in dB at first): the loss starts where its fall does.
int CDetectSplice::FallStart(int a, int lo) const
{
    const double fibre = 2.0 * m_SamplingPeriod * m_Attenuation;
    for (int steps = 0; a > lo && steps < m_Pulse; ++steps, --a) {
        const int x = a + m_WindowStart;
        if (!(m_Layer->Level(x - 1) - m_Layer->Level(x) > fibre + m_Layer->GetLocalNoiseAt(x)))
            break;
    }
    return a;
}

void CDetectSplice::RefineEnd(CEventCandidate& record, const CEventCandidateTable& table) const
{
    const int N = m_SampleCount;
    const int W = std::max(m_Pulse, m_Layer->FallWindow());
    int hi = N - W;
    const auto* next = table.RecordAfter(record.cursorA + m_WindowStart);
    if (next && next->IsReflective())
        hi = std::min(hi, next->cursorA - W);
    const double f = W * m_Attenuation * m_SamplingPeriod;
    int x = record.cursorB + m_WindowStart;
    const bool loss = record.type == 2;
    while (x < hi) {
        const double fall = m_Layer->Level(x) - m_Layer->Level(x + W);
        if (loss ? fall >= 1.3 * f : fall <= 0.7 * f)
            ++x;
        else
            break;
    }
    record.cursorB = std::max(x - m_WindowStart, record.cursorA);
    const int h = std::max(TruncIndex(400e-9 / m_SamplingPeriod), TruncIndex(2.5 * m_Pulse));
    const int a = record.cursorA + m_WindowStart;
    if (record.cursorB - record.cursorA > h && m_Layer->Level(a) - m_Layer->Level(a + h) < 2.0)
        record.cursorB = record.cursorA + h;
}

} // namespace DuveSignalProcessing
