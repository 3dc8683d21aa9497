#pragma once
// The XFrameClamp server's object counter, shared by its control and item classes.

#include "platform/com/ServerModule.h"

class XFrameClampObject {
public:
    static ServerModule& serverModule();
};
