/*
 * Builds the record of one macro bend from a pair of compared events. It owns copies of the events
 * but only points to the two traces, which must outlive it.
 */
#include "analysis/EventSolver/engine/MacroBendingEvent.h"

#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"
#include "analysis/EventSolver/engine/MacroBendingTrc.h"

#include <cmath>

namespace DuveSignalProcessing {

double EventLoss(const CPhysicalEvent& e, const CMacroBendingTrc& trace)
{
    // A NaN loss is returned as it is for an event that is not a fibre end, and then fails the
    // threshold comparisons of the search.
    if (!e.HasStatus(EndOfFiber) || !std::isnan(e.m_Loss))
        return e.m_Loss;
    CDuveTraceMeasurements measurements;
    measurements.SetTrace(&trace.Record());
    measurements.SetCharacteristics(&trace.Characteristics());
    return measurements.GetSpliceLoss(e.m_SubCursorA, e.m_CursorA, e.m_CursorB, e.m_SubCursorB);
}

namespace {

// The event members only: everything a physical event adds keeps a new event's values.
std::unique_ptr<CPhysicalEvent> EventPart(const CPhysicalEvent& source)
{
    auto copy = std::make_unique<CPhysicalEvent>();
    copy->CEvent::CopyValues(source);
    copy->m_IsPhysical = true;
    return copy;
}

} // namespace

CMacroBendingEvent::CMacroBendingEvent(CMacroBendingTrc& trace1, CMacroBendingTrc& trace2, const CPhysicalEvent& e,
    const CPhysicalEvent& f, bool added1, bool added2)
    : m_Trace1(&trace1), m_Trace2(&trace2), m_Event1(EventPart(e)), m_Event2(EventPart(f)), m_Event1Added(added1),
      m_Event2Added(added2)
{
    // The losses are taken from the originals, because the copies carry only the CEvent members.
    const double a = EventLoss(e, trace1);
    const double b = EventLoss(f, trace2);
    m_DeltaLoss = std::fabs(a - b);
    // The position follows the event with the greater loss; on a tie or a NaN it is the second
    // event's.
    m_Position = a > b ? e.m_Position : f.m_Position;
}

} // namespace DuveSignalProcessing
