/*
 * Hands out the trace list as IDispatch, naming CLSID_TraceCollection as its class.
 */
#include "model/TraceStore/Fiber.h"

namespace trace_store {

HRESULT Fiber::get_Traces(IDispatch** value)
{
    return getChildDispatch(IID__IFiber, kTraces, CLSID_TraceCollection, value);
}

} // namespace trace_store
