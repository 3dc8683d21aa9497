#pragma once
// The four entry points of a server library, made from its class table:
//
//   DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, TraceStoreModule::serverModule())
//
// where kClasses is the class table (a static array of server::ClassEntry or a span over one), the
// second argument a pointer to a server::TypeLibEntry (or nullptr), and the third the ServerModule
// that counts the server's objects and locks. The module path that registration writes is the
// library's own, from dladdr on an anchor the library holds.

#include "platform/com/ServerModule.h"
#include "platform/server/Registration.h"

// A server library shows only its entry points; the build hides the rest of its symbols.
#define DUVE_SERVER_ENTRY extern "C" __attribute__((visibility("default")))

#define DUVE_SERVER_EXPORTS(classTable, typeLib, module)                                                    \
    namespace {                                                                                              \
    const char duveServerAnchor = 0;                                                                         \
    }                                                                                                        \
    DUVE_SERVER_ENTRY HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)                     \
    {                                                                                                        \
        return server::getClassObject(classTable, clsid, riid, ppv);                                         \
    }                                                                                                        \
    DUVE_SERVER_ENTRY HRESULT DllCanUnloadNow()                                                              \
    {                                                                                                        \
        return (module).canUnloadNowResult();                                                                \
    }                                                                                                        \
    DUVE_SERVER_ENTRY HRESULT DllRegisterServer()                                                            \
    {                                                                                                        \
        return server::registerServer(classTable, server::modulePathOf(&duveServerAnchor), typeLib);         \
    }                                                                                                        \
    DUVE_SERVER_ENTRY HRESULT DllUnregisterServer()                                                          \
    {                                                                                                        \
        return server::unregisterServer(classTable, typeLib);                                                \
    }
