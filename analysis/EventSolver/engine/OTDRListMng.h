#pragma once
// The legacy engine's event list: fibre sections and events in order of position, covering the
// trace from its first to its last sample. Inserting an event splits the section it falls in;
// removing one merges the sections around it; both measure the sections anew and keep the fit
// cursors of the neighbouring events within 500 samples.

#include "analysis/EventSolver/engine/BaseEvent.h"

#include <memory>
#include <vector>

namespace DuveLegacyAnalysis {

class CTraceMeasurements;

inline constexpr int kListNotFound = 0xF000;
inline constexpr int kListSectionRefused = 0xF001;
inline constexpr int kListOverlap = 0xF002;
inline constexpr int kListNotRemovable = 0xF003;
inline constexpr int kListNoLoss = 0xF004;

class COTDRListMng {
public:
    COTDRListMng() = default;
    COTDRListMng(const COTDRListMng&) = delete;
    COTDRListMng& operator=(const COTDRListMng&) = delete;
    virtual ~COTDRListMng() = default;

    // One section over samples 0 .. n - 1 at the head.
    virtual void Init(int n);
    virtual std::unique_ptr<CBaseEvent> NewEvent() const { return std::make_unique<CBaseEvent>(); }
    virtual void RemoveAll() { m_Events.clear(); }
    // 0 and the event handed to the caller in `removed`, or a list code with the list unchanged.
    virtual int RemoveEvent(CBaseEvent* event, std::unique_ptr<CBaseEvent>& removed);
    // 0 and the list owns the event (which `event` no longer holds), or a list code with the list
    // unchanged and the event left with the caller.
    virtual int InsertEvent(std::unique_ptr<CBaseEvent>& event);
    virtual int UpdateEvent(const CBaseEvent* event) const;
    virtual int AddTail(std::unique_ptr<CBaseEvent> event);
    virtual void RemoveAt(int index);

    int Count() const { return static_cast<int>(m_Events.size()); }
    bool IsEmpty() const { return m_Events.empty(); }
    CBaseEvent* GetAt(int index) const;
    int IndexOf(const CBaseEvent* event) const;
    CBaseEvent* FindEventAt(int sample) const;
    int IndexOfStart(int sample) const;
    CBaseEvent* FindLastEventBefore(int sample) const;
    CBaseEvent* FindFirstEventAfter(int sample) const;
    CBaseEvent* FindElementContaining(int sample) const;
    bool IsFree(const CBaseEvent& event) const;
    CBaseEvent* FindEndEvent() const;
    int RemoveAndDelete(CBaseEvent* event);
    // Narrows from..to to a part of at least `length` samples that no event covers, searching from
    // the start when forward, from the end otherwise.
    bool FindGap(int length, int& from, int& to, bool forward) const;
    void UpdateSection(int from, int to, CBaseEvent* section) const;

    int LastSample() const { return m_LastSample; }
    // The analysis the sections are measured with; none leaves their values as they are.
    void SetOwner(const CTraceMeasurements* owner) { m_Owner = owner; }

private:
    CBaseEvent* Before(const CBaseEvent* element) const { return GetAt(IndexOf(element) - 1); }
    CBaseEvent* After(const CBaseEvent* element) const;
    void InsertAt(int index, std::unique_ptr<CBaseEvent> event);
    void PlaceCursorsAfterInsertion(CBaseEvent* previous, CBaseEvent* split, CBaseEvent* event);
    void PlaceCursorsAfterMerge(CBaseEvent* merged);

    std::vector<std::unique_ptr<CBaseEvent>> m_Events;
    int m_LastSample = -1;
    const CTraceMeasurements* m_Owner = nullptr;
};

} // namespace DuveLegacyAnalysis
