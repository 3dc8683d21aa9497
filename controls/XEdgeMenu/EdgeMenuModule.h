#pragma once
// The XEdgeMenu server's object counter, shared by its control, item, collection and page classes.

#include "platform/com/ServerModule.h"

namespace xedgemenu {

class EdgeMenuObject {
public:
    static ServerModule& serverModule();
};

} // namespace xedgemenu
