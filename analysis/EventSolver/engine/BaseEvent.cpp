/*
 * Copies legacy events, classes them as lossy or reflective by type code, and guards index access
 * to the sub-events they own. Clone starts from a new object and leaves the work to Assign, which
 * clones the sub-events in turn, so a copy shares no sub-event with its source.
 */
#include "analysis/EventSolver/engine/BaseEvent.h"

#include <algorithm>

namespace DuveLegacyAnalysis {

void CBaseEvent::Assign(const CBaseEvent& event)
{
    m_Type = event.m_Type;
    m_Status = event.m_Status;
    m_LeftCursor = event.m_LeftCursor;
    m_Start = event.m_Start;
    m_End = event.m_End;
    m_RightCursor = event.m_RightCursor;
    m_Loss = event.m_Loss;
    m_Attenuation = event.m_Attenuation;
    m_Reflectance = event.m_Reflectance;
    m_Level = event.m_Level;
    m_Noise = event.m_Noise;
    m_Comment.reset();
    for (const auto& sub : event.m_SubEvents)
        m_SubEvents.push_back(sub->Clone());
}

// PossibleEcho counts as having a loss and Echo does not, while IsReflective accepts both, so the
// two type lists cannot be folded into one.
bool CBaseEvent::HasLoss() const
{
    switch (m_Type) {
    case NegativeLossSplice:
    case PositiveLossSplice:
    case Reflection:
    case MultiReflection:
    case Launch:
    case PossibleEcho:
        return true;
    default:
        return false;
    }
}

bool CBaseEvent::IsReflective() const
{
    switch (m_Type) {
    case Reflection:
    case MultiReflection:
    case Echo:
    case Launch:
    case PossibleEcho:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<CBaseEvent> CBaseEvent::Clone() const
{
    auto copy = std::make_unique<CBaseEvent>();
    copy->Assign(*this);
    return copy;
}

// An index outside the list is ignored. A valid one destroys the sub-event, so pointers to it from
// GetSubEvent dangle, and later sub-events move down by one.
void CBaseEvent::RemoveSubEvent(int index)
{
    if (index < 0 || index >= GetSubEventCount())
        return;
    m_SubEvents.erase(m_SubEvents.begin() + index);
}

CReflectiveBaseEvent* CBaseEvent::GetSubEvent(int index) const
{
    if (index < 0 || index >= GetSubEventCount())
        return nullptr;
    return m_SubEvents[static_cast<std::size_t>(index)].get();
}

void CBaseEvent::SortSubEvents()
{
    // Stable, so sub-events with equal starts keep their relative order.
    std::stable_sort(m_SubEvents.begin(), m_SubEvents.end(),
                     [](const auto& a, const auto& b) { return a->GetStart() < b->GetStart(); });
}

std::unique_ptr<CReflectiveBaseEvent> CBaseEvent::NewSubEvent() const
{
    return std::make_unique<CReflectiveBaseEvent>();
}

} // namespace DuveLegacyAnalysis
