#pragma once
// Units and markers every part of the legacy detection engine shares.

#include <cmath>

namespace DuveLegacyAnalysis {

inline constexpr double kStoredPerDb = 1024.0; // a stored sample counts 1/1024 dB
inline constexpr double kEpsilon = 2.22e-16;   // below this a level or a step counts as none
inline constexpr double kNoValue = 1000.0;     // a loss, attenuation, level or noise that does not exist
inline constexpr double kNoReflectance = -1000.0;

// The linear power of a level in dB (levels are 5·log10 of a power).
inline double PowerOf(double db) { return std::pow(10.0, 0.2 * db); }

} // namespace DuveLegacyAnalysis
