/*
 * Keeps the event list in order while events are put in and taken out. Init lays down one section;
 * InsertEvent splits the section an event falls in, and RemoveEvent joins the two around it. Both
 * then have UpdateSection measure the changed sections through the owner and reset the fit cursors
 * nearby. The list owns its elements, and the pointers it hands out last until their element is
 * erased or given back to the caller.
 */
#include "analysis/EventSolver/engine/OTDRListMng.h"

#include "analysis/EventSolver/engine/TraceMeasurements.h"

#include <algorithm>

namespace DuveLegacyAnalysis {

namespace {

constexpr int kCursorReach = 500; // samples: the farthest a fit cursor lies from its event

// The cursor at `to`, or `kCursorReach` samples from `from` when `to` lies farther.
int Reach(int from, int to)
{
    // From 1000, a target of 1800 becomes 1500, while one exactly 500 samples away is kept.
    return to - from > kCursorReach ? from + kCursorReach : to;
}

} // namespace

// Elements already in the list are not cleared; they stay behind the new section.
void COTDRListMng::Init(int n)
{
    auto section = NewEvent();
    section->SetType(Section);
    section->SetStart(0);
    section->SetEnd(n - 1);
    section->SetLevel(0.0);
    section->SetLoss(0.0);
    InsertAt(0, std::move(section));
    m_LastSample = n - 1;
}

CBaseEvent* COTDRListMng::GetAt(int index) const
{
    // Before and After rely on this null for a neighbour past either end of the list.
    if (index < 0 || index >= Count())
        return nullptr;
    return m_Events[static_cast<std::size_t>(index)].get();
}

CBaseEvent* COTDRListMng::After(const CBaseEvent* element) const
{
    const int index = IndexOf(element);
    // Without this test an element that is not in the list would get index -1 + 1 = 0 and the
    // first element as its neighbour.
    return index < 0 ? nullptr : GetAt(index + 1);
}

int COTDRListMng::IndexOf(const CBaseEvent* event) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_Events[static_cast<std::size_t>(i)].get() == event)
            return i;
    return -1;
}

void COTDRListMng::InsertAt(int index, std::unique_ptr<CBaseEvent> event)
{
    m_Events.insert(m_Events.begin() + std::clamp(index, 0, Count()), std::move(event));
}

// Appends without testing order, overlap or type, so the caller must add elements by position; the
// searches below depend on that order.
int COTDRListMng::AddTail(std::unique_ptr<CBaseEvent> event)
{
    m_Events.push_back(std::move(event));
    return 0;
}

void COTDRListMng::RemoveAt(int index)
{
    if (index >= 0 && index < Count())
        m_Events.erase(m_Events.begin() + index);
}

int COTDRListMng::UpdateEvent(const CBaseEvent* event) const
{
    // Nothing is changed here, the result is a check. The loss is tested first, so an event
    // without loss gives kListNoLoss even when it is not in the list.
    if (!event->HasLoss())
        return kListNoLoss;
    return IndexOf(event) < 0 ? kListNotFound : 0;
}

CBaseEvent* COTDRListMng::FindEventAt(int sample) const
{
    return GetAt(IndexOfStart(sample));
}

int COTDRListMng::IndexOfStart(int sample) const
{
    // The section behind an event starts at the same sample as the event, so taking the first
    // match yields the event and not the section.
    for (int i = 0; i < Count(); ++i)
        if (GetAt(i)->GetStart() == sample)
            return i;
    // Not found is Count() here, unlike the -1 of IndexOf; GetAt turns it into null for
    // FindEventAt.
    return Count();
}

CBaseEvent* COTDRListMng::FindLastEventBefore(int sample) const
{
    if (sample == 0 || Count() <= 2)
        return nullptr;
    for (int i = Count() - 1; i >= 0; --i)
        if (!GetAt(i)->IsSection() && GetAt(i)->GetStart() < sample)
            return GetAt(i);
    return nullptr;
}

CBaseEvent* COTDRListMng::FindFirstEventAfter(int sample) const
{
    if (Count() < 2)
        return nullptr;
    // The last element is not examined. When nothing matches, the last but one is returned
    // whatever its type or position, so a result need not lie after the sample.
    for (int i = 0; i <= Count() - 2; ++i)
        if (!GetAt(i)->IsSection() && GetAt(i)->GetStart() > sample)
            return GetAt(i);
    return GetAt(Count() - 2);
}

