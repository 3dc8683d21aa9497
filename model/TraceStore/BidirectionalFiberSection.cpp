#include "model/TraceStore/BidirectionalFiberSection.h"

#include <cmath>

namespace trace_store {

// dB per metre; NaN when there is no length or no usable loss, never clamped.
HRESULT BidirectionalFiberSection::get_MeanAttenuation(double* value)
{
    return methodFrame(this, kInterface, [&] {
        if (!value)
            throwError(E_POINTER);
        const double length = fields().number(kMeanLength);
        const double loss = fields().number(kMeanLoss);
        if (length == 0.0 || std::isnan(length) || !std::isfinite(loss)) {
            *value = kNotSet;
            return;
        }
        *value = loss / length;
    });
}

} // namespace trace_store
