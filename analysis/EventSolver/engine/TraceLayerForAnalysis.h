#pragma once
// The signal-processing engine's view of a trace record: levels in dB, pulse and filter widths
// in samples for a gain mode, where the fibre signal starts and ends, and a smoothed,
// reflection-free envelope with the fibre's attenuation rate and level deviation.

#include "analysis/EventSolver/engine/LargeArray.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <cstdint>

#include <algorithm>
#include <limits>
#include <vector>

namespace DuveSignalProcessing {

struct CAnalysisWorkspace;

class CTraceLayerForAnalysis {
public:
    // The workspace, when given, lends the per-sample arrays until the layer is destroyed.
    CTraceLayerForAnalysis(const CTraceRecord& record, bool flag, CAnalysisWorkspace* workspace = nullptr);
    virtual ~CTraceLayerForAnalysis();
    CTraceLayerForAnalysis(const CTraceLayerForAnalysis&) = delete;
    CTraceLayerForAnalysis& operator=(const CTraceLayerForAnalysis&) = delete;

    // Rates in dB per second of sample time. False for a short trace or one without signal.
    bool Prepare(double minimumRate, double maximumRate, double typicalRate);

    const CTraceRecord& Record() const { return *m_Trace; }
    int SampleCount() const { return static_cast<int>(m_Levels.size()); }
    double SamplingPeriod() const { return m_Trace->m_SamplingPeriod; }
    int ClampIndex(int index) const { return std::clamp(index, 0, std::max(SampleCount() - 1, 0)); }
    float Level(int index) const { return m_Levels[static_cast<std::size_t>(ClampIndex(index))]; }
    float Envelope(int index) const { return m_Envelope[static_cast<std::size_t>(ClampIndex(index))]; }
    // 10^(Envelope/5), as float. Read a hundred thousand times a run: inline while known.
    float LinearEnvelope(int index) const
    {
        const auto i = static_cast<std::size_t>(ClampIndex(index));
        if ((m_LinearKnown[i / kKnownBits] >> (i % kKnownBits) & 1) == 0)
            ConvertEnvelope(i);
        return m_LinearEnvelope[i];
    }
    bool HasEnvelope() const { return m_EnvelopeBuilt; }
    std::uint16_t Sample(int index) const { return m_Trace->Sample(ClampIndex(index)); }
    const float* Levels() const { return m_Levels.data(); }
    const std::uint16_t* Samples() const { return m_Trace->m_Samples.data(); }
    // The prefix sums of the samples (SampleCount() + 1 of them), for moving averages.
    const std::uint32_t* SampleSums() const { return m_SampleSums.data(); }
    // MeanValue of the levels over [from, from + count), to the bit.
    double MeanLevel(int from, int count) const;

    void SelectAcquisition(int k);
    bool SelectGainMode(int gainMode);
    const CAcquisitionRecord& CurrentAcquisition() const { return Acquisition(m_GainMode); }
    int CurrentGainMode() const { return m_GainMode; }
    int GetGainModeAt(int index) const;

    double DetectorTimeConstant(int g) const;
    double DetectorDelay(int g) const;
    double HighBandFilterDelay(int g) const;
    double LowBandFilterDelay(int g) const;
    double GetRiseTime(int g) const;
    int GetRiseSamples(int g) const;
    double GetEffectivePulseDuration(int g) const;
    int GetPulseDurationSamples(int g) const;
    int GetPulseDurationSamplesAt(int index) const { return GetPulseDurationSamples(GetGainModeAt(index)); }
    int GetPulseWidthSamples(int g) const;
    int GetPulseWidthSamplesAt(int index) const { return GetPulseWidthSamples(GetGainModeAt(index)); }
    double PulseWidthAt(int index) const;
    int PassCount() const;
    int SpliceLagForScale(int k) const;
    int LagForScale(int k) const;
    int MaximumWindow() const;
    int WindowRatio() const;
    int ScaleCount() const;
    int FallWindow() const;
    int SubCursorWindow() const;
    int WideSubCursorWindow() const;
    double GetNoiseLevel() const;
    double GetNoiseFloor(int g) const;
    double GetLocalNoiseAt(int index) const;
    double GetEndThreshold() const;
    double GetSaturationLevelAt(int index) const;
    // Samples of a time: max(1, trunc(t/T + 0.5)).
    int SamplesOf(double time) const;

    double m_Deviation = 0.0;
    double m_AttenuationRate = 0.0;
    int m_EndIndex = 0;
    double m_MinimumRate = 0.0;
    double m_MaximumRate = 0.0;
    double m_TypicalRate = 0.0;
    double m_DetectionFactor = 6.0;
    LargeArray<float> m_Levels;
    LargeArray<float> m_Envelope;
    // The detections read the linear envelope at a few indexes only (a threshold per block of
    // samples, each candidate): each is computed on its first read, its bit in m_LinearKnown set.
    mutable SparseArray<float> m_LinearEnvelope;
    int m_EnvelopeWidth = 0;
    bool m_Flag = false;
    int m_StartIndex = 0;
    int m_InitialZoneEnd = 0;
    bool m_InitialZoneScanned = false;

private:
    // The acquisition of a gain mode, else the current one, else a record of defaults.
    const CAcquisitionRecord& Acquisition(int gainMode) const;
    void FindSignalStart();
    void FindInitialZone();
    // Samples [from, to).
    struct Stretch {
        int from = 0;
        int to = 0;
    };

    void BuildEnvelope();
    void AverageFlattened(const std::vector<Stretch>& stretches, int w);
    void ConvertEnvelope(std::size_t i) const;
    std::vector<Stretch> FlattenReflections();
    int FirstSampleBelowNoise(int from, double threshold) const;
    void FindSignalEnd();
    void ExchangeArrays();

    const CTraceRecord* m_Trace = nullptr;
    CAnalysisWorkspace* m_Workspace = nullptr;
    LargeArray<std::uint16_t> m_Flattened;      // the samples with their reflections flattened
    SparseArray<std::uint32_t> m_FlattenedSums; // their prefix sums around each flattened stretch
    bool m_EnvelopeBuilt = false;
    LargeArray<std::uint32_t> m_SampleSums;
    int m_AboveNoiseEnd = 0; // [m_StartIndex, m_AboveNoiseEnd) holds no sample below the noise + 6 dB
    static constexpr std::size_t kKnownBits = 64;
    mutable std::vector<std::uint64_t> m_LinearKnown;
    mutable float m_LastEnvelope = std::numeric_limits<float>::quiet_NaN(); // the last one converted
    mutable float m_LastLinear = 0.0f;
    const CAcquisitionRecord* m_Current = nullptr;
    int m_GainMode = 1;
    CAcquisitionRecord m_Defaults;
};

} // namespace DuveSignalProcessing
