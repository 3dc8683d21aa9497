#pragma once
// Finds the non-reflective events of one acquisition (losses and gains) where the smoothed
// level falls faster or slower than the fibre over a lag, beyond a threshold, and adds them to
// the candidate table after blanking what is already there.

#include "analysis/EventSolver/engine/DetectBase.h"
#include "analysis/EventSolver/engine/EventCandidateTable.h"

#include <utility>
#include <vector>

namespace DuveSignalProcessing {

class CTraceLayerForAnalysis;

class CDetectSplice : private CDetectBase {
public:
    explicit CDetectSplice(int sampleCount, CAnalysisWorkspace* workspace = nullptr);
    virtual ~CDetectSplice() = default;

    void Run(const CTraceLayerForAnalysis& layer, int scale, CEventCandidateTable& table);

private:
    void Prepare(const CTraceLayerForAnalysis& layer, int scale);
    void ComputeThresholds();
    void ReadBlockEnvelopes();
    // Adds the blocks of [from, to) that may hold a candidate to m_CandidateBlocks.
    void FindCandidateBlocks(int from, int to);
    void AddCandidateBlock(int i);
    void MaskCandidates(const CEventCandidateTable& table);
    bool IsMasked(int i) const;
    // D with the table's candidates masked.
    float D(int i) const;
    void MaskedDerivative(int from, int count, float* out) const;
    // The first index from j below end where D falls back within its threshold; end when none does.
    int CandidateEnd(int j, int end) const;
    void ScanSplices(CEventCandidateTable& table);
    // The first window index from i below end where the derivative passes its threshold
    // unsaturated; end when there is none.
    int NextCandidate(int i, int end, double saturation) const;
    int MeasureExtent(int i, CEventCandidate& record, const CEventCandidateTable& table) const;
    void RefineStart(int i, CEventCandidate& record, const CEventCandidateTable& table) const;
    int FallStart(int a, int lo) const;
    void RefineEnd(CEventCandidate& record, const CEventCandidateTable& table) const;

    int m_ShortLag = 0;
    int m_Margin = 0;
    int m_SearchEnd = 0;
    float m_SaturationBound = 0.0f;
    std::vector<int> m_CandidateBlocks; // ascending
    std::vector<float> m_LooseThresholds; // below the thresholds by more than an estimate of D errs
    std::vector<std::pair<int, int>> m_Masked; // ascending, disjoint [from, to) where D reads 0
    mutable std::vector<float> m_Extent; // D over the extent being measured
    // The linear envelope of m_EnvelopesLayer at the start of each threshold block of a window
    // starting at m_EnvelopesStart.
    std::vector<float> m_BlockEnvelopes;
    const CTraceLayerForAnalysis* m_EnvelopesLayer = nullptr;
    int m_EnvelopesStart = -1;
};

} // namespace DuveSignalProcessing
