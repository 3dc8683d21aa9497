#pragma once
// The 2048-byte calibration memory of an older-family module, in either of its two layouts:
// layout A on modules whose bus identifier is 5084, layout B on every other one. Layout B holds
// wavelength slots 0 and 1 only, and the laser-check offset and summary tables E to H that A lacks.

#include "platform/modulebus/CalibrationData.h"

#include <array>
#include <cstdint>

namespace modulebus {

inline constexpr std::size_t kCalibrationImageSize = 2048;
inline constexpr std::uint16_t kLayoutABusIdentifier = 5084;

enum class CalibrationLayout { A, B };

using CalibrationImage = std::array<std::uint8_t, kCalibrationImageSize>;

CalibrationLayout layoutForBusIdentifier(std::uint16_t busIdentifier);

// Throws std::invalid_argument naming the field that does not fit the layout.
CalibrationImage encodeCalibration(const CalibrationData& data, CalibrationLayout layout);

} // namespace modulebus
