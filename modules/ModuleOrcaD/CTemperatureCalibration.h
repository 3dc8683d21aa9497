#pragma once
// The VApd DAC code (LSB) to use at one calibration temperature (degrees C).

#include "platform/com/Types.h"

#include <cstdint>

namespace module_orcad {

struct CTemperatureCalibration {
    SHORT VapdDacCode = 0;
    std::int8_t Temperature = 0;

    bool operator==(const CTemperatureCalibration&) const = default;
};

} // namespace module_orcad
