#pragma once
// The XRotary server's object counter, shared by the knob and its item classes.

#include "platform/com/ServerModule.h"

namespace xrotary {

class RotaryObject {
public:
    static ServerModule& serverModule();
};

} // namespace xrotary
