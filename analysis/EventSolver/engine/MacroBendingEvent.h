#pragma once
// An event whose loss at the longest wavelength exceeds its loss at the second by more than the
// threshold: the two events compared, and whether the second was built for want of a match.

#include "analysis/EventSolver/engine/PhysicalEvent.h"

#include <memory>

namespace DuveSignalProcessing {

class CMacroBendingTrc;

class CMacroBendingEvent {
public:
    CMacroBendingEvent(CMacroBendingTrc& trace1, CMacroBendingTrc& trace2, const CPhysicalEvent& event1,
        const CPhysicalEvent& event2, bool added1, bool added2);
    virtual ~CMacroBendingEvent() = default;

    double m_DeltaLoss = 0.0;
    double m_Position = 0.0;
    CMacroBendingTrc* m_Trace1;
    CMacroBendingTrc* m_Trace2;
    std::unique_ptr<CPhysicalEvent> m_Event1;
    std::unique_ptr<CPhysicalEvent> m_Event2;
    bool m_Event1Added = false;
    bool m_Event2Added = false;
};

// E's loss, or, for a fibre end without one, its four-cursor loss measured on the trace.
double EventLoss(const CPhysicalEvent& event, const CMacroBendingTrc& trace);

} // namespace DuveSignalProcessing
