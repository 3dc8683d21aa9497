#include "platform/devices/DeviceApi.h"

#include "platform/com/LastError.h"
#include "platform/devices/DeviceTable.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace devices {
namespace {

// A device information set: the interface paths present when it was made.
struct InterfaceSet {
    GUID interfaceClass;
    std::vector<std::string> paths;
};

// Sets are handed out as their address and checked against this list before use.
class InterfaceSets {
public:
    static InterfaceSets& instance()
    {
        static InterfaceSets sets;
        return sets;
    }

    HDEVINFO add(std::unique_ptr<InterfaceSet> set)
    {
        std::lock_guard lock(m_mutex);
        auto* raw = set.release();
        m_sets.insert(raw);
        return raw;
    }

    // Paths of the set, or false for a handle that names none.
    bool paths(HDEVINFO handle, const GUID& interfaceClass, std::vector<std::string>& out)
    {
        std::lock_guard lock(m_mutex);
        auto* set = static_cast<InterfaceSet*>(handle);
        if (!m_sets.contains(set))
            return false;
        out = set->interfaceClass == interfaceClass ? set->paths : std::vector<std::string>{};
        return true;
    }

    bool destroy(HDEVINFO handle)
    {
        std::lock_guard lock(m_mutex);
        auto* set = static_cast<InterfaceSet*>(handle);
        if (!m_sets.erase(set))
            return false;
        delete set;
        return true;
    }

private:
    std::mutex m_mutex;
    std::set<InterfaceSet*> m_sets;
};

BOOL fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

std::vector<std::string> pathsOf(HDEVINFO set, const GUID& interfaceClass, bool& known)
{
    std::vector<std::string> paths;
    known = InterfaceSets::instance().paths(set, interfaceClass, paths);
    return paths;
}

} // namespace

HDEVINFO SetupDiGetClassDevsA(const GUID* classGuid, LPCSTR, void*, DWORD flags)
{
    // Only the lookup by interface class is served; setup classes of devices are not modelled.
    if (!classGuid || !(flags & DIGCF_DEVICEINTERFACE)) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return INVALID_HANDLE_VALUE;
    }
    auto set = std::make_unique<InterfaceSet>();
    set->interfaceClass = *classGuid;
    set->paths = DeviceTable::instance().interfacePaths(*classGuid);
    SetLastError(0);
    return InterfaceSets::instance().add(std::move(set));
}

BOOL SetupDiEnumDeviceInterfaces(HDEVINFO set, SP_DEVINFO_DATA*, const GUID* interfaceClass, DWORD index,
    SP_DEVICE_INTERFACE_DATA* data)
{
    if (!interfaceClass || !data)
        return fail(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    if (data->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA))
        return fail(ERROR_INVALID_USER_BUFFER);
    bool known = false;
    const auto paths = pathsOf(set, *interfaceClass, known);
    if (!known)
        return fail(static_cast<DWORD>(ERROR_INVALID_HANDLE));
    if (index >= paths.size())
        return fail(static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
    data->InterfaceClassGuid = *interfaceClass;
    data->Flags = SPINT_ACTIVE;
    data->Reserved = index;
    return TRUE;
}

BOOL SetupDiGetDeviceInterfaceDetailA(HDEVINFO set, SP_DEVICE_INTERFACE_DATA* data,
    SP_DEVICE_INTERFACE_DETAIL_DATA_A* detail, DWORD detailSize, DWORD* requiredSize, SP_DEVINFO_DATA*)
{
    if (!data || data->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA))
        return fail(ERROR_INVALID_USER_BUFFER);
    bool known = false;
    const auto paths = pathsOf(set, data->InterfaceClassGuid, known);
    if (!known)
        return fail(static_cast<DWORD>(ERROR_INVALID_HANDLE));
    if (data->Reserved >= paths.size())
        return fail(static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
    const std::string& path = paths[data->Reserved];
    const auto needed = static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath) + path.size() + 1);
    if (requiredSize)
        *requiredSize = needed;
    if (!detail || detailSize < needed)
        return fail(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    if (detail->cbSize != sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A))
        return fail(ERROR_INVALID_USER_BUFFER);
    std::memcpy(detail->DevicePath, path.c_str(), path.size() + 1);
    return TRUE;
}

BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set)
{
    if (!InterfaceSets::instance().destroy(set))
        return fail(static_cast<DWORD>(ERROR_INVALID_HANDLE));
    return TRUE;
}

HANDLE CreateFileA(LPCSTR path, DWORD, DWORD, SECURITY_ATTRIBUTES*, DWORD disposition, DWORD, HANDLE)
{
    if (!path || disposition != OPEN_EXISTING) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return INVALID_HANDLE_VALUE;
    }
    DWORD error = 0;
    HANDLE handle = DeviceTable::instance().open(path, &error);
    SetLastError(handle == INVALID_HANDLE_VALUE ? error : 0);
    return handle;
}

BOOL DeviceIoControl(HANDLE device, DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize,
    DWORD* bytesReturned, OVERLAPPED* overlapped)
{
    if (overlapped || !bytesReturned)
        return fail(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    auto open = DeviceTable::instance().device(device);
    if (!open)
        return fail(static_cast<DWORD>(ERROR_INVALID_HANDLE));
    *bytesReturned = 0;
    if (DWORD error = open->ioControl(code, input, inputSize, output, outputSize, bytesReturned))
        return fail(error);
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    if (!DeviceTable::instance().close(handle))
        return fail(static_cast<DWORD>(ERROR_INVALID_HANDLE));
    return TRUE;
}

} // namespace devices
