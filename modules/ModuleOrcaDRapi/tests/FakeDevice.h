#pragma once
// A small fake of the handheld device for the remote module tests: an agent in this process that
// serves every entry point of the table, records what it was sent and answers what the test set,
// and holds the notification stream so that the test can write codes on it.

#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"
#include "platform/rapi/RapiServer.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace module_orcad::rapi_test {

using Bytes = std::vector<std::uint8_t>;

struct Invocation {
    std::u16string entryPoint;
    Bytes request;
};

class FakeDevice {
public:
    // The device is named after the running test, so that no two tests share an agent.
    FakeDevice();
    ~FakeDevice();

    void setServerVersion(std::uint16_t version) { m_version = version; }
    // What an entry point answers from now on (default: S_OK and no bytes).
    void answer(std::u16string_view entryPoint, HRESULT status, Bytes reply = {});
    void setRegistryText(std::u16string_view subKey, std::u16string_view value, std::u16string_view text, bool withTerminator);

    // The folder of the device's files.
    void setFileFolder(const std::filesystem::path& folder) { m_server.setFileFolder(folder); }

    HRESULT start();
    // The agent goes away: every connection ends.
    void stop();

    std::vector<Invocation> invocations() const;
    std::vector<Invocation> invocationsOf(std::u16string_view entryPoint) const;
    void forget();

    // Writes on the notification stream once the class opened it.
    void notify(const Bytes& bytes);
    // Ends the notification stream from the device's side.
    void closeNotifications();
    // Waits for the close code the desktop sends; false when it did not come in time.
    bool waitForCloseCode();

private:
    void serveNotifications(IRAPIStream* stream);

    std::u16string m_device;
    ::rapi::RapiServer m_server;
    std::uint16_t m_version = 3;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::u16string, ::rapi::RapiServer::BlockReply, std::less<>> m_answers;
    std::vector<Invocation> m_invocations;
    IRAPIStream* m_stream = nullptr;
    bool m_closeSeen = false;
    bool m_streamEnded = false;
    bool m_endStream = false;
};

} // namespace module_orcad::rapi_test
