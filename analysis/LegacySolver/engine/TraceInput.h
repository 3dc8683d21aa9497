#pragma once
// The detection engine's input record, filled by the analysis class from the trace's data objects.

#include <cstdint>

namespace legacy_solver {

struct ft_TRACE_INPUT {
    const std::uint16_t* samples = nullptr; // 1/1024 dB, one value per sample
    std::uint16_t sampleCount = 0;          // at most 32000
    float pulseWidth = 0.0f;                // ns
    float range = 0.0f;                     // m
    float wavelength = 0.0f;                // nm
    std::uint8_t narrowPulse = 0;           // the minimum pulse length is 0.25 % instead of 0.5 % of 10 µs
    float acquisitionTime = 0.0f;           // min; the engine leaves it alone
    float injectionLevel = 0.0f;            // dB; 0 = none
    float samplingPeriod = 0.0f;            // s
    float reflectanceReference = 0.0f;      // dB; 0 = the backscatter level of the pulse
    float backscatterCoefficient = 0.0f;    // dB for a 1 ns pulse
    float groupIndex = 0.0f;                // the engine leaves it alone
    float launchReflectance = 0.0f;         // dB; written by the engine
    std::int16_t moduleModel = 0;
    float peakSaturationLevel = 0.0f;       // dB
    float noiseFloor = 0.0f;                // dB
    std::uint32_t acquisitionOffset = 0;    // non-zero: the trace does not start at the launch
    float injectionCorrection = 0.0f;       // dB
    float correctionNormal = 0.0f;          // dB, reflectances peaking in the normal band
    std::uint32_t acquisitionPresent = 0;   // the engine leaves it alone
    float correctionHigh = 0.0f;            // dB, reflectances peaking above the upper peak limit
    float correctionLow = 0.0f;             // dB, below the lower peak limit beyond the switch sample
    std::uint16_t switchSample = 0;         // first sample of the high-sensitivity part; 0 = none
    float upperPeakLimit = 0.0f;            // dB
    float lowerPeakLimit = 0.0f;            // dB
    float internalReflection = 0.0f;        // two levels packed in one number (launch reflectance)
};

} // namespace legacy_solver
