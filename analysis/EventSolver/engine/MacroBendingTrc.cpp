/*
 * Prepares a trace for comparison by deriving its wavelength, pulse length and span limits once,
 * at construction. The record, events and characteristics are held by pointer and must outlive the
 * object.
 */
#include "analysis/EventSolver/engine/MacroBendingTrc.h"

#include "analysis/EventSolver/engine/PhysicalEvent.h"
#include "analysis/EventSolver/engine/ReferenceAcquisition.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

namespace DuveSignalProcessing {

CMacroBendingTrc::CMacroBendingTrc(CTraceRecord& record, CEventListMng& events,
    const CPhysicalFiberSectionCharacteristicsList& list)
    : CEventManager(events, record, list), m_Record(&record), m_EventList(&events), m_List(&list)
{
    SetEventList(events);
    if (const CAcquisitionRecord* reference = GetReferenceAcquisition(record)) {
        m_Wavelength = reference->NominalWavelength;
        // Width over sampling period gives the pulse in samples; the distance between the first
        // two samples turns that into a length.
        m_PulseLength = reference->CalibratedPulseWidth * (Distance(1) - Distance(0)) / record.m_SamplingPeriod;
    }
    // The end is sought only once a start is found; otherwise both limits stay 0.
    if (const CPhysicalEvent* start = FindSpanStart()) {
        m_SpanStart = Distance(start->m_CursorA);
        if (const CPhysicalEvent* end = FindSpanEnd())
            m_SpanEnd = Distance(end->m_CursorA);
    }
}

double CMacroBendingTrc::Distance(int index) const
{
    return IndexToDistance(*m_List, m_Record->m_SamplingPeriod, 0, 0.0, index);
}

// Uses the same origin as Distance, index 0 at distance 0, so that the two conversions correspond.
int CMacroBendingTrc::Index(double distance) const
{
    return DistanceToIndex(*m_List, m_Record->m_SamplingPeriod, 0, 0.0, distance);
}

} // namespace DuveSignalProcessing
