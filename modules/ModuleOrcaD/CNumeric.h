#pragma once
// The numeric (acquisition) board: memory geometry, base-sum width, pulse-width generator and
// DCM timing (s), overheads in sampling periods, its supply current and the versions recorded at
// calibration.

#include "modules/ModuleOrcaD/CSupplyCurrent.h"
#include "platform/com/Types.h"

namespace module_orcad {

struct CNumeric {
    BYTE MemoryWidth = 0;
    BYTE MemoryDepth = 17; // a power of 2
    BYTE BaseSumBits = 0;
    double MaxResolution = 0.0;
    BYTE PhasesDcmResolution = 0;
    USHORT FrameOverhead = 0;
    USHORT AcquisitionOverhead = 0;
    double DcmStepMeanSetupTime = 0.0;
    double DacAdcDitherAccessTime = 0.0;
    double PwcPeriod = 0.0;
    double PwfC0 = 0.0;
    double PwfC1 = 0.0;
    CSupplyCurrent SupplyCurrent;
    ULONG FPGAVersionAtCalibration = 0;
    ULONG CpldSpiBridgeVersion = 0;

    bool operator==(const CNumeric&) const = default;
};

} // namespace module_orcad
