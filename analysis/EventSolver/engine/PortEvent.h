#pragma once
// A trace event (or one of its sub-events) matched to a box event of a port.

#include "analysis/EventSolver/engine/PhysicalEvent.h"
#include "analysis/EventSolver/engine/ReceiveFibersBox.h"

#include <limits>

namespace DuveSignalProcessing {

class CPortEvent : public CPhysicalEvent {
public:
    explicit CPortEvent(const CPhysicalEvent& matched) : CPhysicalEvent(matched) { }
    ~CPortEvent() override = default;

    int m_IndexSubEvent = 0;
    double m_OriginalPosition = 0.0;
    double m_CorrectedPosition = 0.0;
    ReceiveFibersBox::CBoxEvent m_BoxEvent;
    int m_PortIdentifier = 0;
    double m_ReflectanceDifference = std::numeric_limits<double>::max();
};

} // namespace DuveSignalProcessing
