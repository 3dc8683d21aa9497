#pragma once
// What the platform's descriptor interfaces of a published object's proxy answer
// (IPlatformSetupObject's description, IPlatformSetupObject2's model number and identifier).

#include "platform/com/Types.h"

#include <string>

namespace remote {

struct PlatformDescription {
    std::u16string description;
    LONG modelNumber = 0;
    LONG identifier = 0;
};

} // namespace remote
