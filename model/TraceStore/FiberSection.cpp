/*
 * Works out the attenuation from the stored loss and length on each request, so it cannot go
 * stale.
 */
#include "model/TraceStore/FiberSection.h"

#include <cmath>

namespace trace_store {

double FiberSection::attenuation(double loss, double length)
{
    // These inputs have no meaningful quotient. A loss of 0.4 over a length of 2000 gives 0.0002.
    if (length == 0.0 || std::isnan(length) || !std::isfinite(loss))
        return kNotSet;
    return loss / length;
}

HRESULT FiberSection::get_Attenuation(double* value)
{
    return methodFrame(this, kInterface, [&] {
        if (!value)
            throwError(E_POINTER);
        *value = attenuation(fields().number(kLoss), fields().number(kLength));
    });
}

} // namespace trace_store
