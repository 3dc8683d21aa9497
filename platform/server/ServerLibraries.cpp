/*
 * Resolves a library path to its DllGetClassObject entry, loading the library on the first request
 * and answering later ones from a map guarded by one mutex. The class request itself runs after
 * that lock is released, so a slow or re-entrant entry point does not hold up requests for other
 * classes.
 */
#include "platform/server/ServerLibraries.h"

#include <cstdio>
#include <dlfcn.h>

namespace server {

ServerLibraries& ServerLibraries::instance()
{
    // Never destroyed: threads still creating objects while the process exits keep using it.
    static auto* libraries = new ServerLibraries;
    return *libraries;
}

HRESULT ServerLibraries::getClassObject(const std::string& path, REFCLSID clsid, REFIID riid, void** ppv)
{
    GetClassObject entry = nullptr;
    if (HRESULT hr = entryPoint(path, entry); FAILED(hr))
        return hr;
    return entry(clsid, riid, ppv);
}

HRESULT ServerLibraries::entryPoint(const std::string& path, GetClassObject& entry)
{
    std::lock_guard lock(m_mutex);
    if (auto it = m_loaded.find(path); it != m_loaded.end()) {
        entry = it->second;
        return S_OK;
    }
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "server: cannot load %s: %s\n", path.c_str(), ::dlerror());
        return CO_E_DLLNOTFOUND;
    }
    void* symbol = ::dlsym(library, "DllGetClassObject");
    if (!symbol) {
        std::fprintf(stderr, "server: %s has no DllGetClassObject\n", path.c_str());
        ::dlclose(library);
        return CO_E_ERRORINDLL;
    }
    entry = reinterpret_cast<GetClassObject>(symbol);
    // Only successes are remembered, so a path that failed is tried again on the next request.
    m_loaded.emplace(path, entry);
    return S_OK;
}

} // namespace server
