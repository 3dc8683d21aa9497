#pragma once
// A realistic calibration for a simulated module: the tables a factory would have measured for a
// single-mode module with the given model number and wavelengths (nm, at most four; 0 leaves a slot
// empty).

#include "platform/modulebus/CalibrationData.h"

#include <array>
#include <cstdint>

namespace modulebus {

CalibrationData defaultCalibration(std::uint16_t modelNumber, const std::array<std::uint16_t, kMaxSlots>& wavelengths);

} // namespace modulebus
