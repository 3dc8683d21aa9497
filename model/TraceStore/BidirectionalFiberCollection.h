/*
 * Sets up the shared list frame for IBidirectionalFiber items by naming the class id, the item
 * prefix and the interfaces; the list's behaviour comes from the DataList base.
 */
#pragma once
// The bidirectional fibres of a document, in order.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class BidirectionalFiberCollection
    : public DataList<BidirectionalFiberCollection, IBidirectionalFiberCollection, _IBidirectionalFiberCollection,
          IBidirectionalFiber> {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalFiberCollection;
    static constexpr const char16_t* kItemPrefix = u"BidirectionalFiber";
    using Interfaces = DataInterfaces<IBidirectionalFiberCollection, _IBidirectionalFiberCollection,
        Entry<IDispatch, _IBidirectionalFiberCollection>>;
    using ErrorInterfaces = InterfaceList<_IBidirectionalFiberCollection, IBidirectionalFiberCollection>;

    // The index is passed on as it came, so any range check is left to removeAt.
    HRESULT RemoveAt(LONG index) override { return removeAt(index); }
};

} // namespace trace_store
