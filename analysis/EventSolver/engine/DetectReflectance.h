#pragma once
// Finds the reflective events of one acquisition of a trace and adds them to the candidate
// table: rises of the smoothed level over a short lag beyond a threshold built from the noise,
// the backscatter deviation and the distance to the noise floor.

#include "analysis/EventSolver/engine/EventCandidateTable.h"

#include <vector>

namespace DuveSignalProcessing {

class CTraceLayerForAnalysis;

class CDetectReflectance {
public:
    explicit CDetectReflectance(int sampleCount);
    virtual ~CDetectReflectance() = default;

    void Run(const CTraceLayerForAnalysis& layer, int scale, CEventCandidateTable& table);

private:
    void Prepare(const CTraceLayerForAnalysis& layer, int scale);
    void ComputeDerivative();
    void ComputeDerivativeNoise();
    void ComputeThresholds();
    void AddLaunchRecord(CEventCandidateTable& table);
    void ScanReflections(CEventCandidateTable& table);
    void ScanBeyondUsableEnd(CEventCandidateTable& table);

    void MeasureExtent(int i, CEventCandidate& record) const;
    int RefineStart(int m) const;
    int FindEnd(int g, const CEventCandidate& record) const;
    void Classify(CEventCandidate& record) const;
    bool IsSpliceLike(CEventCandidate& record) const;
    bool Validate(const CEventCandidate& record) const;
    double EdgeContrast(const CEventCandidate& record) const;
    int EndWindow(int a, int b) const;

    // Window-index accessors, clamped to the arrays.
    float S(int i) const;
    float D(int i) const;
    float Th(int i) const;
    float L(int x) const;
    float E(int x) const;
    float EL(int x) const;
    float HighestLevel(int from, int to, int* at = nullptr) const;
    float LowestLevel(int from, int to, int* at = nullptr) const;
    double MeanLevel(int from, int count) const;

    const CTraceLayerForAnalysis* m_Layer = nullptr;
    int m_Pulse = 0;
    int m_EffectivePulse = 0;
    int m_Lag = 0;
    int m_HalfLag = 0;
    int m_LagWindow = 0;
    int m_RiseLength = 1;
    double m_NoiseLevel = 0.0;
    double m_Deviation = 0.0;
    double m_Attenuation = 0.0;
    double m_SamplingPeriod = 0.0;
    int m_UsableEnd = 0;
    int m_WindowStart = 0;
    int m_WindowEnd = 0;
    int m_Length = 0;
    int m_ScanEnd = 0;
    int m_SampleCount = 0;
    double m_LinearNoise = 0.0;
    std::vector<float> m_Smoothed;
    std::vector<float> m_Derivative;
    std::vector<float> m_Thresholds;
    double m_DerivativeNoise = 0.0;
};

} // namespace DuveSignalProcessing
