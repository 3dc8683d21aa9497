#include "controls/XFrameClamp/XFrameClampModule.h"

ServerModule& XFrameClampObject::serverModule()
{
    static ServerModule module;
    return module;
}
