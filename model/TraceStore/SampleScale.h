#pragma once
// A trace's raw samples are levels in 1/ScaleFactor dB: 1024 for this system's own modules, 1000
// for SOR files of other makers. The analysis engines count in 1/1024 dB, so samples of another
// scale are brought to it before they analyse them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace trace_store {

inline constexpr double kDuveScaleFactor = 1024.0;
// The highest sample the engines' units hold; a level above it reads there.
inline constexpr std::uint16_t kTopSample = 65535;
inline constexpr double kTopLevel = kTopSample / kDuveScaleFactor; // dB
// How far under its limit a receiver's clipped top may ripple: a few hundredths of a dB.
inline constexpr double kClippedTopRipple = 1.0 / 16.0; // dB

// True when samples of this scale factor must be converted; a missing or nonsensical factor is
// taken as the engines' own.
inline bool needsRescale(double scaleFactor)
{
    return std::isfinite(scaleFactor) && scaleFactor > 0.0 && scaleFactor != kDuveScaleFactor;
}

// Converts samples in 1/scaleFactor dB to 1/1024 dB, rounded and held in 16 bits. Each code is
// converted once: a long trace repeats its codes many times, and rounding each sample cost more
// than the rest of preparing it for the engines.
inline void rescaleToDuveUnits(std::span<std::uint16_t> samples, double scaleFactor)
{
    if (!needsRescale(scaleFactor))
        return;
    const double ratio = kDuveScaleFactor / scaleFactor;
    constexpr std::int32_t kNotConverted = -1;
    std::vector<std::int32_t> converted(std::size_t(kTopSample) + 1, kNotConverted);
    for (auto& sample : samples) {
        auto& code = converted[sample];
        if (code == kNotConverted)
            code = static_cast<std::int32_t>(std::clamp(std::round(sample * ratio), 0.0, double(kTopSample)));
        sample = static_cast<std::uint16_t>(code);
    }
}

} // namespace trace_store
