#include "model/TraceStore/PhysicalEvent.h"

namespace trace_store {

// Only a put checks the type: stored images and bags keep whatever they hold.
HRESULT PhysicalEvent::put_Type(EEventType value)
{
    return methodFrame(this, kInterface, [&] {
        if (value < PositiveSplice || value > ContinuousFiber)
            throwError(E_INVALIDARG);
        fields().int32(kType) = value;
        changed();
    });
}

} // namespace trace_store
