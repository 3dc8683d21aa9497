#include "platform/rapi/RapiServer.h"

#include "platform/com/SocketAddress.h"
#include "platform/rapi/AgentFiles.h"
#include "platform/rapi/RapiWire.h"
#include "platform/remote/RemoteChannel.h"
#include "platform/rapi/DeviceFiles.h"
#include "platform/win/WinConstants.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace rapi {

namespace {

// Library names are matched as the device's file system matches them: without regard to case.
bool sameLibrary(std::u16string_view a, std::u16string_view b)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

std::u16string lowerCase(std::u16string_view text)
{
    std::u16string lower(text);
    for (auto& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
    return lower;
}

// A key holds a value when it is the value's key or one of its parents.
bool keyHolds(std::u16string_view key, std::u16string_view valueKey)
{
    return valueKey == key || (valueKey.size() > key.size() && valueKey.starts_with(key) && valueKey[key.size()] == u'\\');
}

// Far below the connection's frame limit.
constexpr std::uintmax_t kMaxFileSize = 32u << 20;

// A device file is named by itself, with at most a leading backslash for the device's root.
bool fileOfFolder(const std::filesystem::path& folder, std::u16string_view name, std::filesystem::path& path)
{
    while (!name.empty() && name.front() == u'\\')
        name.remove_prefix(1);
    if (!isPlainDeviceFileName(name))
        return false;
    path = folder / std::filesystem::path(std::u16string(name));
    return true;
}

} // namespace

bool isPlainDeviceFileName(std::u16string_view name)
{
    return !name.empty() && name != u"." && name != u".."
        && name.find_first_of(std::u16string_view(u"\\/*?:\0", 6)) == std::u16string_view::npos;
}

RapiServer::RapiServer(std::u16string device, std::u16string library)
    : m_device(std::move(device)), m_library(std::move(library))
{
}

RapiServer::~RapiServer()
{
    stop();
}

void RapiServer::addBlockEntryPoint(std::u16string name, BlockHandler handler)
{
    m_blockEntryPoints[std::move(name)] = std::move(handler);
}

void RapiServer::addStreamEntryPoint(std::u16string name, StreamHandler handler)
{
    m_streamEntryPoints[std::move(name)] = std::move(handler);
}

void RapiServer::setFileFolder(std::filesystem::path folder)
{
    std::lock_guard lock(m_mutex);
    m_fileFolder = std::move(folder);
}

void RapiServer::setRegistryValue(std::u16string_view keyPath, std::u16string_view valueName, DWORD type,
    std::vector<std::uint8_t> data)
{
    RegistryValue value {lowerCase(keyPath), lowerCase(valueName), type, std::move(data)};
    std::lock_guard lock(m_mutex);
    std::erase_if(m_registry, [&](const RegistryValue& old) { return old.key == value.key && old.name == value.name; });
    m_registry.push_back(std::move(value));
}

HRESULT RapiServer::start(std::string description)
{
    if (m_listener >= 0)
        return S_OK;
    std::filesystem::path path;
    HRESULT hr = deviceSocketPath(m_device, path);
    if (FAILED(hr))
        return hr;
    hr = lockDevice(m_device, DeviceLock::Serving, m_serving);
    if (hr == S_FALSE)
        return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
    if (FAILED(hr))
        return hr;
    // From here on the device is this server's: what an agent that died left is taken over.
    if (!description.empty()) {
        hr = describeAgent(m_device, description);
        m_described = SUCCEEDED(hr);
    }
    if (SUCCEEDED(hr))
        hr = listenAt(path);
    if (FAILED(hr)) {
        letDeviceGo();
        return hr;
    }
    m_acceptor = std::thread([this] { acceptLoop(); });
    return S_OK;
}

HRESULT RapiServer::listenAt(const std::filesystem::path& path)
{
    const char* const socketName = "the device's socket";
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return refuseDeviceFile(socketName, path, "cannot be replaced", errno);
    sockaddr_un address;
    if (!duve::socketAddress(path, address))
        return E_INVALIDARG;
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return refuseDeviceFile(socketName, path, "cannot be made", errno);
    m_listener = listener;
    m_socketPath = path.string();
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        m_socketPath.clear();
        return refuseDeviceFile(socketName, path, "cannot be made", errno);
    }
    if (::chmod(path.c_str(), 0600) != 0)
        return refuseDeviceFile(socketName, path, "cannot be kept to the user", errno);
    if (::listen(listener, 16) != 0 || ::pipe2(m_wakeUp, O_CLOEXEC) != 0)
        return refuseDeviceFile(socketName, path, "cannot be listened on", errno);
    return S_OK;
}

void RapiServer::letDeviceGo()
{
    if (m_listener >= 0)
        ::close(m_listener);
    if (!m_socketPath.empty())
        ::unlink(m_socketPath.c_str());
    for (int& end : m_wakeUp) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    m_listener = -1;
    m_socketPath.clear();
    if (m_described)
        forgetAgentDescription(m_device);
    m_described = false;
    m_serving.release();
}

void RapiServer::stop()
{
    if (m_listener < 0)
        return;
    const char wake = 1;
    while (::write(m_wakeUp[1], &wake, 1) < 0 && errno == EINTR) { }
    m_acceptor.join();

    std::vector<Connection*> running;
    {
        std::lock_guard lock(m_mutex);
        for (Connection& connection : m_connections) {
            if (connection.socket >= 0)
                ::shutdown(connection.socket, SHUT_RDWR);
            running.push_back(&connection);
        }
    }
    for (Connection* connection : running)
        connection->thread.join();
    m_connections.clear();
    letDeviceGo();
}

