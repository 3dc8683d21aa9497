#pragma once
// The XInfoStrip server's object counter, shared by the bar and its panels.

#include "platform/com/ServerModule.h"

namespace xinfostrip {

class XInfoStripObject {
public:
    static ServerModule& serverModule();
};

} // namespace xinfostrip
