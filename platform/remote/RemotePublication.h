#pragma once
// An object this process offers to the user's other processes under its running name (the
// display name of its moniker, as the running-object table knows it). Clients reach it through
// BindRunningObject (RemoteBinding.h): their IDispatch calls arrive here by dispatch id with
// their arguments by value, run on a thread of the connection, and the object's connection-point
// events go back to them. The object stays published until the publication is destroyed.

#include "platform/com/ComObject.h"
#include "platform/remote/PlatformDescription.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

inline constexpr HRESULT CO_E_OBJISREG = hresultOf(0x800401FB);

namespace remote {

class Channel;

class RemotePublication {
public:
    // Fails with E_ACCESSDENIED when the socket folder is not the user's own, and with
    // CO_E_OBJISREG when a live process publishes the name already; a socket left by a process
    // that ended is replaced.
    static HRESULT publish(std::u16string runningName, IUnknown* object, PlatformDescription description,
        std::unique_ptr<RemotePublication>& publication);

    // Stops listening, ends every connection and its event subscription, and waits for them.
    ~RemotePublication();
    RemotePublication(const RemotePublication&) = delete;
    RemotePublication& operator=(const RemotePublication&) = delete;

    const std::u16string& runningName() const { return m_runningName; }

private:
    struct Connection;

    RemotePublication(std::u16string runningName, IUnknown* object, PlatformDescription description);

    HRESULT listen();
    void acceptLoop();
    void serve(Connection& connection);
    bool answer(Channel& channel, const std::vector<std::uint8_t>& request);
    void forwardEvents(Connection& connection, const GUID& events);
    void reapFinished();

    const std::u16string m_runningName;
    ComPtr<IUnknown> m_object;
    const PlatformDescription m_description;
    std::string m_socketPath;
    int m_listener = -1;
    int m_wake = -1;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::list<std::unique_ptr<Connection>> m_connections;
};

} // namespace remote
