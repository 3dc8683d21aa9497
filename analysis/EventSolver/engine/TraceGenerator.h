#pragma once
// Builds one single-pulse trace from the low-, normal- and high-gain acquisitions of one
// measurement: each acquisition's summed samples into normalised linear samples, where each gain
// takes over from the next, the gains' levels matched, and the 1/1024 dB samples assembled.
// Lives for one call; the record is written back by the caller only when the call succeeded.

#include "analysis/EventSolver/engine/AcquisitionOverlap.h"
#include "analysis/EventSolver/engine/AcquisitionRecord.h"
#include "analysis/EventSolver/engine/PhaseOffsetCorrection.h"

#include <array>
#include <vector>

namespace DuveSignalProcessing {

class CTraceRecord;

inline constexpr int kMissingAcquisition = static_cast<int>(0xC0047008);
inline constexpr int kInvalidNoiseWindow = static_cast<int>(0x80070057); // E_INVALIDARG

struct RmsNoiseResult {
    double normalizedRmsNoise = 1.0;
    double rawRmsNoise = 1.0;
    double normalizedZeroCorrected = 1.0;
    double rawZeroCorrected = 1.0;
    double rawZeroCorrectionOneAverage = 1.0;
};

class CTraceGenerator {
public:
    enum class LastStep { Normalize, ForceHighStitch, ForcedGain };

    explicit CTraceGenerator(CTraceRecord& record);

    // The generation sequence with its last step; 0 or kMissingAcquisition.
    int Generate(bool skipFilter, LastStep step, int forcedGain = 1);
    // After Generate: stitch positions and gain levels taken over from a reference trace.
    void NormalizeToReference(CTraceRecord& reference);
    void ScaleAcquisitions(double dB);
    void AddNormalizationExponent(double dB);
    void SetFiberAttenuation(double typical, double maximum, double minimum);

    // Start and end: times from the output connector (s).
    int ComputeRmsNoise(int gainMode, double start, double end, RmsNoiseResult& result);
    int Compute98PercentNoise(int gainMode, double start, double end, double& normalized, double& raw);

private:
    struct Gain {
        CAcquisitionRecord* acquisition = nullptr;
        std::vector<float> work;
        std::vector<float> offsets;
        bool HasWork() const { return acquisition && !acquisition->m_SummedSamples.empty() && !work.empty(); }
    };

    static int Slot(int gainMode) { return gainMode == 0 ? 0 : gainMode == 2 ? 2 : 1; }
    CAcquisitionRecord* FirstOfGain(int gainMode) const;
    int PrepareAcquisition(const CAcquisitionRecord& model, bool skipFilter);
    bool IsOscillating();
    void CorrectPhaseOffsets();
    void PrepareSamples(CAcquisitionRecord& a, Gain& gain, bool skipFilter, bool noiseMode);
    void ApplyFilterTransition(CAcquisitionRecord& a, Gain& gain, const std::vector<float>& repaired);
    void PrepareStitching(int gainMode);
    bool HighGainFromStart(const CAcquisitionRecord& normal, const CAcquisitionRecord& high) const;
    void ComputeTailingCorrection();
    void NormalizeGainLevels();
    void ForceHighStitch();
    void Assemble();
    void JoinAtJunction(CAcquisitionRecord& normal, CAcquisitionRecord& high);
    void BlendJunction(int offset);
    void RepairSaturation(int earlier, int later, int offset, int correction);
    double GridStart(const CAcquisitionRecord& a) const;
    double GridEnd(const CAcquisitionRecord& a) const;
    int PrepareNoise(int gainMode, double start, double end, int& first, int& count);

    CTraceRecord& m_Record;
    std::array<Gain, 3> m_Gains;
    double m_StartTime = 0.0;
    double m_TypicalAttenuation = 3.5e4; // dB per second of round trip
    double m_MaximumAttenuation = 7e4;
    double m_MinimumAttenuation = 1e4;
    int m_LowCorrection = 0;  // 1/1024 dB
    int m_HighCorrection = 0;
    bool m_Oscillation = false;
    OffsetZone m_OffsetZone;
    Junction m_Junction;
    double m_TailNoiseLevel = 100.0; // dB of the noise behind the last tail estimate
    std::array<int, 3> m_SegmentStart{};
    std::array<int, 3> m_SegmentLength{};
};

// Index of a connector time in an acquisition (the acquisitions' own rounding).
int ConnectorTimeToIndex(const CAcquisitionRecord& a, double t);

} // namespace DuveSignalProcessing
