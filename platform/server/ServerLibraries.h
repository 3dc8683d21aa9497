#pragma once
// The server libraries loaded for class creation, one per path, loaded on first use and kept
// until the process ends.

#include "platform/com/Unknown.h"

#include <map>
#include <mutex>
#include <string>

namespace server {

class ServerLibraries {
public:
    static ServerLibraries& instance();

    // Asks the library's DllGetClassObject; CO_E_DLLNOTFOUND when the library does not load,
    // CO_E_ERRORINDLL when it has no such entry point.
    HRESULT getClassObject(const std::string& path, REFCLSID clsid, REFIID riid, void** ppv);

private:
    using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);

    HRESULT entryPoint(const std::string& path, GetClassObject& entry);

    std::mutex m_mutex;
    std::map<std::string, GetClassObject> m_loaded;
};

} // namespace server
