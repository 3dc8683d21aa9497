#pragma once
// The texts of the values the measurement and information pages show: a value that does not exist
// reads "*****", a loss beyond 100 dB is clipped, an ORL below 0 is shown by its magnitude.

#include <string>

namespace measure_text {

inline constexpr const char* kMissing = "*****";

// Four-point or LSA loss in dB: "> 100", "< -100", else the value (a tiny negative reads 0).
std::string Loss(double value, int decimals);
// Three-point reflectance; saturated puts ">" in front (the level under B reached saturation).
std::string Reflectance(double value, int decimals, bool saturated);
// LSA attenuation, given in dB/km.
std::string Attenuation(double dbPerKm, int decimals);
// Two-point attenuation over distanceKm from the levels under A and B.
std::string TwoPointAttenuation(double levelA, double levelB, double distanceKm, int decimals);
// A-B ORL or span ORL: not finite or 0 missing; below 0 "<" and the magnitude.
std::string Orl(double value, int decimals);

} // namespace measure_text
