#pragma once
// The XMoreCtrl server's object counter, shared by its two controls.

#include "platform/com/ServerModule.h"

class XMoreObject {
public:
    static ServerModule& serverModule();
};
