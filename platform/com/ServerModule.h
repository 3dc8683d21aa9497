#pragma once
// The counters that keep a server loaded: live objects and class-factory locks.
//
// A server keeps one ServerModule and binds its classes to it with a static member function
//   static ServerModule& serverModule();
// (usually in a base class the server's classes share). Classes without one count in
// ServerModule::process(), the module of the platform itself.

#include "platform/com/Types.h"

#include <atomic>

class ServerModule {
public:
    ServerModule() = default;
    ServerModule(const ServerModule&) = delete;
    ServerModule& operator=(const ServerModule&) = delete;

    void objectCreated() { ++m_objects; }
    void objectDestroyed() { --m_objects; }
    void lock() { ++m_locks; }
    void unlock() { --m_locks; }

    LONG objectCount() const { return m_objects; }
    LONG lockCount() const { return m_locks; }
    bool canUnloadNow() const { return m_objects == 0 && m_locks == 0; }
    // The answer of DllCanUnloadNow.
    HRESULT canUnloadNowResult() const { return canUnloadNow() ? S_OK : S_FALSE; }

    static ServerModule& process();

private:
    std::atomic<LONG> m_objects{0};
    std::atomic<LONG> m_locks{0};
};

template <class T>
ServerModule& serverModuleOf()
{
    if constexpr (requires { T::serverModule(); })
        return T::serverModule();
    else
        return ServerModule::process();
}
