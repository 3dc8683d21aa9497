#pragma once
// One pulse driver of the transmitter card: its position, resistor value (ohm), the optional
// laser on it and the time (s) its pulse takes to the output connector, with that time's status.

#include "modules/ModuleOrcaD/CLaser.h"

namespace module_orcad {

struct CPulsor {
    BYTE Position = 0;
    double ResistorValue = 0.0;
    CalibrationPart<CLaser> Laser;
    LONG TimeToOutputConnectorCalibrationStatus = 0;
    double TimeToOutputConnector = 0.0;

    bool operator==(const CPulsor&) const = default;
};

} // namespace module_orcad
