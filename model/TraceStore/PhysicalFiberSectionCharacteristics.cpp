#include "model/TraceStore/PhysicalFiberSectionCharacteristics.h"

namespace trace_store {

// IEEE comparisons: a NaN maximum passes, a NaN minimum or typical value does not.
HRESULT PhysicalFiberSectionCharacteristics::ChangeFiberAttenuation(double minimum, double maximum, double typical)
{
    const bool ordered = !(minimum > maximum) && typical >= minimum && !(typical > maximum);
    if (!ordered)
        return reportError(kInterface, E_INVALIDARG);
    ObjectLock::Guard guard(objectLock());
    fields().number(kTypicalFiberAttenuation) = typical;
    fields().number(kMinimumFiberAttenuation) = minimum;
    fields().number(kMaximumFiberAttenuation) = maximum;
    changed();
    return S_OK;
}

HRESULT PhysicalFiberSectionCharacteristics::put_FiberCode(EFiberCode value)
{
    if (value < FiberB || value > FiberA)
        return reportError(IID_IPhysicalFiberSectionCharacteristics2, E_INVALIDARG);
    return putInt32(kFiberCode, value);
}

void PhysicalFiberSectionCharacteristics::loadBag(IPropertyBag* bag, IErrorLog* log)
{
    if (!loadBagRows(bag, log)[kFiberCode])
        fields().int32(kFiberCode) = -1;
}

} // namespace trace_store
