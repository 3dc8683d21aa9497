#include "controls/XBaseKit/XBaseKitModule.h"

ServerModule& XBaseKitObject::serverModule()
{
    static ServerModule module;
    return module;
}
