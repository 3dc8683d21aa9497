/*
 * Converts an event-table item into a zoom range and four marker positions, all in samples.
 * ZoomOfSelection finds the selected item through the record and passes it to ZoomOfItem, which
 * asks the item for its interface to tell events from sections. An empty result means there is
 * nothing to zoom on.
 */
#include "app/Duve/pages/SelectionZoom.h"

#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"

using object_calls::Query;

std::optional<SelectionZoom> ZoomOfItem(IEvent* item)
{
    SelectionZoom z;
    LONG a = 0, A = 0, B = 0, b = 0;
    if (auto physical = Query<IPhysicalEvent>(item)) {
        LONG status = 0;
        throwIfFailed(physical->get_SubCursorA(&a), physical.get());
        throwIfFailed(physical->get_CursorA(&A), physical.get());
        throwIfFailed(physical->get_CursorB(&B), physical.get());
        throwIfFailed(physical->get_SubCursorB(&b), physical.get());
        throwIfFailed(physical->get_Status(&status), physical.get());
        const bool launch = (status & LaunchLevel) != 0;
        // The zoom centres on A and runs from a to b, or from A to B for the launch level; the
        // markers keep all four cursors either way.
        z = {A, launch ? A : a, launch ? B : b, a, A, B, b};
        return z;
    }
    if (auto section = Query<IFiberSection>(item)) {
        throwIfFailed(section->get_CursorA(&A), section.get());
        throwIfFailed(section->get_CursorB(&B), section.get());
        const auto start = static_cast<unsigned>(A), end = static_cast<unsigned>(B);
        // Adding half the distance avoids overflowing start + end: 100 and 301 give 100 + 100 =
        // 200.
        z.centre = static_cast<int>(start + (end - start) / 2);
        z.start = A;
        z.end = B;
        // The sub-cursors sit one sample outside the section, except that a stays at 0 when A is
        // 0.
        z.a = A > 0 ? A - 1 : A;
        z.A = A;
        z.B = B;
        z.b = B + 1;
        return z;
    }
    return std::nullopt;
}

std::optional<SelectionZoom> ZoomOfSelection(const CTraceInfo& record)
{
    ITrace* trace = record.GetTrace();
    if (!trace || record.GetZoomOnEvent() != 1 || record.GetIndex() < 0)
        return std::nullopt;
    ComPtr<IEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace);
    LONG count = 0;
    if (!table || FAILED(table->get_Count(&count)) || count < 1)
        return std::nullopt;
    ComPtr<IEvent> item;
    if (FAILED(table->get_Item(record.GetEventTableSelectedItemIndex(), item.put())) || !item)
        return std::nullopt;
    return ZoomOfItem(item.get());
}
