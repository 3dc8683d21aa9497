#include "platform/rapi/DeviceFiles.h"

#include "platform/com/LastError.h"
#include "platform/rapi/RapiWire.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr LONG kNotSupported = 50; // ERROR_NOT_SUPPORTED

// A device file as the desktop holds it once opened: its bytes and the read position; a search
// holds nothing more than its being open.
struct DeviceHandle {
    bool isFile = false;
    std::vector<std::uint8_t> content;
    std::size_t position = 0;
};

DeviceHandle* handleOf(HANDLE handle)
{
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ? nullptr : static_cast<DeviceHandle*>(handle);
}

BOOL failWith(LONG error)
{
    SetLastError(DWORD(error));
    return FALSE;
}

HANDLE newHandle(DeviceHandle&& contents)
{
    auto* handle = new (std::nothrow) DeviceHandle(std::move(contents));
    if (!handle) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

} // namespace

HANDLE CeFindFirstFile(LPCWSTR fileName, CE_FIND_DATA* findData)
{
    if (!fileName || !findData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::uint8_t> reply;
    const LONG status = rapi::callDeviceService(u"FindFile", {fileName}, reply);
    if (status != ERROR_SUCCESS || reply.size() != 8) {
        SetLastError(DWORD(status != ERROR_SUCCESS ? status : ERROR_FILE_NOT_FOUND));
        return INVALID_HANDLE_VALUE;
    }
    std::uint64_t size = 0;
    for (int i = 7; i >= 0; --i)
        size = (size << 8) | reply[std::size_t(i)];
    *findData = {};
    findData->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    findData->nFileSizeHigh = DWORD(size >> 32);
    findData->nFileSizeLow = DWORD(size);
    std::u16string_view name(fileName);
    name = name.substr(std::min(name.find_last_of(u'\\') + 1, name.size()));
    const std::size_t units = std::min(name.size(), std::size(findData->cFileName) - 1);
    std::copy_n(name.begin(), units, findData->cFileName);
    return newHandle({});
}

BOOL CeFindClose(HANDLE find)
{
    DeviceHandle* handle = handleOf(find);
    if (!handle || handle->isFile)
        return failWith(ERROR_INVALID_HANDLE);
    delete handle;
    return TRUE;
}

HANDLE CeCreateFile(LPCWSTR fileName, DWORD access, DWORD /*share*/, SECURITY_ATTRIBUTES* /*security*/,
    DWORD creation, DWORD /*flags*/, HANDLE /*templateFile*/)
{
    if (!fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (access != GENERIC_READ || creation != OPEN_EXISTING) {
        SetLastError(kNotSupported);
        return INVALID_HANDLE_VALUE;
    }
    DeviceHandle file;
    file.isFile = true;
    const LONG status = rapi::callDeviceService(u"ReadFile", {fileName}, file.content);
    if (status != ERROR_SUCCESS) {
        SetLastError(DWORD(status));
        return INVALID_HANDLE_VALUE;
    }
    return newHandle(std::move(file));
}

BOOL CeReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped)
{
    if (read)
        *read = 0;
    DeviceHandle* handle = handleOf(file);
    if (!handle || !handle->isFile)
        return failWith(ERROR_INVALID_HANDLE);
    if (!read || overlapped || (toRead > 0 && !buffer))
        return failWith(ERROR_INVALID_PARAMETER);
    const std::size_t count = std::min<std::size_t>(toRead, handle->content.size() - handle->position);
    if (count > 0)
        std::memcpy(buffer, handle->content.data() + handle->position, count);
    handle->position += count;
    *read = DWORD(count);
    return TRUE;
}

BOOL CeCloseHandle(HANDLE handle)
{
    DeviceHandle* device = handleOf(handle);
    if (!device || !device->isFile)
        return failWith(ERROR_INVALID_HANDLE);
    delete device;
    return TRUE;
}

BOOL CeDeleteFile(LPCWSTR fileName)
{
    if (!fileName)
        return failWith(ERROR_INVALID_PARAMETER);
    std::vector<std::uint8_t> reply;
    const LONG status = rapi::callDeviceService(u"DeleteFile", {fileName}, reply);
    return status == ERROR_SUCCESS ? TRUE : failWith(status);
}

DWORD CeGetLastError()
{
    return GetLastError();
}
