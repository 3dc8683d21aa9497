#pragma once
// The process's running-object table: objects by the display names of their monikers. A strong
// registration holds its object; a weak one does not, and its object releases through the table
// (releaseWeak), so that a lookup never hands out an object whose last reference is going.

#include "platform/com/ComObject.h"
#include "platform/moniker/MonikerInterfaces.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class RunningObjectTable : public ObjectRoot, public IRunningObjectTable {
public:
    using Interfaces = InterfaceList<IRunningObjectTable>;
    static constexpr bool kKeepsServerLoaded = false;

    static RunningObjectTable& instance();

    HRESULT Register(DWORD flags, IUnknown* object, IMoniker* name, DWORD* cookie) override;
    HRESULT Revoke(DWORD cookie) override;
    HRESULT IsRunning(IMoniker* name) override;
    HRESULT GetObject(IMoniker* name, IUnknown** object) override;

    // The Release of a weakly registered object: drops its count and, when that reaches zero,
    // its entry, in one step under the table's lock.
    ULONG releaseWeak(std::atomic<ULONG>& count, DWORD cookie);

private:
    struct Entry {
        DWORD cookie;
        std::u16string name;
        IUnknown* object;
        bool strong;
    };

    static std::u16string keyOf(IMoniker* name);

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    DWORD m_nextCookie = 1;
};
