#pragma once
// A merged event of the bidirectional analysis: the merged values, then the event as seen from
// each end (A->B indexes on the A->B span grid, B->A indexes on the mirrored B->A grid).

#include "analysis/EventSolver/engine/PhysicalEvent.h"

#include <memory>

namespace DuveSignalProcessing {

class CBidirPhysicalEvent : public CPhysicalEvent {
public:
    CBidirPhysicalEvent() { m_Reflectance = 0.0; }
    ~CBidirPhysicalEvent() override = default;

    CPhysicalEvent m_EventAB;
    CPhysicalEvent m_EventBA;
};

// A deep copy of any item of a bidirectional list, of its own class.
std::unique_ptr<CEvent> CloneBidirItem(const CEvent& item);

} // namespace DuveSignalProcessing
