#pragma once
// The fields of the ADC pipeline patch, shared by the record the traces carry (AdcPatch) and the
// calibration object the newer module keeps in its memory (CEepromAdcPatch): seconds, hertz,
// least significant bits of the base sum, the maker's name, a ratio, DUVE dB.

#include "platform/persistence/FieldTable.h"

namespace trace_store {

struct AdcPatchFields {
    static constexpr DWORD kStreamVersion = 2;
    static constexpr DWORD kOldestStreamVersion = 1;
    enum Field : size_t {
        kAdcPipelinePatchDurationToApply, kAdcPipelinePatchFilterBandwidth, kAdcPipelinePatchTriggerLevel, kAdcModel,
        kRelativeGlitchAmplitude, kHighSnrMaximumTraceDistortion,
    };
    static constexpr persistence::FieldDesc kFields[] = {
        {.name = u"AdcPipelinePatchDurationToApply", .kind = persistence::FieldKind::Double, .doubleDefault = 2e-8},
        {.name = u"AdcPipelinePatchFilterBandwidth", .kind = persistence::FieldKind::Double, .doubleDefault = 5000000.0},
        {.name = u"AdcPipelinePatchTriggerLevel", .kind = persistence::FieldKind::Int32, .intDefault = 400},
        {.name = u"AdcModel", .kind = persistence::FieldKind::String},
        {.name = u"RelativeGlitchAmplitude", .kind = persistence::FieldKind::Double, .doubleDefault = 0.0004,
         .firstVersion = 2},
        {.name = u"HighSnrMaximumTraceDistortion", .kind = persistence::FieldKind::Double, .doubleDefault = 0.05,
         .firstVersion = 2},
    };
};

} // namespace trace_store
