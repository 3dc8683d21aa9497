/*
 * Binds the shared list frame to IBidirectionalTrace items through a class id, an item prefix and
 * interface lists, leaving the list's work to the DataList base.
 */
#pragma once
// The bidirectional traces of a bidirectional fibre, in order.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class BidirectionalTraceCollection
    : public DataList<BidirectionalTraceCollection, IBidirectionalTraceCollection, _IBidirectionalTraceCollection,
          IBidirectionalTrace> {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalTraceCollection;
    static constexpr const char16_t* kItemPrefix = u"BidirectionalTrace";
    using Interfaces = DataInterfaces<IBidirectionalTraceCollection, _IBidirectionalTraceCollection,
        Entry<IDispatch, _IBidirectionalTraceCollection>>;
    using ErrorInterfaces = InterfaceList<_IBidirectionalTraceCollection, IBidirectionalTraceCollection>;

    // The override only bridges the interface method to the base's removeAt, whose result is
    // returned unchanged.
    HRESULT RemoveAt(LONG index) override { return removeAt(index); }
};

} // namespace trace_store
