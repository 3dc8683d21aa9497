#pragma once
// One voltage amplifier stage: the code that switches it in, its linear gain, saturation (V),
// delay (s) and typical bandwidth (Hz).

#include "platform/com/Types.h"

namespace module_orcad {

struct CVamp {
    BYTE Code = 0;
    double Gain = 0.0;
    double Saturation = 0.0;
    double Delay = 0.0;
    double TypicalBandwidth = 0.0;

    bool operator==(const CVamp&) const = default;
};

} // namespace module_orcad
