/*
 * Derives the dependent data of an event list from sample indexes: distances, the sections between
 * physical events, and comments matched by cursors. Rebuilding sections removes the old ones,
 * measures new ones through a temporary bridge and then clears what lies past the fibre end. The
 * new sections carry distances without an offset and no length, so UpdateEventPositions has to run
 * afterwards.
 */
#include "analysis/EventSolver/engine/EventTable.h"

#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/TraceMeasurementsBridge.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <limits>

namespace DuveSignalProcessing {

void UpdateEventPositions(const CPhysicalFiberSectionCharacteristicsList& list, double T, int b, double c,
                          CEventListMng& events, bool mirrored)
{
    auto d = [&](int i) { return IndexToDistance(list, T, b, c, i); };
    for (int k = 0; k < events.Count(); ++k) {
        CEvent& e = *events.At(k);
        e.m_CursorAPosition = d(e.m_CursorA);
        e.m_CursorBPosition = d(e.m_CursorB);
        // Here distance falls as the index rises, so the subtraction is turned round to keep
        // lengths positive. With A at 900 and B at 850 the length is 50; a physical event is
        // placed at 900, a section at 850.
        if (mirrored) {
            e.m_Position = e.m_IsPhysical ? e.m_CursorAPosition : e.m_CursorBPosition;
            e.m_Length = e.m_CursorAPosition - e.m_CursorBPosition;
        } else {
            e.m_Position = e.m_CursorAPosition;
            e.m_Length = e.m_CursorBPosition - e.m_CursorAPosition;
        }
        if (!e.m_IsPhysical)
            continue;
        auto& p = static_cast<CPhysicalEvent&>(e);
        p.m_SubCursorAPosition = d(p.m_SubCursorA);
        p.m_SubCursorBPosition = d(p.m_SubCursorB);
        if (mirrored)
            continue;
        for (auto& sub : p.m_SubEvents) {
            sub.m_Position = d(sub.m_PositionIndex);
            sub.m_PeakPositionIndexPosition = d(sub.m_PeakPositionIndex);
        }
    }
}

void RebuildFiberSections(CTraceRecord& record, const CPhysicalFiberSectionCharacteristicsList& list,
                          CEventListMng& events, const CEvent* from, const CEvent* to)
{
    CTraceMeasurementsBridge bridge;
    bridge.SetCharacteristics(&list);
    bridge.SetTrace(&record);
    // A null or unknown start means the head of the list.
    const int first = from ? std::max(events.IndexOf(from), 0) : 0;
    for (int i = first; i < events.Count();) {
        const CEvent* item = events.At(i);
        // Decided before the removal, which may destroy the item.
        const bool last = to && item == to;
        if (!item->m_IsPhysical)
            events.RemoveAt(i);
        else
            ++i;
        if (last)
            break;
    }
    for (int i = first; i < events.Count(); ++i) {
        const CPhysicalEvent* e = events.PhysicalAt(i);
        const CPhysicalEvent* f = events.PhysicalAt(i + 1);
        if (!e || !f)
            continue;
        auto section = std::make_unique<CFiberSection>();
        section->m_CursorA = e->m_CursorA;
        section->m_CursorB = f->m_CursorA;
        // Attenuation is taken from the end of the event, while the section itself begins at its
        // cursor A. For an event at 100 to 120 and the next at 400, the section spans 100 to 400
        // and attenuation uses 120 to 400.
        section->m_Attenuation = bridge.AttenuationByIndex(e->m_CursorB, f->m_CursorA);
        section->m_Loss = bridge.SectionLossByIndex(e->m_CursorA, e->m_CursorB, f->m_CursorA);
        section->m_Position = section->m_CursorAPosition = bridge.IndexToDistance(e->m_CursorA);
        section->m_CursorBPosition = bridge.IndexToDistance(f->m_CursorA);
        const bool stop = to && f == to;
        events.InsertAt(i + 1, std::move(section));
        // Steps over the new section, so the loop's own increment lands on f, which opens the next
        // pair.
        ++i;
        if (stop)
            break;
    }
    ClearFibreBeyondEnd(events);
}

void ClearFibreBeyondEnd(CEventListMng& events)
{
    const CPhysicalEvent* end = events.FindEndOfFiber();
    if (!end)
        return;
    // Dropping sections from the tail leaves the end pointer valid, since that event is physical.
    while (events.Count() > 0 && !events.At(events.Count() - 1)->m_IsPhysical)
        events.RemoveAt(events.Count() - 1);
    for (int i = events.IndexOf(end) + 1; i < events.Count(); ++i) {
        if (CFiberSection* section = events.SectionAt(i)) {
            section->m_Loss = std::numeric_limits<double>::quiet_NaN();
            section->m_Attenuation = std::numeric_limits<double>::quiet_NaN();
        }
    }
}

void CopyEventComments(const CEventListMng& older, CEventListMng& newer)
{
    for (int i = 0; i < older.Count(); ++i) {
        const CEvent& old = *older.At(i);
        for (int k = 0; k < newer.Count(); ++k) {
            CEvent& e = *newer.At(k);
            // Both cursors must be equal, and the first match in the newer list takes the comment,
            // even an empty one.
            if (e.m_CursorA == old.m_CursorA && e.m_CursorB == old.m_CursorB) {
                e.m_Comment = old.m_Comment;
                break;
            }
        }
    }
}

} // namespace DuveSignalProcessing
