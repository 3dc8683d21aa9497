#pragma once
// The editing layer over an engine event list: inserts and deletes events, sets and resets the
// spans, and re-measures the events around each change. It owns none of what it points to.

#include "analysis/EventSolver/engine/FiberCharacteristics.h"

#include <limits>
#include <memory>

namespace DuveSignalProcessing {

class CTraceRecord;
class CEventListMng;
class CPhysicalEvent;
class CTraceMeasurementsBridge;

class CEventManager {
public:
    CEventManager(CEventListMng& events, CTraceRecord& trace, const CPhysicalFiberSectionCharacteristicsList& list);
    virtual ~CEventManager();

    void SetEventList(CEventListMng& events);
    // The event's index after insertion, or -1 (the event is then discarded).
    int InsertEvent(std::unique_ptr<CPhysicalEvent> event, bool computeSubCursors, bool relativeToSpanStart);
    // 0, or kCannotDeleteEvent for an index outside the list.
    int DeleteEvent(int index);
    int SetSpans(double start, double end, bool allowAfterEndOfFiber);
    void ResetSpans();
    void RecomputeAll();

    CPhysicalEvent* FindSpanStart() const;
    CPhysicalEvent* FindSpanEnd() const;
    CPhysicalEvent* FindLaunchLevel() const;
    CPhysicalEvent* FindEndOfFiberEvent() const;
    CPhysicalEvent* EventAt(int index) const;

    double SpanTolerance() const;

    double m_SpanStartPosition = 0.0;
    double m_SpanEndPosition = 0.0;
    double m_SpanTolerance = std::numeric_limits<double>::quiet_NaN();

private:
    int PositionToIndex(double distance) const;
    double IndexToPosition(int index) const;
    void PlaceSubCursors(CPhysicalEvent& event, bool relative);
    void MeasureReflectance(CPhysicalEvent& event);
    void MeasureLoss(CPhysicalEvent& event);
    void MeasureCurveLevel(CPhysicalEvent& event);
    void RemeasureNeighbour(int index, bool withCurveLevel);
    void RebuildBetween(int before, int after);
    void RecomputePositions();
    // A physical event matching the distance within the span tolerance, or -1.
    int MatchSpanEvent(double distance) const;
    int InsertSpanEvent(double distance, bool relative, int status);

    CEventListMng* m_Events;
    CTraceRecord* m_Trace;
    const CPhysicalFiberSectionCharacteristicsList* m_FiberCharacteristics;
    std::unique_ptr<CTraceMeasurementsBridge> m_Bridge;
};

// The default spans: from the first physical event to the end of the fibre.
void MarkDefaultSpans(CEventManager& manager, CEventListMng& events);

} // namespace DuveSignalProcessing
