#include "platform/server/ClassObjectTable.h"

#include <algorithm>

namespace server {

ClassObjectTable& ClassObjectTable::instance()
{
    // Never destroyed: threads still creating objects while the process exits keep using it.
    static auto* table = new ClassObjectTable;
    return *table;
}

DWORD ClassObjectTable::add(REFCLSID clsid, IUnknown* classObject)
{
    std::lock_guard lock(m_mutex);
    DWORD cookie = m_nextCookie++;
    m_registrations.push_back({clsid, classObject, cookie});
    return cookie;
}

bool ClassObjectTable::revoke(DWORD cookie)
{
    ComPtr<IUnknown> released; // after the lock: its last Release may call back in
    std::lock_guard lock(m_mutex);
    auto it = std::find_if(m_registrations.begin(), m_registrations.end(), [&](const auto& r) { return r.cookie == cookie; });
    if (it == m_registrations.end())
        return false;
    released = std::move(it->classObject);
    m_registrations.erase(it);
    return true;
}

ComPtr<IUnknown> ClassObjectTable::find(REFCLSID clsid)
{
    std::lock_guard lock(m_mutex);
    auto it = std::find_if(m_registrations.rbegin(), m_registrations.rend(), [&](const auto& r) { return r.clsid == clsid; });
    return it == m_registrations.rend() ? nullptr : it->classObject;
}

} // namespace server
