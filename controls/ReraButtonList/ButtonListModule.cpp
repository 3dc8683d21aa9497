#include "controls/ReraButtonList/ButtonListModule.h"

ServerModule& ButtonListObject::serverModule()
{
    static ServerModule module;
    return module;
}
