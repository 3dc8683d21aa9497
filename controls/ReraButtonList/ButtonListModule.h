#pragma once
// The ReraButtonList server's object counter, shared by its control and item classes.

#include "platform/com/ServerModule.h"

namespace rerabuttonlist {

class ButtonListObject {
public:
    static ServerModule& serverModule();
};

} // namespace rerabuttonlist
