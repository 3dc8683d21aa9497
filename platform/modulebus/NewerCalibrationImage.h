#pragma once
// The bytes a newer-family module holds: its calibration memory image (the 31-byte header with
// the magic "RERA ORCAD CALIBRATION", the object tree in its latest layout and the CRC-32 of the
// tree) and its 127-byte module-information record.

#include "platform/modulebus/NewerCalibration.h"

#include <array>
#include <cstdint>
#include <vector>

namespace modulebus {

inline constexpr std::size_t kNewerInfoRecordSize = 127;

std::vector<std::uint8_t> encodeNewerCalibrationImage(const NewerCalibration& calibration);
std::array<std::uint8_t, kNewerInfoRecordSize> newerInfoRecord(const NewerCalibration& calibration);

} // namespace modulebus
