#pragma once
// The owning, ordered list of engine events that the engine returns and clients edit.

#include "analysis/EventSolver/engine/Event.h"
#include "analysis/EventSolver/engine/FiberSection.h"
#include "analysis/EventSolver/engine/PhysicalEvent.h"

#include <memory>
#include <vector>

namespace DuveSignalProcessing {

class CEventListMng {
public:
    CEventListMng() = default;
    CEventListMng(const CEventListMng&) = delete;
    CEventListMng& operator=(const CEventListMng&) = delete;
    virtual ~CEventListMng() = default;

    int Count() const { return static_cast<int>(m_Events.size()); }
    // None when the index is outside the list.
    CEvent* At(int index) const;
    CPhysicalEvent* PhysicalAt(int index) const;
    CFiberSection* SectionAt(int index) const;

    int Add(std::unique_ptr<CEvent> event);
    int InsertAt(int index, std::unique_ptr<CEvent> event);
    // By cursor-A position; -1 (and the event is discarded) when it overlaps a physical event.
    int InsertSorted(std::unique_ptr<CEvent> event);
    int Remove(const CEvent* event);
    int RemoveAt(int index);
    void RemoveAll() { m_Events.clear(); }
    int IndexOf(const CEvent* event) const;
    CPhysicalEvent* FindFirstPhysicalEvent() const;
    CPhysicalEvent* FindEndOfFiber() const;
    // The first physical event whose status has one of the bits, or none.
    CPhysicalEvent* FindFirstWithStatus(int bits) const;
    void CopyFrom(const CEventListMng& other);

    // The index of the nearest physical event before / after index, or -1.
    int PreviousPhysical(int index) const;
    int NextPhysical(int index) const;

private:
    std::vector<std::unique_ptr<CEvent>> m_Events;
};

// A deep copy of one event, of its own class.
std::unique_ptr<CEvent> CloneEvent(const CEvent& event);

} // namespace DuveSignalProcessing
