#include "model/TraceStore/SubEvent.h"

namespace trace_store {

// Only a put checks the type: stored images and bags keep whatever they hold.
HRESULT SubEvent::put_Type(EEventType value)
{
    return methodFrame(this, IID_ISubEvent, [&] {
        if (value < PositiveSplice || value > ContinuousFiber)
            throwError(E_INVALIDARG);
        fields().int32(kType) = value;
        changed();
    });
}

} // namespace trace_store
