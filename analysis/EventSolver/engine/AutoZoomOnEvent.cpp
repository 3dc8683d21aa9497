#include "analysis/EventSolver/engine/AutoZoomOnEvent.h"

#include "platform/physics/Units.h"
#include "analysis/EventSolver/engine/PhysicalEvent.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

void CAutoZoomOnEvent::Attach(const CTraceRecord& record, const CPhysicalFiberSectionCharacteristicsList& list)
{
    m_Record = &record;
    m_Characteristics = &list;
}

double CAutoZoomOnEvent::Sample(int index) const
{
    return m_Record->Sample(std::clamp(index, 0, m_Record->SampleCount() - 1));
}

// The first acquisition's own sample spacing over the fibre's group velocity.
double CAutoZoomOnEvent::MetresPerSample() const
{
    const double n = m_Characteristics->empty() ? 0.0 : m_Characteristics->front().Ior;
    if (m_Record->AcquisitionCount() == 0 || n <= 0.0)
        return 0.0;
    const CAcquisitionRecord& a = m_Record->Acquisition(0);
    const double s = a.NumberOfAddedSamplesDecimation * a.BaseClockPeriod / a.NumberOfPhases;
    return s * physics::metresPerSecond(n, 0.0);
}

ZoomWindow CAutoZoomOnEvent::ComputeZoom(const CEvent& event, int mode) const
{
    const auto* physical = event.m_IsPhysical ? static_cast<const CPhysicalEvent*>(&event) : nullptr;
    if (mode == ZoomLegacy) {
        ZoomWindow w;
        w.Markera = physical ? physical->m_SubCursorA : event.m_CursorA;
        w.Markerb = physical ? physical->m_SubCursorB : event.m_CursorB;
        return w;
    }
    if (!m_Record || m_Record->SampleCount() == 0)
        return {};
    return physical ? PhysicalZoom(*physical, mode) : SectionZoom(event);
}

ZoomWindow CAutoZoomOnEvent::SectionZoom(const CEvent& event) const
{
    ZoomWindow w;
    const double d = MetresPerSample();
    const double scale = m_Record->m_ScaleFactor;
    w.Markera = event.m_CursorA;
    w.Markerb = event.m_CursorB;
    w.XMin = w.Markera * d;
    w.XMax = w.Markerb * d;
    double lo = 65535.0, hi = 0.0;
    for (int i = std::max(w.Markera, 0); i <= std::min(w.Markerb, m_Record->SampleCount() - 1); ++i) {
        lo = std::min(lo, Sample(i));
        hi = std::max(hi, Sample(i));
    }
    w.YMin = lo / scale;
    w.YMax = hi / scale;
    const double margin = 0.05 * (w.YMax - w.YMin);
    w.YMin -= margin;
    w.YMax += margin;
    return w;
}

ZoomWindow CAutoZoomOnEvent::PhysicalZoom(const CEvent& event, int mode) const
{
    const auto& e = static_cast<const CPhysicalEvent&>(event);
    ZoomWindow w;
    const int N = m_Record->SampleCount();
    const double d = MetresPerSample();
    const double scale = m_Record->m_ScaleFactor;
    const double n = m_Characteristics->empty() ? 1.0 : m_Characteristics->front().Ior;
    const double a = m_Characteristics->empty() ? 0.0 : m_Characteristics->front().TypicalFiberAttenuation;
    w.Markera = std::min(std::max(0, e.m_CursorA), N - 1);
    w.Markerb = std::min(e.m_CursorB, N - 1);
    const double pulse = m_Record->AcquisitionCount() ? m_Record->Acquisition(0).NominalPulseWidth : 0.0;
    const double L = pulse * physics::metresPerSecond(n, 0.0);
    const bool detailed = mode == ZoomDetailed;
    const double W0 = detailed ? 100.0 : 200.0;
    const double f = detailed ? 10.0 : 20.0;
    const double t = std::min(10.0 * std::ceil(N * d / 10.0), W0);
    const double h0 = std::max(f * L, t) / 2.0;
    const double xa = w.Markera * d, xb = w.Markerb * d;
    const double mid = (xa + xb) / 2.0, hw = std::max(xb - xa, h0);
    w.XMin = std::min(mid - hw, xa);
    if (w.XMin < d)
        w.XMin = 0.0;
    w.XMax = std::min(std::max(mid + hw, xb), (N - 1) * d);
    int k = d > 0.0 ? static_cast<int>(w.XMin / d) : 0;
    if (k == 0)
        k = static_cast<int>(std::ceil((w.Markera + w.Markerb) / 4.0));
    double lowK = 65535.0, highA = 0.0;
    for (int i = std::max(k, 0); i <= w.Markerb; ++i)
        lowK = std::min(lowK, Sample(i));
    for (int i = w.Markera; i <= w.Markerb; ++i)
        highA = std::max(highA, Sample(i));
    const double ends = std::max(Sample(w.Markera), Sample(w.Markerb));
    double delta = (ends - std::min(Sample(k), Sample(w.Markerb))) / scale;
    if (!std::isnan(e.m_Loss) && e.m_Loss > delta)
        delta = e.m_Loss;
    const double spread = (w.XMax - w.XMin) * a;
    double m = 0.0, top = highA / scale;
    if (e.m_Type == Reflection && !detailed) {
        m = std::max(0.1 * (highA - lowK) / scale, 5.0);
    } else if (e.m_Type == Reflection) {
        m = std::min(spread + delta + 0.2, 5.0);
        top = ends / scale;
    } else if (!detailed) {
        m = std::max(spread + delta, 1.0);
    } else {
        m = spread + 0.25 * delta;
    }
    w.YMax = top + m;
    w.YMin = lowK / scale - m;
    if (w.YMin <= 0.0)
        w.YMin = 0.0;
    w.YMax = std::max(w.YMax, std::ceil(m_Record->m_RmsNoise + 4.0));
    return w;
}

} // namespace DuveSignalProcessing
