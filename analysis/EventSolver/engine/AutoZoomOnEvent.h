#pragma once
// Where to zoom a view of a trace to show one event: two markers for the older zoom, or a
// distance window (m) and a level window (dB) for the newer ones.

#include "analysis/EventSolver/engine/FiberCharacteristics.h"

namespace DuveSignalProcessing {

class CTraceRecord;
class CEvent;

enum EZoomMode : int { ZoomLegacy = 0, Zoom = 1, ZoomDetailed = 2 };

struct ZoomWindow {
    int Markera = 0;
    int Markerb = 0;
    double XMin = 0.0;
    double XMax = 0.0;
    double YMin = 0.0;
    double YMax = 0.0;
};

class CAutoZoomOnEvent {
public:
    virtual ~CAutoZoomOnEvent() = default;
    void Attach(const CTraceRecord& record, const CPhysicalFiberSectionCharacteristicsList& list);
    // The window on the event; distances from the trace's first sample.
    ZoomWindow ComputeZoom(const CEvent& event, int mode) const;

private:
    ZoomWindow SectionZoom(const CEvent& event) const;
    ZoomWindow PhysicalZoom(const CEvent& event, int mode) const;
    double Sample(int index) const;
    double MetresPerSample() const;

    const CTraceRecord* m_Record = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_Characteristics = nullptr;
};

} // namespace DuveSignalProcessing
