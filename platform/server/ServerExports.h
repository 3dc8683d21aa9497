#pragma once
// The four entry points of a server library, made from its class table:
//
//   DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, TraceStoreModule::serverModule())
//
// where kClasses is a static array of server::ClassEntry, the second argument a pointer to a
// server::TypeLibEntry (or nullptr), and the third the ServerModule that counts the server's
// objects and locks. The module path that registration writes is the library's own, from dladdr.

#include "platform/com/ServerModule.h"
#include "platform/server/Registration.h"

#define DUVE_SERVER_EXPORTS(classTable, typeLib, module)                                                    \
    extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)                            \
    {                                                                                                        \
        return server::getClassObject(classTable, clsid, riid, ppv);                                         \
    }                                                                                                        \
    extern "C" HRESULT DllCanUnloadNow()                                                                     \
    {                                                                                                        \
        return (module).canUnloadNowResult();                                                                \
    }                                                                                                        \
    extern "C" HRESULT DllRegisterServer()                                                                   \
    {                                                                                                        \
        return server::registerServer(classTable, server::modulePathOf(static_cast<const void*>(classTable)), \
            typeLib);                                                                                        \
    }                                                                                                        \
    extern "C" HRESULT DllUnregisterServer()                                                                 \
    {                                                                                                        \
        return server::unregisterServer(classTable, typeLib);                                                \
    }
