#include "controls/XMoreCtrl/XMoreModule.h"

ServerModule& XMoreObject::serverModule()
{
    static ServerModule module;
    return module;
}
