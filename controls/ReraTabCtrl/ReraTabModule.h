#pragma once
// What the ReraTabCtrl controls share: the server's object counter and the component's help file,
// which every tab that loads or sets one makes the file that context help uses.

#include "platform/com/ServerModule.h"

#include <string>

class ReraTabObject {
public:
    static ServerModule& serverModule();
    static std::u16string& componentHelpFile();
};
