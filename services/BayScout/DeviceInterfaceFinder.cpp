/*
 * Obtains a device's path in two stages: the constructor takes the set of present interfaces of a
 * class, and FindInterface picks one by index and fetches its variable-length detail. The fetched
 * buffer stays in the object and DevicePath points into it, so the path lasts until the next
 * FindInterface or destruction.
 */
#include "services/BayScout/DeviceInterfaceFinder.h"

#include "platform/com/LastError.h"
#include "platform/devices/DeviceApi.h"

#include <new>

namespace bayscout {

using namespace devices;

DeviceInterfaceFinder::DeviceInterfaceFinder(const GUID& interfaceClass) : m_InterfaceClass(interfaceClass)
{
    m_InterfaceData.cbSize = sizeof m_InterfaceData;
    m_DeviceInfo = SetupDiGetClassDevsA(&m_InterfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    // Read at once, before another call can replace the thread's last error.
    m_Error = m_DeviceInfo == INVALID_HANDLE_VALUE ? GetLastError() : 0;
}

DeviceInterfaceFinder::~DeviceInterfaceFinder()
{
    if (m_DeviceInfo != INVALID_HANDLE_VALUE)
        SetupDiDestroyDeviceInfoList(m_DeviceInfo);
}

DWORD DeviceInterfaceFinder::FindInterface(DWORD index)
{
    m_Detail.reset();
    if (m_DeviceInfo == INVALID_HANDLE_VALUE)
        return static_cast<DWORD>(ERROR_INVALID_PARAMETER);
    if (!SetupDiEnumDeviceInterfaces(m_DeviceInfo, nullptr, &m_InterfaceClass, index, &m_InterfaceData))
        return GetLastError();
    DWORD required = 0;
    // The size query is expected to fail with ERROR_INSUFFICIENT_BUFFER and leave the byte count
    // in required; success without a buffer is treated as an error.
    if (SetupDiGetDeviceInterfaceDetailA(m_DeviceInfo, &m_InterfaceData, nullptr, 0, &required, nullptr))
        return static_cast<DWORD>(ERROR_INVALID_PARAMETER);
    if (GetLastError() != static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER))
        return GetLastError();
    std::unique_ptr<std::byte[]> buffer(new (std::nothrow) std::byte[required]);
    if (!buffer)
        return static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(buffer.get());
    // The setup call expects the size of the fixed structure here, not the allocated size in
    // required.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    if (!SetupDiGetDeviceInterfaceDetailA(m_DeviceInfo, &m_InterfaceData, detail, required, nullptr, nullptr))
        return GetLastError();
    m_Detail = std::move(buffer);
    return 0;
}

const char* DeviceInterfaceFinder::DevicePath() const
{
    return m_Detail ? reinterpret_cast<const SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(m_Detail.get())->DevicePath : nullptr;
}

} // namespace bayscout
