#include "analysis/EventSolver/engine/DetectBase.h"

#include "analysis/EventSolver/engine/SampleScans.h"
#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"

#include <cmath>

namespace DuveSignalProcessing {

CDetectBase::CDetectBase(int sampleCount)
    : m_SampleCount(std::max(sampleCount, 0))
    , m_Smoothed(static_cast<std::size_t>(m_SampleCount))
    , m_Derivative(static_cast<std::size_t>(m_SampleCount))
    , m_Thresholds(static_cast<std::size_t>(m_SampleCount))
{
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
    // The smoothed level is computed one lag window past the window, where the derivative reads it.
    const int smoothed = std::min(m_Length + m_LagWindow + 1, m_SampleCount - m_WindowStart);
    if (m_Lag < 2)
        std::copy_n(m_Layer->Levels() + m_WindowStart, smoothed, m_Smoothed.begin());
    else
        MovingAverageDb(m_Layer->Samples() + m_WindowStart, smoothed, m_Lag, m_Smoothed.data());
    // Negating the rise gives the fall to the bit: IEEE rounding is symmetric.
    const double sign = direction == Direction::Rise ? 1.0 : -1.0;
    const double fall = m_SamplingPeriod * m_Attenuation * m_LagWindow;
    for (int i = 0; i < count; ++i)
        m_Derivative[static_cast<std::size_t>(i)] = static_cast<float>(sign * (S(i + m_LagWindow) - S(i) + fall));
    m_DerivativeLength = count;
}

int CDetectBase::ArrayIndex(int i) const
{
    return std::clamp(i, 0, std::max(m_SampleCount - 1, 0));
}

float CDetectBase::S(int i) const
{
    return m_Smoothed[static_cast<std::size_t>(ArrayIndex(i))];
}

float CDetectBase::D(int i) const
{
    if (i < 0 || i >= m_DerivativeLength)
        return 0.0f;
    return m_Derivative[static_cast<std::size_t>(i)];
}

float CDetectBase::Th(int i) const
{
    return m_Thresholds[static_cast<std::size_t>(ArrayIndex(i))];
}

} // namespace DuveSignalProcessing
