#pragma once
// A trace's raw samples are levels in 1/ScaleFactor dB: 1024 for this system's own modules, 1000
// for SOR files of other makers. The analysis engines count in 1/1024 dB, so samples of another
// scale are brought to it before they analyse them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace trace_store {

inline constexpr double kDuveScaleFactor = 1024.0;

// True when samples of this scale factor must be converted; a missing or nonsensical factor is
// taken as the engines' own.
inline bool needsRescale(double scaleFactor)
{
    return std::isfinite(scaleFactor) && scaleFactor > 0.0 && scaleFactor != kDuveScaleFactor;
}

// Converts samples in 1/scaleFactor dB to 1/1024 dB, rounded and held in 16 bits.
inline void rescaleToDuveUnits(std::span<std::uint16_t> samples, double scaleFactor)
{
    if (!needsRescale(scaleFactor))
        return;
    const double ratio = kDuveScaleFactor / scaleFactor;
    for (auto& sample : samples)
        sample = static_cast<std::uint16_t>(std::clamp(std::round(sample * ratio), 0.0, 65535.0));
}

} // namespace trace_store
