#pragma once
// The XTrimmer server's object counter, shared by the tuning list and its collection classes.

#include "platform/com/ServerModule.h"

namespace xtrimmer {

class TrimmerObject {
public:
    static ServerModule& serverModule();
};

} // namespace xtrimmer
