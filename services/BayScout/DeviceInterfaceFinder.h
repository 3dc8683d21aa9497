#pragma once
// One lookup of a device interface through the setup calls: the set of present interfaces of a
// class, then the path of one of them.

#include "platform/devices/DeviceTypes.h"

#include <memory>

namespace bayscout {

class DeviceInterfaceFinder {
public:
    // Error() is 0 when a set of the class's present interfaces was obtained.
    explicit DeviceInterfaceFinder(const GUID& interfaceClass);
    ~DeviceInterfaceFinder();
    DeviceInterfaceFinder(const DeviceInterfaceFinder&) = delete;
    DeviceInterfaceFinder& operator=(const DeviceInterfaceFinder&) = delete;

    DWORD Error() const { return m_Error; }
    // 0 when the interface of that index and its path were found, else the system's error.
    DWORD FindInterface(DWORD index);
    // Null until FindInterface succeeded.
    const char* DevicePath() const;

private:
    devices::HDEVINFO m_DeviceInfo = devices::INVALID_HANDLE_VALUE;
    GUID m_InterfaceClass;
    devices::SP_DEVICE_INTERFACE_DATA m_InterfaceData{};
    std::unique_ptr<std::byte[]> m_Detail;
    DWORD m_Error = 0;
};

} // namespace bayscout
