#pragma once
// The plug-in cards of the oldest instruments and the values their traces did not store: the
// card's name, a level in dB, the typical backscatter of a pulse and a noise level by model.

#include <cstdint>
#include <string_view>

// Empty for an index outside 0..8. Descriptions are single-byte; the micro sign is 0xE6.
std::string_view CardModelName(std::int32_t card);
std::string_view CardDescription(std::int32_t card);

// Level in dB of a card at a pulse width (ns) and wavelength (nm).
double CardLevel(float pulseWidth, float wavelength, std::int16_t card, std::uint8_t optionBits, std::int16_t cardMode);

// Backscatter level in dB of a pulse; 0 for a card and wavelength without a factor.
double CardBackscatter(float pulseWidth, float wavelength, std::int16_t card);

struct OlderNoiseInput {
    float pulseWidth = 0;     // ns
    float distanceRange = 0;  // m
    std::int8_t laserMode = 0;
    std::uint8_t modelNumber = 0;
};

// Noise level in 1/1024 dB; the classes are derived from the pulse width and range when both are -1.
std::uint32_t OlderNoiseLevel(const OlderNoiseInput& trace, std::int32_t pulseClass = -1, std::int32_t rangeClass = -1);
