/*
 * Binds the shared DataList code to IFiber items and adds a RemoveAt call; storage and the other
 * list work are inherited.
 */
#pragma once
// The fibres of a root document, in order.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class FiberCollection : public DataList<FiberCollection, IFiberCollection, _IFiberCollection, IFiber> {
public:
    static constexpr CLSID kClsid = CLSID_FiberCollection;
    static constexpr const char16_t* kItemPrefix = u"Fiber";
    using Interfaces = DataInterfaces<IFiberCollection, _IFiberCollection, Entry<IDispatch, _IFiberCollection>>;
    using ErrorInterfaces = InterfaceList<_IFiberCollection, IFiberCollection>;

    // The index is passed on as it came, and the result of removeAt is the caller's answer.
    HRESULT RemoveAt(LONG index) override { return removeAt(index); }
};

} // namespace trace_store
