#pragma once
// The patch applied to the ADC pipeline while acquiring; the same record travels with the
// acquisitions. The model name is a zero-terminated text of at most 30 characters.

#include "platform/com/Types.h"

#include <array>
#include <cstddef>

namespace module_orcad {

struct CAdcPatch {
    static constexpr std::size_t kModelLength = 30;

    double AdcPipelinePatchDurationToApply = 2e-8;   // s
    double AdcPipelinePatchFilterBandwidth = 5000000.0; // Hz
    LONG AdcPipelinePatchTriggerLevel = 400;         // LSB of the base sum bits
    double RelativeGlitchAmplitude = 0.0004;
    double HighSnrMaximumTraceDistortion = 0.05;     // DUVE dB
    std::array<char, kModelLength + 1> AdcModel{};

    // The first 30 characters of the text; null clears the whole field.
    void SetAdcModel(const char* text);

    bool operator==(const CAdcPatch&) const = default;
};

} // namespace module_orcad
