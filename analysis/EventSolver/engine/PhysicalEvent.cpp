/*
 * Copies a physical event through a single member list in the assignment operator, which the copy
 * constructor reuses.
 */
#include "analysis/EventSolver/engine/PhysicalEvent.h"

namespace DuveSignalProcessing {

// The base is default-constructed and then filled by the assignment, so a field added to the class
// must be added there to be copied at all.
CPhysicalEvent::CPhysicalEvent(const CPhysicalEvent& other)
    : CEvent()
{
    *this = other;
}

CPhysicalEvent& CPhysicalEvent::operator=(const CPhysicalEvent& other)
{
    if (this == &other)
        return *this;
    CopyValues(other);
    m_Type = other.m_Type;
    m_Status = other.m_Status;
    m_SubCursorA = other.m_SubCursorA;
    m_SubCursorB = other.m_SubCursorB;
    m_CurveLevel = other.m_CurveLevel;
    m_LocalNoise = other.m_LocalNoise;
    m_Reflectance = other.m_Reflectance;
    m_SubCursorAPosition = other.m_SubCursorAPosition;
    m_SubCursorBPosition = other.m_SubCursorBPosition;
    m_SubEvents = other.m_SubEvents;
    return *this;
}

} // namespace DuveSignalProcessing
