#include "app/Duve/display/GraphEventMarks.h"

#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CGraphWnd.h"
#include "model/TraceStore/TraceStore.h"

int AddTraceEventMarks(CGraphWnd& graph, int curve, ITrace* trace, bool reversed)
{
    CL_GRAPHIC_DUVE* engine = graph.GetEngine();
    if (!engine || !trace || curve < 0 || curve >= engine->GetCurveCount())
        return 0;
    ComPtr<IEventCollection> events;
    throwIfFailed(trace->get_EventTable(events.put()), trace);
    if (!events)
        return 0;
    LONG count = 0;
    throwIfFailed(events->get_Count(&count), events.get());
    ComPtr<IPhysicalEvent> spanStart;
    ComPtr<IPhysicalEvent> spanEnd;
    events->get_SpanStartEvent(spanStart.put());
    events->get_SpanEndEvent(spanEnd.put());
    const int samples = engine->GetSampleCount(curve);
    int added = 0;
    int first = -1;
    int last = 1 << 30;
    // Physical events sit at the even indexes, fibre sections between them.
    for (LONG i = 0; i < count; i += 2) {
        ComPtr<IEvent> event;
        throwIfFailed(events->get_Item(i, event.put()), events.get());
        auto physical = object_calls::Query<IPhysicalEvent>(event.get());
        if (!physical)
            continue;
        // The event's own sample: the trace and its marks share one origin, whatever distance
        // origin the event's position counts from (another maker's user offset).
        LONG index = 0;
        throwIfFailed(physical->get_CursorA(&index), physical.get());
        const int sample = reversed ? samples - 1 - index : index;
        graph.AddEventMark(curve, "", sample, static_cast<int>(i), 0);
        if (physical.get() == spanStart.get())
            first = added;
        if (physical.get() == spanEnd.get())
            last = added;
        ++added;
    }
    graph.LabelEventMarks(curve, reversed, first, last, first >= 0);
    graph.LayoutEventMarks();
    return added;
}