void RapiServer::acceptLoop()
{
    for (;;) {
        pollfd waiting[2] = {{m_listener, POLLIN, 0}, {m_wakeUp[0], POLLIN, 0}};
        if (::poll(waiting, 2, -1) < 0 && errno != EINTR)
            return;
        if (waiting[1].revents != 0)
            return;
        if ((waiting[0].revents & POLLIN) == 0)
            continue;
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        if (!remote::peerIsSameUser(socket)) {
            ::close(socket);
            continue;
        }
        reapConnections();
        std::lock_guard lock(m_mutex);
        Connection& connection = m_connections.emplace_back();
        connection.socket = socket;
        connection.thread = std::thread([this, &connection] { serve(connection); });
    }
}

void RapiServer::reapConnections()
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if (!it->done) {
            ++it;
            continue;
        }
        it->thread.join();
        it = m_connections.erase(it);
    }
}

void RapiServer::serve(Connection& connection)
{
    {
        remote::Channel channel(connection.socket);
        std::vector<std::uint8_t> frame;
        Invocation invocation;
        // A connection that only checks the agent is there sends nothing.
        if (channel.receive(frame) && decodeInvocation(frame, invocation)) {
            const auto block = m_blockEntryPoints.find(invocation.entryPoint);
            const auto stream = m_streamEntryPoints.find(invocation.entryPoint);
            if (invocation.mode == InvokeMode::Service)
                answerService(channel, invocation);
            else if (!sameLibrary(invocation.library, m_library))
                channel.send(encodeAnswer(HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND), {}));
            else if (invocation.mode == InvokeMode::Block && block != m_blockEntryPoints.end())
                answerBlock(channel, block->second, invocation.request);
            else if (invocation.mode == InvokeMode::Stream && stream != m_streamEntryPoints.end())
                runStream(channel, stream->second, invocation.request);
            else
                channel.send(encodeAnswer(HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND), {}));
        }
        std::lock_guard lock(m_mutex);
        connection.socket = -1;
    }
    connection.done = true;
}

void RapiServer::answerService(remote::Channel& channel, const Invocation& invocation)
{
    std::vector<std::uint8_t> reply;
    const bool isRegistry = invocation.entryPoint.starts_with(u"Reg");
    const LONG status = isRegistry ? answerRegistry(invocation, reply) : answerFile(invocation, reply);
    channel.send(encodeAnswer(HRESULT(status), status == ERROR_SUCCESS ? reply : std::vector<std::uint8_t>()));
}

LONG RapiServer::answerRegistry(const Invocation& invocation, std::vector<std::uint8_t>& reply)
{
    std::vector<std::u16string> texts;
    const bool openKey = invocation.entryPoint == u"RegOpenKey" && decodeTexts(invocation.request, 1, texts);
    const bool queryValue = invocation.entryPoint == u"RegQueryValue" && decodeTexts(invocation.request, 2, texts);
    if (!openKey && !queryValue)
        return ERROR_INVALID_PARAMETER;
    const std::u16string key = lowerCase(texts[0]);
    std::lock_guard lock(m_mutex);
    for (const RegistryValue& value : m_registry) {
        if (openKey && keyHolds(key, value.key))
            return ERROR_SUCCESS;
        if (queryValue && value.key == key && value.name == lowerCase(texts[1])) {
            for (int shift = 0; shift < 32; shift += 8)
                reply.push_back(std::uint8_t(value.type >> shift));
            reply.insert(reply.end(), value.data.begin(), value.data.end());
            return ERROR_SUCCESS;
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RapiServer::answerFile(const Invocation& invocation, std::vector<std::uint8_t>& reply)
{
    std::vector<std::u16string> texts;
    if (!decodeTexts(invocation.request, 1, texts))
        return ERROR_INVALID_PARAMETER;
    std::filesystem::path path;
    {
        std::lock_guard lock(m_mutex);
        if (m_fileFolder.empty() || !fileOfFolder(m_fileFolder, texts[0], path))
            return ERROR_INVALID_NAME;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return ERROR_FILE_NOT_FOUND;
    if (invocation.entryPoint == u"DeleteFile")
        return std::filesystem::remove(path, error) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return ERROR_FILE_NOT_FOUND;
    if (invocation.entryPoint == u"FindFile") {
        for (int shift = 0; shift < 64; shift += 8)
            reply.push_back(std::uint8_t(std::uint64_t(size) >> shift));
        return ERROR_SUCCESS;
    }
    if (invocation.entryPoint != u"ReadFile")
        return ERROR_INVALID_PARAMETER;
    if (size > kMaxFileSize)
        return ERROR_FILE_TOO_LARGE;
    std::ifstream file(path, std::ios::binary);
    reply.resize(std::size_t(size));
    if (!file.read(reinterpret_cast<char*>(reply.data()), std::streamsize(size)))
        return ERROR_READ_FAULT;
    return ERROR_SUCCESS;
}

void RapiServer::answerBlock(remote::Channel& channel, const BlockHandler& handler,
    const std::vector<std::uint8_t>& request)
{
    BlockReply reply;
    try {
        reply = handler(request);
    } catch (...) {
        reply = {E_FAIL, {}};
    }
    channel.send(encodeAnswer(reply.status, reply.reply));
}

void RapiServer::runStream(remote::Channel& channel, const StreamHandler& handler,
    const std::vector<std::uint8_t>& request)
{
    const int socket = ::fcntl(channel.socket(), F_DUPFD_CLOEXEC, 0);
    IRAPIStream* stream = socket >= 0 ? SocketStream::create(socket) : nullptr;
    if (!stream) {
        if (socket >= 0)
            ::close(socket);
        channel.send(encodeAnswer(E_OUTOFMEMORY, {}));
        return;
    }
    if (channel.send(encodeAnswer(S_OK, {}))) {
        try {
            handler(request, stream);
        } catch (...) {
        }
    }
    stream->Release();
}

} // namespace rapi
