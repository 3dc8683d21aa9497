/*
 * Extends the base event with the type, status bits, inner cursors, levels and sub-events of a
 * physical event, all open to the code that fills them.
 */
#pragma once

#include "analysis/EventSolver/engine/Event.h"
#include "analysis/EventSolver/engine/SubPhysicalEvent.h"

#include <vector>

namespace DuveSignalProcessing {

class CPhysicalEvent : public CEvent {
public:
    CPhysicalEvent() { m_IsPhysical = true; }
    CPhysicalEvent(const CPhysicalEvent& other);
    CPhysicalEvent& operator=(const CPhysicalEvent& other);
    ~CPhysicalEvent() override = default;

    // True when at least one of the given bits is set, not necessarily all; a mask of 0 gives
    // false.
    bool HasStatus(int bits) const { return (m_Status & bits) != 0; }

    int m_Type = Reflection;
    int m_Status = 0;
    int m_SubCursorA = 0;
    int m_SubCursorB = 0;
    double m_CurveLevel = 0.0; // dB
    double m_LocalNoise = 0.0; // dB
    double m_Reflectance = 0.0; // dB
    double m_SubCursorAPosition = 0.0;
    double m_SubCursorBPosition = 0.0;
    std::vector<CSubPhysicalEvent> m_SubEvents;
};

} // namespace DuveSignalProcessing
