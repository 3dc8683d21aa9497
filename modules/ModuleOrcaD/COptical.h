#pragma once
// One optical section: typical losses (dB), six test statuses, the internal fibre's minimum
// length (m), its fibre code and output port.

#include "platform/com/Types.h"

namespace module_orcad {

struct COptical {
    double TypicalLaserToOutputLoss = 0.0;
    double TypicalOutputToApdLoss = 0.0;
    LONG DynamicRangeTestStatus = 0;
    LONG LinearityTestStatus = 0;
    LONG MeasurementTestStatus = 0;
    LONG LossExactitudeTestStatus = 0;
    LONG OverTemperatureTestStatus = 0;
    LONG DeadZoneTestStatus = 0;
    double InternalFiberMinimumLength = 0.0;
    BYTE FiberCode = 0;
    BYTE OutputPort = 0;

    bool operator==(const COptical&) const = default;
};

} // namespace module_orcad
