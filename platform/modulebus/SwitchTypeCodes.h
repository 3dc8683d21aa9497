#pragma once
// The platform's type codes of optical switches: the family (singlemode or multimode) and the
// number of inputs; the outputs are those of the switches of that type on the platform.

#include "platform/modulebus/OpticalSwitchSetup.h"

#include <cstdint>
#include <optional>

namespace modulebus {

// Type code of the bus's own modules, which are no switches.
inline constexpr std::int32_t kModuleTypeCode = 1;
inline constexpr std::int32_t kSinglemodeSwitchType = 4113;
inline constexpr std::int32_t kMultimodeSwitchType = 4132;
inline constexpr std::int32_t kMostSwitchInputs = 4;

// FiberC to FiberF are the multimode fibre codes.
inline bool isMultimodeSwitch(const OpticalSwitchSetup& setup)
{
    return setup.fibreCode >= 1 && setup.fibreCode <= 4;
}

inline std::int32_t switchTypeCode(const OpticalSwitchSetup& setup)
{
    return (isMultimodeSwitch(setup) ? kMultimodeSwitchType : kSinglemodeSwitchType) + setup.inputs - 1;
}

struct SwitchType {
    bool multimode = false;
    std::int32_t inputs = 1;
};

// Nothing for a code that names no switch type.
inline std::optional<SwitchType> switchTypeOf(std::int32_t typeCode)
{
    for (const bool multimode : {false, true}) {
        const std::int32_t first = multimode ? kMultimodeSwitchType : kSinglemodeSwitchType;
        if (typeCode >= first && typeCode < first + kMostSwitchInputs)
            return SwitchType{multimode, typeCode - first + 1};
    }
    return std::nullopt;
}

} // namespace modulebus
