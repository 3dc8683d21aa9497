#pragma once
// One FPGA acquisition's window in samples, with its phases, added samples and averages, and the
// laser dithering that rides on it. A new window takes one of each and is valid.

#include "platform/com/Types.h"

namespace module_orcad {

struct AcquisitionWindow {
    USHORT dPAQ = 0;
    USHORT dEPP = 0;
    USHORT EPPd = 0;
    USHORT EPP = 0;
    USHORT dEP = 0;
    ULONG EP = 0;
    ULONG EPd = 0;
    BYTE Phases = 1;
    BYTE AddedSamples = 1;
    ULONG Averages = 1;
    bool Valid = true;
    ULONG LaserDitherStep = 0;
    ULONG LaserDitherCount = 0;
};

} // namespace module_orcad