CBaseEvent* COTDRListMng::FindElementContaining(int sample) const
{
    if (Count() <= 1)
        return GetAt(0);
    // An element that starts exactly at the sample does not count as containing it. With a section
    // from 0 and an event at 1000, sample 1000 gives the section, which is what InsertEvent needs
    // to split.
    for (int i = 1; i < Count(); ++i)
        if (GetAt(i)->GetStart() >= sample)
            return GetAt(i - 1);
    return GetAt(Count() - 1);
}

bool COTDRListMng::IsFree(const CBaseEvent& event) const
{
    // Both ends are inclusive, so events that share one sample overlap. The event itself is
    // skipped, which lets an element already in the list be tested.
    return std::none_of(m_Events.begin(), m_Events.end(), [&](const auto& x) {
        return x.get() != &event && !x->IsSection() && event.GetStart() <= x->GetEnd() && x->GetStart() <= event.GetEnd();
    });
}

CBaseEvent* COTDRListMng::FindEndEvent() const
{
    for (int i = Count() - 1; i >= 0; --i) {
        const CBaseEvent* e = GetAt(i);
        if (e->HasStatus(StatusEndOfFiber) || e->GetType() == EndOfAnalysis || e->GetType() == ContinuousFiber)
            return GetAt(i);
    }
    return nullptr;
}

void COTDRListMng::UpdateSection(int from, int to, CBaseEvent* section) const
{
    if (!section || !section->IsSection() || from >= to || !m_Owner)
        return;
    const double attenuation = m_Owner->GetSectionAttenuation(from, to);
    section->SetAttenuation(attenuation);
    // The slope is measured over from..to, which can leave out the body of the event before, but
    // the loss covers the section's full length.
    section->SetLoss(attenuation * (section->GetEnd() - section->GetStart()));
    // The nominal value has to be negative for this range to hold anything above zero: -0.0001 per
    // sample accepts slopes from 0 to 0.0005.
    if (0.0 <= attenuation && attenuation <= -5.0 * m_Owner->NominalAttenuationPerSample())
        section->ClearStatus(StatusAttenuationOutOfRange);
    else
        section->AddStatus(StatusAttenuationOutOfRange);
}

int COTDRListMng::InsertEvent(std::unique_ptr<CBaseEvent>& event)
{
    // All refusals come before the first change, so a failed call leaves both the list and the
    // caller's event as they were.
    if (!IsFree(*event))
        return kListOverlap;
    if (event->IsSection())
        return kListSectionRefused;
    CBaseEvent* S = FindElementContaining(event->GetStart());
    if (!S || !S->IsSection())
        return kListNotFound;
    // The move into the list empties the caller's pointer, so the raw one is kept for the steps
    // after it.
    CBaseEvent* inserted = event.get();
    const double levelAfter = inserted->GetLevel() - inserted->GetLoss();
    // An event at sample 0 goes in front of the first section instead of splitting it, which would
    // leave an empty section at the head.
    if (inserted->GetStart() == 0 && S->GetStart() == 0) {
        InsertAt(IndexOf(S), std::move(event));
        S->SetLevel(levelAfter);
        if (After(S))
            UpdateSection(inserted->GetEnd(), S->GetEnd(), S);
        PlaceCursorsAfterInsertion(inserted, S, inserted);
        return 0;
    }
    auto R = S->Clone();
    R->SetType(Section);
    R->SetStart(inserted->GetStart());
    R->SetEnd(S->GetEnd());
    R->SetLevel(levelAfter);
    CBaseEvent* rest = R.get();
    // An event over 3000..3100 in a section 0..9999 leaves sections 0..3000 and 3000..9999; the
    // second is measured from 3100, past the event.
    S->SetEnd(inserted->GetStart());
    const int at = IndexOf(S);
    InsertAt(at + 1, std::move(event));
    InsertAt(at + 2, std::move(R));
    CBaseEvent* previous = Before(S);
    UpdateSection(previous ? previous->GetEnd() : 0, S->GetEnd(), S);
    UpdateSection(inserted->GetEnd(), rest->GetEnd(), rest);
    PlaceCursorsAfterInsertion(previous, S, inserted);
    return 0;
}

// previous: the event before the split section (the inserted event itself when it went to the
// head, which then takes the section's start as the bound of its left cursor).
void COTDRListMng::PlaceCursorsAfterInsertion(CBaseEvent* previous, CBaseEvent* split, CBaseEvent* event)
{
    if (previous)
        previous->SetRightCursor(Reach(previous->GetEnd(), split->GetEnd()));
    const int bound = previous && previous != event ? previous->GetEnd() : split->GetStart();
    // With the event at 2000, a bound of 1200 gives a left cursor of 1500 and a bound of 1700 is
    // taken as it is.
    const int left = event->GetStart() - bound > kCursorReach ? event->GetStart() - kCursorReach : bound;
    event->SetLeftCursor(std::max(left, 0));
    CBaseEvent* section = After(event);
    if (!section)
        return;
    event->SetRightCursor(Reach(event->GetEnd(), section->GetEnd()));
    if (CBaseEvent* next = After(section)) {
        const int nextLeft = next->GetStart() - event->GetEnd() > kCursorReach ? next->GetStart() - kCursorReach
                                                                                 : event->GetEnd();
        next->SetLeftCursor(nextLeft);
    }
}

