#pragma once
// The acquisition classes of the family calibration tables, as bits of a row's class mask.

namespace DuveLegacyAnalysis::calibration {

inline constexpr int C0 = 1;
inline constexpr int C17 = 2;
inline constexpr int C33 = 4;
inline constexpr int C50 = 8;
inline constexpr int C51 = 16;
inline constexpr int kAnyK = 1 << 30;

} // namespace DuveLegacyAnalysis::calibration
