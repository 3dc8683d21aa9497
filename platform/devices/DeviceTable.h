#pragma once
// The drivers of the platform and the devices opened through them. The simulated PCI helper is
// installed when the table is first used; tests may install drivers of their own in front of it.

#include "platform/devices/DeviceDriver.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace devices {

class DeviceTable {
public:
    static DeviceTable& instance();

    // The driver is asked before those installed earlier.
    void install(std::shared_ptr<DeviceDriver> driver);
    void remove(const std::shared_ptr<DeviceDriver>& driver);

    std::vector<std::string> interfacePaths(const GUID& interfaceClass);
    // INVALID_HANDLE_VALUE with *error set when no driver opens the path.
    HANDLE open(const std::string& path, DWORD* error);
    // The open device stays alive for the call even when another thread closes the handle.
    std::shared_ptr<OpenDevice> device(HANDLE handle);
    bool close(HANDLE handle);

private:
    DeviceTable();
    std::vector<std::shared_ptr<DeviceDriver>> drivers();

    std::mutex m_mutex;
    std::vector<std::shared_ptr<DeviceDriver>> m_drivers;
    std::map<std::uintptr_t, std::shared_ptr<OpenDevice>> m_open;
    std::uintptr_t m_nextHandle = 0x1000;
};

} // namespace devices
