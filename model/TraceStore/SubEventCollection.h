/*
 * Gives the shared DataList template the class id, item prefix and interfaces it needs to serve as
 * a list of sub-events; the one method here forwards removal by index to removeAt of that base.
 */
#pragma once
// The sub-events of one event, in order.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class SubEventCollection : public DataList<SubEventCollection, ISubEventCollection, _ISubEventCollection, ISubEvent> {
public:
    static constexpr CLSID kClsid = CLSID_SubEventCollection;
    static constexpr const char16_t* kItemPrefix = u"SubEvent";
    using Interfaces = DataInterfaces<ISubEventCollection, _ISubEventCollection, Entry<IDispatch, _ISubEventCollection>>;
    using ErrorInterfaces = InterfaceList<_ISubEventCollection, ISubEventCollection>;

    HRESULT RemoveAt(LONG index) override { return removeAt(index); }
};

} // namespace trace_store
