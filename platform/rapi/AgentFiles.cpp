#include "platform/rapi/AgentFiles.h"

#include "platform/com/AtomicFile.h"
#include "platform/com/Utf8.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/PrivateFolder.h"
#include "platform/com/TextFile.h"
#include "platform/rapi/RapiWire.h"

#include <cerrno>
#include <string>

namespace rapi {

namespace {

// A file beside the device's socket: its name and a suffix.
HRESULT besideSocket(std::u16string_view device, const char* suffix, std::filesystem::path& path)
{
    std::filesystem::path socket;
    const HRESULT hr = deviceSocketPath(device, socket);
    if (FAILED(hr))
        return hr;
    path = socket.string() + suffix;
    return S_OK;
}

const char* suffixOf(DeviceLock which)
{
    return which == DeviceLock::Serving ? ".serving" : ".starting";
}

} // namespace

HRESULT refuseDeviceFile(std::string_view what, const std::filesystem::path& path, std::string_view failure, int error)
{
    const std::string description = std::string(what) + " " + path.string() + " " + std::string(failure) + ": "
        + duve::fileFault(path, error);
    SetErrorInfo(0, makeErrorInfo(GUID_NULL, u"", utf8ToUtf16(description)).get());
    return E_ACCESSDENIED;
}

HRESULT lockDevice(std::u16string_view device, DeviceLock which, duve::FileLock& lock, std::chrono::milliseconds limit)
{
    std::filesystem::path path;
    const HRESULT hr = besideSocket(device, suffixOf(which), path);
    if (FAILED(hr))
        return hr;
    const int error = lock.lock(path, limit);
    if (error == 0)
        return S_OK;
    if (error == EWOULDBLOCK)
        return S_FALSE;
    return refuseDeviceFile("the device's lock file", path, "cannot be opened", error);
}

HRESULT describeAgent(std::u16string_view device, std::string_view description)
{
    std::filesystem::path path;
    const HRESULT hr = besideSocket(device, ".serves", path);
    if (FAILED(hr))
        return hr;
    const int error = WriteFileAtomically(path, description);
    return error == 0 ? S_OK : refuseDeviceFile("the file of what the agent serves", path, "cannot be written", error);
}

void forgetAgentDescription(std::u16string_view device)
{
    std::filesystem::path path;
    std::error_code ignored;
    if (SUCCEEDED(besideSocket(device, ".serves", path)))
        std::filesystem::remove(path, ignored);
}

std::optional<std::string> agentDescription(std::u16string_view device)
{
    std::filesystem::path path;
    if (FAILED(besideSocket(device, ".serves", path)))
        return std::nullopt;
    std::string reason;
    return readTextFile(path, reason);
}

} // namespace rapi
