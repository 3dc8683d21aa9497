/*
 * Function-local statics give all the server's controls one shared instance, created on first use.
 */
#include "controls/ReraTabCtrl/ReraTabModule.h"

ServerModule& ReraTabObject::serverModule()
{
    static ServerModule module;
    return module;
}

std::u16string& ReraTabObject::componentHelpFile()
{
    static std::u16string file;
    return file;
}
