#pragma once
// The device agent's side of the remote API: serves the entry points of one library on the
// socket of one device. Each invocation runs on a thread of its own, so a stream held open by
// one entry point does not keep the others waiting.

#include "platform/com/FileLock.h"
#include "platform/rapi/RapiStream.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace remote {
class Channel;
}

namespace rapi {

struct Invocation;

class RapiServer {
public:
    struct BlockReply {
        HRESULT status = S_OK;
        std::vector<std::uint8_t> reply;
    };
    using BlockHandler = std::function<BlockReply(const std::vector<std::uint8_t>& request)>;
    // Talks through the stream until done; the connection closes when it returns (unless it kept
    // a reference). It must return once a read or write of the stream fails.
    using StreamHandler = std::function<void(const std::vector<std::uint8_t>& request, IRAPIStream* stream)>;

    RapiServer(std::u16string device, std::u16string library);
    ~RapiServer();
    RapiServer(const RapiServer&) = delete;
    RapiServer& operator=(const RapiServer&) = delete;

    // Handlers are added before start.
    void addBlockEntryPoint(std::u16string name, BlockHandler handler);
    void addStreamEntryPoint(std::u16string name, StreamHandler handler);

    // A value of the device's registry; keyPath starts with the root's name, such as
    // "HKEY_LOCAL_MACHINE\SOFTWARE". Keys exist as long as a value lies in them or below them.
    void setRegistryValue(std::u16string_view keyPath, std::u16string_view valueName, DWORD type,
        std::vector<std::uint8_t> data);

    // The folder holding the device's files. Callers name a file of it without any path; other
    // names are refused, so no caller reaches beyond it.
    void setFileFolder(std::filesystem::path folder);

    // Listens on the device's socket, holding its serving lock: ERROR_ALREADY_EXISTS when another
    // agent holds it (it serves the device, or is about to). What the agent serves, when given, is
    // beside the socket before it listens. A socket or folder it cannot make or use is refused with
    // E_ACCESSDENIED and an error object naming it and why.
    HRESULT start(std::string description = {});
    // Ends every connection, waits for the handlers to return and lets the device go: socket and
    // description first, the lock last.
    void stop();

private:
    struct Connection {
        int socket = -1;
        std::thread thread;
        std::atomic<bool> done {false};
    };

    HRESULT listenAt(const std::filesystem::path& path);
    // Closes the socket and removes it and the description, then lets the serving lock go.
    void letDeviceGo();
    void acceptLoop();
    void serve(Connection& connection);
    void answerService(remote::Channel& channel, const Invocation& invocation);
    LONG answerRegistry(const Invocation& invocation, std::vector<std::uint8_t>& reply);
    LONG answerFile(const Invocation& invocation, std::vector<std::uint8_t>& reply);
    void answerBlock(remote::Channel& channel, const BlockHandler& handler, const std::vector<std::uint8_t>& request);
    void runStream(remote::Channel& channel, const StreamHandler& handler, const std::vector<std::uint8_t>& request);
    // Joins the connections whose handler returned.
    void reapConnections();

    struct RegistryValue {
        std::u16string key;  // lower case
        std::u16string name; // lower case
        DWORD type = 0;
        std::vector<std::uint8_t> data;
    };

    const std::u16string m_device;
    const std::u16string m_library;
    std::map<std::u16string, BlockHandler> m_blockEntryPoints;
    std::map<std::u16string, StreamHandler> m_streamEntryPoints;

    duve::FileLock m_serving;
    bool m_described = false;
    std::string m_socketPath;
    int m_listener = -1;
    int m_wakeUp[2] = {-1, -1};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::list<Connection> m_connections;
    std::vector<RegistryValue> m_registry;
    std::filesystem::path m_fileFolder;
};

// A device file is named by itself: no path, no wildcard, nothing that reaches past the device's
// folder.
bool isPlainDeviceFileName(std::u16string_view name);

} // namespace rapi
