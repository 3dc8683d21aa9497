#pragma once
// A least-squares line through trace samples (16-bit levels in 1/1024 dB), over at most 128 points
// of averaged sample groups, as the event table re-fits a section's attenuation.

#include <cstdint>
#include <span>
#include <string>

namespace qvtp {

// Slope in dB per sample and intercept in dB; false, with both 0, when fewer than 2 samples lie
// between first and last (first = last included) or the range leaves the samples.
bool FitLine(long first, long last, std::span<const std::uint16_t> samples, double& slope, double& intercept);

// The attenuation column of a re-fitted section: dB/km from the fit, "  - - " when no line fits.
std::string FittedAttenuationText(long first, long last, std::span<const std::uint16_t> samples, double metresPerSample);

} // namespace qvtp
