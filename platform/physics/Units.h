#pragma once
// The speed of light and the distance scale of a trace. A sample's time is a round trip, so a
// metre of fibre takes twice its group delay; the helix factor (percent) is the share of cable
// length the fibre's twist adds, which the distances shown along the cable leave out.

namespace physics {

inline constexpr double kSpeedOfLight = 299792458.0; // m/s in vacuum
// A frequency in terahertz times its wavelength in nanometres.
inline constexpr double kTerahertzNanometres = kSpeedOfLight / 1000.0;

// Metres along the cable per second of round-trip time.
constexpr double metresPerSecond(double groupIndex, double helixFactor)
{
    return (100.0 - helixFactor) * kSpeedOfLight / (groupIndex * 200.0);
}

// Seconds of round-trip time per metre along the cable.
constexpr double secondsPerMetre(double groupIndex, double helixFactor)
{
    return groupIndex * 200.0 / ((100.0 - helixFactor) * kSpeedOfLight);
}

} // namespace physics
