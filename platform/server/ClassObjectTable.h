#pragma once
// The class objects a program registered for its own process (CoRegisterClassObject).

#include "platform/com/Unknown.h"

#include <mutex>
#include <vector>

namespace server {

class ClassObjectTable {
public:
    static ClassObjectTable& instance();

    DWORD add(REFCLSID clsid, IUnknown* classObject);
    bool revoke(DWORD cookie);
    // The newest registration for the CLSID; empty when there is none.
    ComPtr<IUnknown> find(REFCLSID clsid);

private:
    struct Registration {
        CLSID clsid;
        ComPtr<IUnknown> classObject;
        DWORD cookie;
    };

    std::mutex m_mutex;
    std::vector<Registration> m_registrations;
    DWORD m_nextCookie = 1;
};

} // namespace server
