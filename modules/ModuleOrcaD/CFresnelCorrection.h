#pragma once
// The correction (dB) of the Fresnel level measured with one Tz and Vamp pair, named by codes.

#include "platform/com/Types.h"

namespace module_orcad {

struct CFresnelCorrection {
    BYTE TzCode = 0;
    BYTE VampCode = 0;
    LONG Reserved = 0; // one byte in the calibration memory, carried along and read by nothing
    double Value = 0.0;

    bool operator==(const CFresnelCorrection&) const = default;
};

} // namespace module_orcad
