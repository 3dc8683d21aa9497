/*
 * Keeps a list of running objects keyed by the display names of their monikers, guarded by one
 * mutex. Register adds an entry and returns a cookie; Revoke, or releaseWeak for a weak entry
 * whose count runs out, removes it by that cookie. Foreign code that could call back into the
 * table, such as a moniker's GetDisplayName or a final Release, is run outside the lock because
 * the mutex is not recursive.
 */
#include "platform/moniker/RunningObjectTable.h"

#include "platform/com/TaskMemory.h"

#include <algorithm>

RunningObjectTable& RunningObjectTable::instance()
{
    // Never destroyed: weak entries' objects may release through it until the process ends.
    static auto* table = ComObject<RunningObjectTable>::make().detach();
    return *table;
}

// An empty key stands for a missing or failing name. Register refuses it, so a lookup with an
// empty key matches no entry.
std::u16string RunningObjectTable::keyOf(IMoniker* name)
{
    LPOLESTR text = nullptr;
    if (!name || FAILED(name->GetDisplayName(nullptr, nullptr, &text)) || !text)
        return {};
    std::u16string key(text);
    CoTaskMemFree(text);
    return key;
}

HRESULT RunningObjectTable::Register(DWORD flags, IUnknown* object, IMoniker* name, DWORD* cookie)
{
    if (!object || !name || !cookie)
        return E_INVALIDARG;
    const std::u16string key = keyOf(name);
    if (key.empty())
        return E_INVALIDARG;
    const bool strong = (flags & ROTFLAGS_REGISTRATIONKEEPSALIVE) != 0;
    std::lock_guard lock(m_mutex);
    // A duplicate name is still added and reported by a success code. Lookups return the oldest
    // entry until that one is removed.
    bool already = false;
    for (const Entry& entry : m_entries)
        already = already || entry.name == key;
    if (strong)
        object->AddRef();
    *cookie = m_nextCookie++;
    m_entries.push_back({*cookie, key, object, strong});
    return already ? MK_S_MONIKERALREADYREGISTERED : S_OK;
}

HRESULT RunningObjectTable::Revoke(DWORD cookie)
{
    IUnknown* held = nullptr;
    {
        std::lock_guard lock(m_mutex);
        auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.cookie == cookie; });
        if (found == m_entries.end())
            return E_INVALIDARG;
        // Noted before the erase invalidates the iterator. Only a strong entry owns a reference to
        // give back.
        if (found->strong)
            held = found->object;
        m_entries.erase(found);
    }
    if (held)
        held->Release();
    return S_OK;
}

HRESULT RunningObjectTable::IsRunning(IMoniker* name)
{
    const std::u16string key = keyOf(name);
    std::lock_guard lock(m_mutex);
    for (const Entry& entry : m_entries) {
        if (entry.name == key)
            return S_OK;
    }
    return S_FALSE;
}

HRESULT RunningObjectTable::GetObject(IMoniker* name, IUnknown** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    const std::u16string key = keyOf(name);
    std::lock_guard lock(m_mutex);
    for (const Entry& entry : m_entries) {
        if (entry.name != key)
            continue;
        // Taken under the lock: a weak object's count cannot fall to zero between finding it and
        // this call, because releaseWeak needs the same lock.
        entry.object->AddRef();
        *object = entry.object;
        return S_OK;
    }
    return MK_E_UNAVAILABLE;
}

ULONG RunningObjectTable::releaseWeak(std::atomic<ULONG>& count, DWORD cookie)
{
    std::lock_guard lock(m_mutex);
    const ULONG left = --count;
    if (left == 0)
        std::erase_if(m_entries, [&](const Entry& e) { return e.cookie == cookie; });
    return left;
}
