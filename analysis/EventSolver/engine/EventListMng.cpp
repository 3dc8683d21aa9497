/*
 * Keeps measured events and the fibre sections between them in one vector of owning pointers, told
 * apart by m_IsPhysical, the flag that the typed lookups test before they cast. Insertions and
 * removals shift later indexes, so editing code holds on to the raw pointer and asks IndexOf
 * again. Such a pointer survives changes elsewhere in the list and dies when its own event is
 * removed. Lookups that find nothing give null or -1, and At turns -1 back into null, so calls can
 * be chained.
 */
#include "analysis/EventSolver/engine/EventListMng.h"

#include <algorithm>

namespace DuveSignalProcessing {

namespace {

bool Within(double value, double low, double high) { return low <= value && value <= high; }

// Both ends count, so ranges that merely touch overlap: 100 to 120 and 120 to 130 collide at 120.
// The last two tests catch an x that lies wholly inside e.
bool Overlaps(const CEvent& e, const CEvent& x)
{
    return Within(e.m_CursorAPosition, x.m_CursorAPosition, x.m_CursorBPosition) ||
           Within(e.m_CursorBPosition, x.m_CursorAPosition, x.m_CursorBPosition) ||
           Within(x.m_CursorAPosition, e.m_CursorAPosition, e.m_CursorBPosition) ||
           Within(x.m_CursorBPosition, e.m_CursorAPosition, e.m_CursorBPosition);
}

} // namespace

std::unique_ptr<CEvent> CloneEvent(const CEvent& event)
{
    if (event.m_IsPhysical)
        return std::make_unique<CPhysicalEvent>(static_cast<const CPhysicalEvent&>(event));
    auto section = std::make_unique<CFiberSection>();
    section->CopyValues(event);
    section->m_Attenuation = static_cast<const CFiberSection&>(event).m_Attenuation;
    return section;
}

CEvent* CEventListMng::At(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_Events[static_cast<std::size_t>(index)].get();
}

CPhysicalEvent* CEventListMng::PhysicalAt(int index) const
{
    CEvent* event = At(index);
    return event && event->m_IsPhysical ? static_cast<CPhysicalEvent*>(event) : nullptr;
}

CFiberSection* CEventListMng::SectionAt(int index) const
{
    CEvent* event = At(index);
    return event && !event->m_IsPhysical ? static_cast<CFiberSection*>(event) : nullptr;
}

int CEventListMng::Add(std::unique_ptr<CEvent> event)
{
    m_Events.push_back(std::move(event));
    return Count();
}

int CEventListMng::InsertAt(int index, std::unique_ptr<CEvent> event)
{
    index = std::clamp(index, 0, Count());
    m_Events.insert(m_Events.begin() + index, std::move(event));
    return index;
}

int CEventListMng::InsertSorted(std::unique_ptr<CEvent> event)
{
    for (int i = 0; i < Count(); ++i) {
        const CEvent& x = *m_Events[static_cast<std::size_t>(i)];
        // Tested before the order check, so the physical event that would follow the new one can
        // still refuse it. Sections are exempt, because a new event normally falls inside one.
        if (x.m_IsPhysical && Overlaps(*event, x))
            return -1;
        if (x.m_CursorAPosition > event->m_CursorAPosition)
            return InsertAt(i, std::move(event));
    }
    Add(std::move(event));
    return Count() - 1;
}

int CEventListMng::Remove(const CEvent* event)
{
    const int index = IndexOf(event);
    if (index >= 0)
        RemoveAt(index);
    return index;
}

int CEventListMng::RemoveAt(int index)
{
    if (index < 0 || index >= Count())
        return -1;
    m_Events.erase(m_Events.begin() + index);
    return index;
}

int CEventListMng::IndexOf(const CEvent* event) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_Events[static_cast<std::size_t>(i)].get() == event)
            return i;
    return -1;
}

CPhysicalEvent* CEventListMng::FindFirstPhysicalEvent() const
{
    for (int i = 0; i < Count(); ++i)
        if (auto* p = PhysicalAt(i))
            return p;
    return nullptr;
}

CPhysicalEvent* CEventListMng::FindEndOfFiber() const
{
    for (int i = 0; i < Count(); ++i) {
        auto* p = PhysicalAt(i);
        if (p && (p->HasStatus(EndOfFiber) || p->m_Type == EndOfAnalysis || p->m_Type == ContinuousFiber))
            return p;
    }
    return nullptr;
}

CPhysicalEvent* CEventListMng::FindFirstWithStatus(int bits) const
{
    for (int i = 0; i < Count(); ++i)
        if (auto* p = PhysicalAt(i); p && p->HasStatus(bits))
            return p;
    return nullptr;
}

void CEventListMng::CopyFrom(const CEventListMng& other)
{
    // Clearing the list would destroy the source if both were the same object.
    if (this == &other)
        return;
    m_Events.clear();
    for (const auto& event : other.m_Events)
        m_Events.push_back(CloneEvent(*event));
}

// An index at or past the end starts the search from the last item.
int CEventListMng::PreviousPhysical(int index) const
{
    for (int i = std::min(index, Count()) - 1; i >= 0; --i)
        if (PhysicalAt(i))
            return i;
    return -1;
}

// An index of -1 starts the search at the first item, so the result is then the first physical
// event.
int CEventListMng::NextPhysical(int index) const
{
    for (int i = std::max(index + 1, 0); i < Count(); ++i)
        if (PhysicalAt(i))
            return i;
    return -1;
}

} // namespace DuveSignalProcessing
