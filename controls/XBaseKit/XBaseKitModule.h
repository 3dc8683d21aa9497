#pragma once
// The XBaseKit server's object counter, shared by all its classes.

#include "platform/com/ServerModule.h"

class XBaseKitObject {
public:
    static ServerModule& serverModule();
};
