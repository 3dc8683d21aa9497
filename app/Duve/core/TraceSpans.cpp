#include "app/Duve/core/TraceSpans.h"

#include "platform/server/ObjectCalls.h"

using object_calls::Create;

void SetSpansFromFiberEnd(ITrace* trace, const std::function<bool(double fiberEnd, double* start, double* end)>& limits)
{
    ComPtr<IEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace);
    if (!table)
        return;
    ComPtr<IPhysicalEvent> end;
    throwIfFailed(table->get_FiberEndEvent(end.put()), table.get());
    if (!end)
        return;
    double position = 0.0;
    throwIfFailed(end->get_Position(&position), end.get());
    double start = 0.0;
    double stop = 0.0;
    if (!limits(position, &start, &stop))
        return;
    auto management = Create<IEventManagement>(CLSID_EventManagement);
    throwIfFailed(management->put_Trace(trace), management.get());
    throwIfFailed(management->SetSpans(start, stop), management.get());
}
