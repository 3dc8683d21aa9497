#pragma once
// One transimpedance stage: the code that switches it in, its feedback resistor (ohm), saturation
// (V), typical bandwidth (Hz) and noise density (V/sqrt(Hz)), the least dEPP register value with
// it, the APD node offset (V) and whether the APD's TEC is used with it.

#include "platform/com/Types.h"

namespace module_orcad {

struct CTz {
    BYTE Code = 0;
    double FeedbackResistor = 0.0;
    double Saturation = 0.0;
    double TypicalBandwidth = 0.0;
    double TypicalEquivalentNoiseDensity = 0.0;
    USHORT dEPPMinimum = 0;
    double ApdNodeOffsetVoltage = 0.0;
    BYTE UseApdTec = 0;

    bool operator==(const CTz&) const = default;
};

} // namespace module_orcad
