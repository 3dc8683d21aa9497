#pragma once
// Finds the non-reflective events of one acquisition (losses and gains) where the smoothed
// level falls faster or slower than the fibre over a lag, beyond a threshold, and adds them to
// the candidate table after blanking what is already there.

#include "analysis/EventSolver/engine/EventCandidateTable.h"

#include <vector>

namespace DuveSignalProcessing {

class CTraceLayerForAnalysis;

class CDetectSplice {
public:
    explicit CDetectSplice(int sampleCount);
    virtual ~CDetectSplice() = default;

    void Run(const CTraceLayerForAnalysis& layer, int scale, CEventCandidateTable& table);

private:
    void Prepare(const CTraceLayerForAnalysis& layer, int scale);
    void ComputeDerivative();
    void ComputeThresholds();
    void MaskCandidates(const CEventCandidateTable& table);
    void ScanSplices(CEventCandidateTable& table);
    int MeasureExtent(int i, CEventCandidate& record, const CEventCandidateTable& table) const;
    void RefineStart(int i, CEventCandidate& record, const CEventCandidateTable& table) const;
    void RefineEnd(CEventCandidate& record, const CEventCandidateTable& table) const;

    float S(int i) const;
    float D(int i) const;
    float Th(int i) const;

    const CTraceLayerForAnalysis* m_Layer = nullptr;
    int m_Pulse = 0;
    int m_Lag = 0;
    int m_ShortLag = 0;
    int m_LagWindow = 0;
    int m_Margin = 0;
    int m_RiseLength = 1;
    double m_NoiseLevel = 0.0;
    double m_Deviation = 0.0;
    double m_Attenuation = 0.0;
    double m_SamplingPeriod = 0.0;
    int m_WindowStart = 0;
    int m_Length = 0;
    int m_ScanEnd = 0;
    int m_SearchEnd = 0;
    int m_SampleCount = 0;
    std::vector<float> m_Smoothed;
    std::vector<float> m_Derivative;
    std::vector<float> m_Thresholds;
};

} // namespace DuveSignalProcessing
