/*
 * Gives a bidirectional fibre three child slots and opens them through two interfaces, one with
 * typed pointers and one with IDispatch pointers. Both sets of accessors name the same Field
 * entries, so a child put through one interface is the child that the other reads. No method here
 * touches storage itself: each passes a slot and an interface id to a helper of the base.
 */
#pragma once
// One fibre measured from both ends: the fibre as seen from each end and the bidirectional traces
// made of those measurements, all held by reference.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class BidirectionalFiber : public DataObject<BidirectionalFiber>,
                           public IBidirectionalFiber,
                           public DispatchImpl<_IBidirectionalFiber> {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalFiber;
    static constexpr DWORD kStreamVersion = 1;
    // These values pick rows of kFields by position, so the two lists must keep the same order:
    // kFiberAB is 1 and the row at index 1 is FiberAB.
    enum Field : size_t { kBidirectionalTraces, kFiberAB, kFiberBA };
    static constexpr FieldDesc kFields[] = {
        {.name = u"BidirectionalTraces", .kind = FieldKind::Child, .childInterface = &IID_IBidirectionalTraceCollection},
        {.name = u"FiberAB", .kind = FieldKind::Child, .childInterface = &IID_IFiber},
        {.name = u"FiberBA", .kind = FieldKind::Child, .childInterface = &IID_IFiber},
    };
    using Interfaces = DataInterfaces<IBidirectionalFiber, _IBidirectionalFiber, Entry<IDispatch, _IBidirectionalFiber>>;
    using ErrorInterfaces = InterfaceList<_IBidirectionalFiber, IBidirectionalFiber>;

    HRESULT get_BidirectionalTraces(IBidirectionalTraceCollection** value) override
    {
        return getChild(kInterface, kBidirectionalTraces, value);
    }
    HRESULT put_BidirectionalTraces(IBidirectionalTraceCollection* value) override
    {
        return putChild(kInterface, kBidirectionalTraces, value);
    }
    HRESULT get_FiberAB(IFiber** value) override { return getChild(kInterface, kFiberAB, value); }
    HRESULT put_FiberAB(IFiber* value) override { return putChild(kInterface, kFiberAB, value); }
    HRESULT get_FiberBA(IFiber** value) override { return getChild(kInterface, kFiberBA, value); }
    HRESULT put_FiberBA(IFiber* value) override { return putChild(kInterface, kFiberBA, value); }

    HRESULT get_BidirectionalTraces(IDispatch** value) override
    {
        // The collection's class id goes along here, while the two fibre getters pass GUID_NULL:
        // their slots are described by the IFiber interface alone and tie the child to no class.
        return getChildDispatch(kDispatch, kBidirectionalTraces, CLSID_BidirectionalTraceCollection, value);
    }
    HRESULT put_BidirectionalTraces(IDispatch* value) override
    {
        return putChild(kInterface, kBidirectionalTraces, value);
    }
    HRESULT get_FiberAB(IDispatch** value) override { return getChildDispatch(kDispatch, kFiberAB, GUID_NULL, value); }
    HRESULT put_FiberAB(IDispatch* value) override { return putChild(kInterface, kFiberAB, value); }
    HRESULT get_FiberBA(IDispatch** value) override { return getChildDispatch(kDispatch, kFiberBA, GUID_NULL, value); }
    HRESULT put_FiberBA(IDispatch* value) override { return putChild(kInterface, kFiberBA, value); }

private:
    // Goes with the typed accessors and also with the IDispatch puts; kDispatch goes with the
    // IDispatch gets alone.
    static constexpr const IID& kInterface = IID_IBidirectionalFiber;
    static constexpr const IID& kDispatch = IID__IBidirectionalFiber;
};

} // namespace trace_store
