#pragma once
// The XPresetSheet server's object counter, shared by its controls and profiles.

#include "platform/com/ServerModule.h"

namespace xpresetsheet {

class XPresetSheetObject {
public:
    static ServerModule& serverModule();
};

} // namespace xpresetsheet
