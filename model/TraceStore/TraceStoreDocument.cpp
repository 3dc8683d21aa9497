/*
 * Hands out the two child collections as IDispatch, each getter pairing its field with the class
 * id of that collection.
 */
#include "model/TraceStore/TraceStoreDocument.h"

namespace trace_store {

HRESULT TraceStoreDocument::get_Fibers(IDispatch** value)
{
    return getChildDispatch(IID__ITraceStore, kFibers, CLSID_FiberCollection, value);
}

HRESULT TraceStoreDocument::get_BidirectionalFibers(IDispatch** value)
{
    return getChildDispatch(IID__ITraceStore, kBidirectionalFibers, CLSID_BidirectionalFiberCollection, value);
}

} // namespace trace_store
