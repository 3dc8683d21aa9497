/*
 * Finds class objects and creates instances from them. CoCreateInstance goes through
 * CoGetClassObject, which asks the process's own table first and then the library path stored in
 * the registry. Cookies from registering are what revoking takes.
 */
#include "platform/server/ComApi.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ClassObjectTable.h"
#include "platform/server/ServerLibraries.h"

HRESULT CoGetClassObject(REFCLSID clsid, DWORD, void*, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    *ppv = nullptr;
    // A registered class object settles the matter: if it refuses the interface, that error is
    // returned and the registry is not tried.
    if (auto classObject = server::ClassObjectTable::instance().find(clsid))
        return classObject->QueryInterface(riid, ppv);
    auto path = registry::readString(HKEY_CLASSES_ROOT, "CLSID\\" + guidToString(clsid) + "\\InprocServer32");
    // An empty path counts as unregistered, as there is no library to load.
    if (!path || path->empty())
        return REGDB_E_CLASSNOTREG;
    return server::ServerLibraries::instance().getClassObject(*path, clsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD clsContext, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    *ppv = nullptr;
    // Holds the factory only for this call; the new object must keep itself alive.
    ComPtr<IClassFactory> factory;
    if (HRESULT hr = CoGetClassObject(clsid, clsContext, nullptr, IID_IClassFactory, factory.putVoid()); FAILED(hr))
        return hr;
    return factory->CreateInstance(outer, riid, ppv);
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD, DWORD, DWORD* cookie)
{
    if (!classObject || !cookie)
        return E_INVALIDARG;
    *cookie = server::ClassObjectTable::instance().add(clsid, classObject);
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie)
{
    return server::ClassObjectTable::instance().revoke(cookie) ? S_OK : CO_E_OBJNOTREG;
}

HRESULT OleRun(IUnknown* object)
{
    // No class of this system needs a separate running step: every object runs once created.
    return object ? S_OK : E_INVALIDARG;
}
