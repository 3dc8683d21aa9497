#pragma once
// What one receiver gain mode uses for one pulse: the Tz and Vamp codes, the APD gain, the
// filters (Hz), the Fresnel correction (dB) with its status, the laser power ratio and the
// saturation and noise levels (dBm).

#include "platform/com/Types.h"

namespace module_orcad {

struct CRxGainMode {
    LONG GainMode = 0;
    BYTE TzCode = 0;
    BYTE VampCode = 0;
    double ApdGain = 0.0;
    double HighBandwidthFilter = 0.0;
    double LowBandwidthFilter = 0.0;
    LONG FresnelCalibrationStatus = 0;
    double FresnelCorrection = 0.0;
    double LaserPowerRatio = 1.0;
    double SaturationLeveldBm = 0.0;
    double NEP1avgdBm = 0.0;

    bool operator==(const CRxGainMode&) const = default;
};

} // namespace module_orcad
