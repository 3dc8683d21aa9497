/*
 * Holds the server's one module object, built on first use.
 */
#include "controls/Rera3DCtrl/Rera3DModule.h"

ServerModule& Rera3DObject::serverModule()
{
    static ServerModule module;
    return module;
}
