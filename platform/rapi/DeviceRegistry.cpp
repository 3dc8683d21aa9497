#include "platform/rapi/DeviceRegistry.h"

#include "platform/com/LittleEndian.h"
#include "platform/rapi/RapiWire.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

// ERROR_INVALID_DATA: the agent's answer is not a value.
constexpr LONG kMalformedReply = 13;

// An open device key is only its path: the agent is asked again at every query.
struct DeviceKey {
    std::u16string path;
};

const char16_t* rootName(HKEY key)
{
    if (key == HKEY_LOCAL_MACHINE)
        return u"HKEY_LOCAL_MACHINE";
    if (key == HKEY_CURRENT_USER)
        return u"HKEY_CURRENT_USER";
    if (key == HKEY_CLASSES_ROOT)
        return u"HKEY_CLASSES_ROOT";
    if (key == HKEY_USERS)
        return u"HKEY_USERS";
    return nullptr;
}

bool pathOf(HKEY key, std::u16string& path)
{
    if (!key)
        return false;
    if (const char16_t* root = rootName(key))
        path = root;
    else
        path = reinterpret_cast<DeviceKey*>(key)->path;
    return true;
}

} // namespace

LONG CeRegOpenKeyEx(HKEY key, LPCOLESTR subKey, DWORD /*options*/, REGSAM /*access*/, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::u16string path;
    if (!pathOf(key, path))
        return ERROR_INVALID_HANDLE;
    if (subKey && *subKey)
        path += u'\\' + std::u16string(subKey);
    std::vector<std::uint8_t> reply;
    const LONG status = rapi::callDeviceService(u"RegOpenKey", {path}, reply);
    if (status != ERROR_SUCCESS)
        return status;
    auto* opened = new (std::nothrow) DeviceKey {std::move(path)};
    if (!opened)
        return ERROR_NOT_ENOUGH_MEMORY;
    *result = reinterpret_cast<HKEY>(opened);
    return ERROR_SUCCESS;
}

LONG CeRegQueryValueEx(HKEY key, LPCOLESTR valueName, DWORD* /*reserved*/, DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    std::u16string path;
    if (!pathOf(key, path))
        return ERROR_INVALID_HANDLE;
    std::vector<std::uint8_t> reply;
    const LONG status = rapi::callDeviceService(u"RegQueryValue", {path, valueName ? valueName : u""}, reply);
    if (status != ERROR_SUCCESS)
        return status;
    if (reply.size() < 4)
        return kMalformedReply;
    const DWORD size = DWORD(reply.size() - 4);
    if (type)
        *type = readU32(reply);
    if (!dataSize)
        return ERROR_SUCCESS;
    const DWORD room = *dataSize;
    *dataSize = size;
    if (!data)
        return ERROR_SUCCESS;
    if (room < size)
        return ERROR_MORE_DATA;
    std::copy(reply.begin() + 4, reply.end(), data);
    return ERROR_SUCCESS;
}

LONG CeRegCloseKey(HKEY key)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (!rootName(key))
        delete reinterpret_cast<DeviceKey*>(key);
    return ERROR_SUCCESS;
}
