#include "analysis/EventSolver/engine/DetectBase.h"

#include "analysis/EventSolver/engine/AnalysisWorkspace.h"
#include "analysis/EventSolver/engine/SampleScans.h"
#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"

#include <cmath>

namespace DuveSignalProcessing {

CDetectBase::CDetectBase(int sampleCount, CAnalysisWorkspace* workspace)
    : m_SampleCount(std::max(sampleCount, 0))
    , m_Workspace(workspace)
{
    ExchangeArrays();
    // Lent arrays hold the last detection's values: D reads only what this one computed, and S
    // past it reads 0 (see ComputeDerivative), so nothing needs clearing here.
    m_Smoothed.resize(static_cast<std::size_t>(m_SampleCount));
    m_Thresholds.reserve(static_cast<std::size_t>(m_SampleCount / kBlock + 1));
}

CDetectBase::~CDetectBase() { ExchangeArrays(); }

void CDetectBase::ExchangeArrays()
{
    Exchange(m_Workspace, &CAnalysisWorkspace::smoothed, m_Smoothed);
    Exchange(m_Workspace, &CAnalysisWorkspace::derivative, m_Derivative);
}

bool CDetectBase::Fits(const CTraceLayerForAnalysis& layer) const
{
    return m_SampleCount > 0 && layer.SampleCount() == m_SampleCount;
}

void CDetectBase::ReadLayer(const CTraceLayerForAnalysis& layer)
{
    m_Layer = &layer;
    const int g = layer.CurrentGainMode();
    m_Pulse = layer.GetPulseWidthSamples(g);
    m_RiseLength = std::max(1, layer.GetRiseSamples(g));
    m_NoiseLevel = layer.GetNoiseFloor(g);
    m_LinearNoise = std::pow(10.0, m_NoiseLevel / 5.0);
    m_Deviation = layer.m_Deviation;
    m_Attenuation = layer.m_AttenuationRate;
    m_SamplingPeriod = layer.SamplingPeriod();
}

void CDetectBase::StartWindow(int margin)
{
    const CAcquisitionRecord& a = m_Layer->CurrentAcquisition();
    m_WindowStart = std::max(a.TimeToIndex(a.UsedPortionStart) - margin, m_Layer->m_InitialZoneEnd);
    m_WindowStart = std::clamp(m_WindowStart, 0, m_SampleCount - 1);
}

void CDetectBase::ComputeDerivative(int count, Direction direction)
{
    Derive(count, direction, nullptr);
}

void CDetectBase::ComputeSmoothed(int count, Direction direction, const Stretches& ready)
{
    Derive(count, direction, &ready);
}

void CDetectBase::Derive(int count, Direction direction, const Stretches* ready)
{
    // Negating the rise gives the fall to the bit: IEEE rounding is symmetric.
    m_Sign = direction == Direction::Rise ? 1.0 : -1.0;
    m_Fall = m_SamplingPeriod * m_Attenuation * m_LagWindow;
    // Where both reads are inside the arrays the clamping accessor is not needed.
    const int direct = std::clamp(m_SampleCount - m_LagWindow, 0, std::max(count, 0));
    m_DirectEnd = direct;
    m_DerivativeLength = count;
    // Stored only where no reader takes the stretches as they come (a fresh one is 1 MB to clear).
    if (!ready)
        m_Derivative.resize(static_cast<std::size_t>(m_SampleCount));
    // The smoothed level is computed one lag window past the window, where the derivative reads
    // it; a stretch at a time, each followed by the derivative that reads no further, while the
    // stretch is still in the cache.
    constexpr int kStretch = 4096;
    const int smoothed = std::min(m_Length + m_LagWindow + 1, m_SampleCount - m_WindowStart);
    float* levels = m_Smoothed.data();
    int done = 0;
    auto differences = [&](int to) {
        if (done >= to)
            return;
        if (ready)
            (*ready)(done, to);
        else
            LaggedDifference(levels + done, to - done, m_LagWindow, m_Fall, m_Sign, m_Derivative.data() + done);
        done = to;
    };
    for (int from = 0; from < smoothed; from += kStretch) {
        const int to = std::min(smoothed, from + kStretch);
        if (m_Lag < 2)
            std::copy(m_Layer->Levels() + m_WindowStart + from, m_Layer->Levels() + m_WindowStart + to, levels + from);
        else
            MovingAverageDbOfSums(m_Layer->SampleSums() + m_WindowStart, from, to, m_Lag, levels);
        differences(std::clamp(to - m_LagWindow, done, direct));
    }
    // Past the first scale's stretch S reads 0 until a later scale computes it.
    if (!m_SmoothedTailCleared) {
        std::fill(m_Smoothed.begin() + std::clamp(smoothed, 0, m_SampleCount), m_Smoothed.end(), 0.0f);
        m_SmoothedTailCleared = true;
    }
    differences(direct);
    if (direct >= count)
        return;
    if (ready) {
        (*ready)(direct, count);
        return;
    }
    for (int i = direct; i < count; ++i)
        m_Derivative[static_cast<std::size_t>(i)] = DerivativeAt(i);
}

float CDetectBase::DerivativeAt(int i) const
{
    if (i < 0 || i >= m_DerivativeLength)
        return 0.0f;
    // The very expression LaggedDifference evaluates, or the same through the clamping accessor.
    if (i < m_DirectEnd) {
        const float* levels = m_Smoothed.data();
        return static_cast<float>(m_Sign * (levels[i + m_LagWindow] - levels[i] + m_Fall));
    }
    return static_cast<float>(m_Sign * (S(i + m_LagWindow) - S(i) + m_Fall));
}

void CDetectBase::DerivativeInto(int from, int count, float* out) const
{
    // Several at a time where both reads lie inside the arrays.
    const int first = std::max(from, 0);
    const int last = std::min(from + count, m_DirectEnd);
    if (first >= last) {
        for (int i = from; i < from + count; ++i)
            out[i - from] = DerivativeAt(i);
        return;
    }
    for (int i = from; i < first; ++i)
        out[i - from] = DerivativeAt(i);
    LaggedDifference(m_Smoothed.data() + first, last - first, m_LagWindow, m_Fall, m_Sign, out + (first - from));
    for (int i = last; i < from + count; ++i)
        out[i - from] = DerivativeAt(i);
}

} // namespace DuveSignalProcessing
