#pragma once
// The values of the settings and gain modes that the measurement sequences and the plan test.

#include "platform/com/Types.h"

namespace module_orcad::acq {

// EGainMode.
inline constexpr LONG kLowGain = 0;
inline constexpr LONG kNormalGain = 1;
inline constexpr LONG kHighGain = 2;
// EAcquisitionMode.
inline constexpr LONG kModeTime = 0;
inline constexpr LONG kModeRealTime = 1;
inline constexpr LONG kModeAveraging = 2;
inline constexpr LONG kModeContinuous = 3;
// ERepetitionPeriodOption.
inline constexpr LONG kOptimize = 0;
inline constexpr LONG kSafe = 1;
inline constexpr LONG kCustomPeriod = 2;
// EGainModeOption.
inline constexpr LONG kCustomGainMode = 2;

} // namespace module_orcad::acq
