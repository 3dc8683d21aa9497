#pragma once
// What the reflective and the splice detections share: the layer's values for the current
// acquisition, the window of that acquisition, and the smoothed level, derivative and threshold
// arrays by window index (0 = m_WindowStart), allocated once for the trace's samples and reused
// for every scale.

#include "analysis/EventSolver/engine/LargeArray.h"
#include "analysis/EventSolver/engine/SampleScans.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace DuveSignalProcessing {

class CTraceLayerForAnalysis;
struct CAnalysisWorkspace;

class CDetectBase {
protected:
    static constexpr int kBlock = kThresholdBlock; // samples sharing one threshold

    // Rise: D is the rise over the lag window with the fibre's fall added back (reflections).
    // Fall: its opposite, the fall beyond the fibre's own (losses positive, gains negative).
    enum class Direction { Rise, Fall };

    // The workspace, when given, lends the arrays until the detection is destroyed.
    explicit CDetectBase(int sampleCount, CAnalysisWorkspace* workspace = nullptr);
    ~CDetectBase();
    CDetectBase(const CDetectBase&) = delete;
    CDetectBase& operator=(const CDetectBase&) = delete;

    // Whether the layer is of the trace the arrays were allocated for.
    bool Fits(const CTraceLayerForAnalysis& layer) const;
    // The layer's values for its current acquisition; the lags are the detection's own.
    void ReadLayer(const CTraceLayerForAnalysis& layer);
    // The window starts margin samples before the acquisition's used portion, never inside the
    // initial zone.
    void StartWindow(int margin);
    // S over the window and one lag window past it, then D over [0, count).
    void ComputeDerivative(int count, Direction direction);
    // Told of the indexes [from, to) whose D the smoothed level now gives, a stretch at a time,
    // while that stretch of S is in the cache.
    using Stretches = std::function<void(int from, int to)>;
    // S as ComputeDerivative computes it, D left to be read through DerivativeAt.
    void ComputeSmoothed(int count, Direction direction, const Stretches& ready);
    // D at i as ComputeDerivative computes it, from S as it stands: 0 outside [0, count).
    float DerivativeAt(int i) const;
    void DerivativeInto(int from, int count, float* out) const;
    // Below it D reads S without clamping: S(i + lag window) − S(i), plus the fibre's fall.
    int DirectEnd() const { return m_DirectEnd; }
    double Fall() const { return m_Fall; }
    // The threshold blocks over [0, count): those starting before count − kBlock. The array
    // past them reads m_LastThreshold, 0 when there is no block.
    static int ThresholdBlocks(int count) { return count > kBlock ? (count - 1) / kBlock : 0; }

    // Window-index accessors, clamped to the arrays; D is 0 outside what ComputeDerivative filled.
    // Inline: the scans call them once or more per sample.
    float S(int i) const { return m_Smoothed[ArrayIndex(i)]; }
    float D(int i) const { return i < 0 || i >= m_DerivativeLength ? 0.0f : m_Derivative[static_cast<std::size_t>(i)]; }
    float Th(int i) const
    {
        const std::size_t block = ArrayIndex(i) / kBlock;
        return block < m_Thresholds.size() ? m_Thresholds[block] : m_LastThreshold;
    }
    // The window indexes the block thresholds cover, where Th reads them directly.
    int ThresholdsEnd() const { return static_cast<int>(m_Thresholds.size()) * kBlock; }

    const CTraceLayerForAnalysis* m_Layer = nullptr;
    int m_Pulse = 0;
    int m_Lag = 0;
    int m_LagWindow = 0;
    int m_RiseLength = 1;
    double m_NoiseLevel = 0.0;
    double m_LinearNoise = 0.0;
    double m_Deviation = 0.0;
    double m_Attenuation = 0.0;
    double m_SamplingPeriod = 0.0;
    int m_WindowStart = 0;
    int m_Length = 0;
    int m_ScanEnd = 0;
    int m_SampleCount = 0;
    LargeArray<float> m_Smoothed;
    LargeArray<float> m_Derivative;
    // One threshold per block of kBlock window indexes; the indexes past the last block
    // computed read m_LastThreshold.
    std::vector<float> m_Thresholds;
    float m_LastThreshold = 0.0f;
    int m_DerivativeLength = 0; // entries of D that ComputeDerivative filled

private:
    void ExchangeArrays();
    void Derive(int count, Direction direction, const Stretches* ready);

    CAnalysisWorkspace* m_Workspace = nullptr;
    bool m_SmoothedTailCleared = false;
    double m_Sign = 1.0;
    double m_Fall = 0.0;
    int m_DirectEnd = 0; // below it D reads S without clamping

    std::size_t ArrayIndex(int i) const
    {
        return static_cast<std::size_t>(std::clamp(i, 0, std::max(m_SampleCount - 1, 0)));
    }
};

} // namespace DuveSignalProcessing
