#pragma once
// The receiver section: the high-speed ADC, the ADC dither, dark-current and APD bias DACs with
// their delays (s), the APD temperature conversion, the acquisition timing counts, the
// transimpedance, amplifier and APD lists and the amplifier and TEC supply details.

#include "modules/ModuleOrcaD/CApd.h"
#include "modules/ModuleOrcaD/CSupplyCurrent.h"
#include "modules/ModuleOrcaD/CTz.h"
#include "modules/ModuleOrcaD/CVamp.h"

namespace module_orcad {

struct CRxSection {
    BYTE HsAdcResolution = 0;
    float HsAdcSamplingRate = 40000000.0f;
    double HsAdcC0 = 0.0;
    double HsAdcC1 = 0.0;
    double HsAdcOffsetTarget = 0.0;
    double IdarkAdjustTzOutThreshold = 0.02;
    BYTE AdcDitherDacResolution = 0;
    double AdcDitherDacC0 = 0.0;
    double AdcDitherDacC1 = 0.0;
    double AdcDitherDacDelay = 0.0;
    double AdcDitherDacDelayPeriod = 2.5e-8;
    BYTE IdarkDacResolution = 0;
    double IdarkDacC0 = 0.0;
    double IdarkDacC1 = 0.0;
    double IdarkDacDelay = 0.0;
    double IdarkDacDelayPeriod = 2.5e-8;
    BYTE VapdDacResolution = 0;
    double VapdDacC0LowScale = 0.0;
    double VapdDacC1LowScale = 0.0;
    double VapdDacC0HighScale = 0.0;
    double VapdDacC1HighScale = 0.0;
    double VapdDacDelay = 0.0;
    double VapdDacDelayPeriod = 1e-6;
    CSupplyCurrent VapdSupplyCurrent;
    double ApdTemperatureC0 = 0.0;
    double ApdTemperatureC1 = 0.0625;
    double ChainSelectionDelay = 0.01;
    double ChainSelectionDelayPeriod = 1e-6;
    double MaxLargeDitherAmplitude = 0.0;
    SHORT dPAQ = 0;
    SHORT dEPP = 0;
    SHORT MinimumEPP = 0;
    SHORT EPPd = 0;
    double TransitionLevelForRecoveryCheck = 20.0;
    CalibrationList<CTz> Tzs;
    CalibrationList<CVamp> Vamps;
    CalibrationList<CApd> Apds;
    CVamp VampInv;
    double AmpPowerUpDelay = 0.0;
    double AmpPowerDownDelay = 0.0;
    double ApdGainSelectionDelay = 0.0;
    BYTE AdcTempApdResolution = 0;
    BYTE DacTecApdResolution = 0;
    CalibrationPart<CSupplyCurrent> ApdTecSupplyCurrent;

    void ClearTz() { Tzs.clear(); }
    void ClearVamp() { Vamps.clear(); }
    void ClearApds() { Apds.clear(); }

    bool operator==(const CRxSection&) const = default;
};

} // namespace module_orcad
