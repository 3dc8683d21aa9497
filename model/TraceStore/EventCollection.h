#pragma once
// The event table of one trace: physical events and fibre sections in the order they were
// added. The special events are found anew on each request from the events' own status flags
// and types, so they always agree with what the list holds.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class EventCollection : public DataList<EventCollection, IEventCollection, _IEventCollection, IEvent> {
public:
    static constexpr CLSID kClsid = CLSID_EventCollection;
    static constexpr const char16_t* kItemPrefix = u"Event";
    using Interfaces = DataInterfaces<IEventCollection, _IEventCollection, Entry<IDispatch, _IEventCollection>>;
    using ErrorInterfaces = InterfaceList<_IEventCollection, IEventCollection>;

    HRESULT get_FiberEndEvent(IPhysicalEvent** value) override;
    HRESULT get_LaunchLevelEvent(IPhysicalEvent** value) override;
    HRESULT get_SpanStartEvent(IPhysicalEvent** value) override;
    HRESULT get_SpanEndEvent(IPhysicalEvent** value) override;

    HRESULT get_FiberEndEvent(IDispatch** value) override;
    HRESULT get_LaunchLevelEvent(IDispatch** value) override;
    HRESULT get_SpanStartEvent(IDispatch** value) override;
    HRESULT get_SpanEndEvent(IDispatch** value) override;

private:
    using Getter = HRESULT (EventCollection::*)(IPhysicalEvent**);
    // The first physical event, in list order, that `matches`.
    template <class Matches>
    HRESULT findEvent(IPhysicalEvent** out, Matches&& matches);
    HRESULT findWithStatus(IPhysicalEvent** out, LONG flag);
    HRESULT asDispatch(Getter getter, IDispatch** out);
};

} // namespace trace_store
