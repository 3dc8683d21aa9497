#pragma once
// Finds the reflective events of one acquisition of a trace and adds them to the candidate
// table: rises of the smoothed level over a short lag beyond a threshold built from the noise,
// the backscatter deviation and the distance to the noise floor.

#include "analysis/EventSolver/engine/DetectBase.h"
#include "analysis/EventSolver/engine/EventCandidateTable.h"

namespace DuveSignalProcessing {

class CTraceLayerForAnalysis;

class CDetectReflectance : private CDetectBase {
public:
    explicit CDetectReflectance(int sampleCount, CAnalysisWorkspace* workspace = nullptr);
    virtual ~CDetectReflectance() = default;

    void Run(const CTraceLayerForAnalysis& layer, int scale, CEventCandidateTable& table);

private:
    void Prepare(const CTraceLayerForAnalysis& layer, int scale);
    void ComputeDerivativeNoise();
    void ComputeThresholds();
    void AddLaunchRecord(CEventCandidateTable& table);
    void ScanReflections(CEventCandidateTable& table);
    void ScanBeyondUsableEnd(CEventCandidateTable& table);
    // The first index from i below end whose derivative passes its threshold; end when none does.
    int NextAboveThreshold(int i, int end) const;

    void MeasureExtent(int i, CEventCandidate& record) const;
    int RefineStart(int m) const;
    int FindEnd(int g, const CEventCandidate& record) const;
    void Classify(CEventCandidate& record) const;
    bool IsSpliceLike(CEventCandidate& record) const;
    bool Validate(const CEventCandidate& record) const;
    double EdgeContrast(const CEventCandidate& record) const;
    int EndWindow(int a, int b) const;

    // Sample-index accessors of the layer.
    float L(int x) const;
    float E(int x) const;
    float EL(int x) const;
    float HighestLevel(int from, int to, int* at = nullptr) const;
    float LowestLevel(int from, int to, int* at = nullptr) const;
    double MeanLevel(int from, int count) const;

    int m_EffectivePulse = 0;
    int m_HalfLag = 0;
    int m_UsableEnd = 0;
    int m_WindowEnd = 0;
    double m_DerivativeNoise = 0.0;
};

} // namespace DuveSignalProcessing