int COTDRListMng::RemoveEvent(CBaseEvent* event, std::unique_ptr<CBaseEvent>& removed)
{
    const int index = IndexOf(event);
    if (index < 0)
        return kListNotFound;
    // A section is never removed as an event; the launch and the fibre end only from short lists.
    if (event->IsSection())
        return kListNotRemovable;
    const bool shortList = Count() < 4;
    if (!shortList && (event->GetType() == Launch || event->HasStatus(StatusEndOfFiber)))
        return kListNotRemovable;
    CBaseEvent* next = After(event);
    if (index == 0 && (shortList || event->GetStart() == 0)) {
        if (next && shortList) {
            next->SetLevel(0.0);
            next->SetLoss(0.0);
        } else if (next) {
            const CBaseEvent* afterNext = After(next);
            // Level minus loss is the level behind an element, as in InsertEvent. With the level
            // set to 0, this loss makes it meet the level of the element that follows.
            next->SetLoss(afterNext ? -afterNext->GetLevel() : 0.0);
            next->SetLevel(0.0);
        }
        removed = std::move(m_Events.front());
        m_Events.erase(m_Events.begin());
        return 0;
    }
    CBaseEvent* P = Before(event);
    if (P && P->IsSection() && next && next->IsSection()) {
        P->SetEnd(next->GetEnd());
        // The first section has no event before it to measure from, so its values become zero; the
        // other branch would dereference null.
        if (IndexOf(P) == 0) {
            P->SetLoss(0.0);
            P->SetAttenuation(0.0);
        } else {
            UpdateSection(Before(P)->GetEnd(), P->GetEnd(), P);
        }
        // This destroys the following section, so `next` must not be used afterwards. It lies
        // behind the event, whose own index stays the same.
        RemoveAt(IndexOf(next));
    }
    const int at = IndexOf(event);
    removed = std::move(m_Events[static_cast<std::size_t>(at)]);
    m_Events.erase(m_Events.begin() + at);
    if (P)
        PlaceCursorsAfterMerge(P);
    return 0;
}

void COTDRListMng::PlaceCursorsAfterMerge(CBaseEvent* merged)
{
    CBaseEvent* previous = Before(merged);
    if (previous)
        previous->SetRightCursor(Reach(previous->GetEnd(), merged->GetEnd()));
    CBaseEvent* next = After(merged);
    if (!next)
        return;
    // The merged section now reaches back to the event before it, so the next event's fit can
    // start there, within the 500 samples.
    const int bound = previous ? previous->GetEnd() : merged->GetStart();
    next->SetLeftCursor(next->GetStart() - bound > kCursorReach ? next->GetStart() - kCursorReach : bound);
}

// On success the event is destroyed on return and the caller's pointer to it no longer holds.
int COTDRListMng::RemoveAndDelete(CBaseEvent* event)
{
    std::unique_ptr<CBaseEvent> removed;
    return RemoveEvent(event, removed);
}

// For 0..999 with an event over 200..299 and length 150, the free parts are 0..199 and 300..999:
// forward gives the first, backward the second. The whole part is returned, not cut to length, and
// on failure from and to keep their values.
bool COTDRListMng::FindGap(int length, int& from, int& to, bool forward) const
{
    std::vector<std::pair<int, int>> parts;
    int cursor = from;
    for (const auto& x : m_Events) {
        if (x->IsSection() || x->GetEnd() < cursor || x->GetStart() > to)
            continue;
        if (x->GetStart() > cursor)
            parts.emplace_back(cursor, x->GetStart() - 1);
        // The maximum keeps the cursor from moving back when an event ends before one already
        // passed.
        cursor = std::max(cursor, x->GetEnd() + 1);
    }
    if (cursor <= to)
        parts.emplace_back(cursor, to);
    const int count = static_cast<int>(parts.size());
    for (int k = 0; k < count; ++k) {
        const auto& part = parts[static_cast<std::size_t>(forward ? k : count - 1 - k)];
        if (part.second - part.first + 1 < length)
            continue;
        from = part.first;
        to = part.second;
        return true;
    }
    return false;
}

} // namespace DuveLegacyAnalysis
