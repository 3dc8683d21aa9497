#pragma once
// Finds the reflective events of one acquisition of a trace and adds them to the candidate
// table: rises of the smoothed level over a short lag beyond a threshold built from the noise,
// the backscatter deviation and the distance to the noise floor.

#include "analysis/EventSolver/engine/DetectBase.h"
#include "analysis/EventSolver/engine/EventCandidateTable.h"

#include <vector>

namespace DuveSignalProcessing {

class CTraceLayerForAnalysis;

class CDetectReflectance : private CDetectBase {
public:
    explicit CDetectReflectance(int sampleCount, CAnalysisWorkspace* workspace = nullptr);
    virtual ~CDetectReflectance() = default;

    void Run(const CTraceLayerForAnalysis& layer, int scale, CEventCandidateTable& table);

private:
    void Prepare(const CTraceLayerForAnalysis& layer, int scale);
    // The derivative noise's share of the threshold base; 0 where it stays below the deviation's.
    void ComputeDerivativeNoise();
    // The deviation of the derivative over [from, end) where the smoothed level is above the
    // floor, of the class its counts choose, summed in index order; 0 when none is chosen.
    double NoiseInIndexOrder(int from, int end, double floor) const;
    double DeviationShare() const;
    void ComputeThresholds();
    void AddLaunchRecord(CEventCandidateTable& table);
    void ScanReflections(CEventCandidateTable& table);
    void ScanBeyondUsableEnd(CEventCandidateTable& table);
    // The first sample index from i whose derivative rises above 3 dB; the sample count when none does.
    int NextSteepRise(int i) const;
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
    double m_NoiseShare = 0.0; // three times the derivative noise, where it matters
    std::vector<double> m_LogArguments; // of each threshold block
};

} // namespace DuveSignalProcessing
