#pragma once
// The physical events of an event table, as the analysis tests read the tables they are given.

#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"

#include <vector>

namespace trace_store_testing {

// In order; fibre sections are left out.
inline std::vector<ComPtr<IPhysicalEvent>> physicalEvents(IEventCollection* table)
{
    std::vector<ComPtr<IPhysicalEvent>> events;
    LONG count = 0;
    table->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> item;
        table->get_Item(i, item.put());
        if (auto event = comQuery<IPhysicalEvent>(item.get()))
            events.push_back(event);
    }
    return events;
}

} // namespace trace_store_testing
