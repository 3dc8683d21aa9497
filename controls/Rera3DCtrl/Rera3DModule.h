#pragma once
// The Rera3DCtrl server's object counter, shared by its controls.

#include "platform/com/ServerModule.h"

class Rera3DObject {
public:
    static ServerModule& serverModule();
};
