#pragma once
// The transmitter section: the laser supply DAC with its delays (s), the optional locator, the
// pulse drivers, the supply currents of the lasers and of one TEC, the thermistor pull-up
// (ohm), the TEC DAC width and the resolution table of each kind of measurement.

#include "modules/ModuleOrcaD/CPulsor.h"
#include "modules/ModuleOrcaD/CVfl.h"

namespace module_orcad {

struct CTxSection {
    BYTE VlasDacResolution = 0;
    double VlasDacC0 = 0.0;
    double VlasDacC1 = 0.0;
    double VlasDacDelay = 0.0;
    double VlasDacDelayPeriod = 1e-6;
    double VlasBleedDelay = 0.05;
    CalibrationPart<CVfl> Vfl;
    CalibrationList<CPulsor> Pulsors;
    CSupplyCurrent VlasSupplyCurrent;
    CSupplyCurrent TecSupplyCurrent;
    double ThermistorPullUpResistor = 10000.0;
    BYTE TecDacResolution = 12;
    LONG StandardResolutionTableToUse = 0;
    LONG HighResolutionTableToUse = 0;
    LONG RealTimeResolutionTableToUse = 0;

    void ClearPulsors() { Pulsors.clear(); }

    bool operator==(const CTxSection&) const = default;
};

} // namespace module_orcad
