#include "platform/devices/DeviceTable.h"

#include "platform/devices/SimulatedPciHelper.h"

#include <algorithm>

namespace devices {

DeviceTable& DeviceTable::instance()
{
    static DeviceTable table;
    return table;
}

DeviceTable::DeviceTable()
{
    m_drivers.push_back(SimulatedPciHelper::instance());
}

void DeviceTable::install(std::shared_ptr<DeviceDriver> driver)
{
    std::lock_guard lock(m_mutex);
    m_drivers.insert(m_drivers.begin(), std::move(driver));
}

void DeviceTable::remove(const std::shared_ptr<DeviceDriver>& driver)
{
    std::lock_guard lock(m_mutex);
    std::erase(m_drivers, driver);
}

std::vector<std::shared_ptr<DeviceDriver>> DeviceTable::drivers()
{
    std::lock_guard lock(m_mutex);
    return m_drivers;
}

std::vector<std::string> DeviceTable::interfacePaths(const GUID& interfaceClass)
{
    std::vector<std::string> paths;
    for (const auto& driver : drivers()) {
        auto own = driver->interfacePaths(interfaceClass);
        paths.insert(paths.end(), own.begin(), own.end());
    }
    return paths;
}

HANDLE DeviceTable::open(const std::string& path, DWORD* error)
{
    *error = static_cast<DWORD>(ERROR_FILE_NOT_FOUND);
    for (const auto& driver : drivers()) {
        DWORD refusal = static_cast<DWORD>(ERROR_FILE_NOT_FOUND);
        auto device = driver->open(path, &refusal);
        if (device) {
            std::lock_guard lock(m_mutex);
            const auto handle = m_nextHandle;
            m_nextHandle += 4;
            m_open.emplace(handle, std::move(device));
            return reinterpret_cast<HANDLE>(handle);
        }
        // The first driver that knows the path has the last word on why it does not open.
        if (refusal != static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) {
            *error = refusal;
            break;
        }
    }
    return INVALID_HANDLE_VALUE;
}

std::shared_ptr<OpenDevice> DeviceTable::device(HANDLE handle)
{
    std::lock_guard lock(m_mutex);
    auto it = m_open.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == m_open.end() ? nullptr : it->second;
}

bool DeviceTable::close(HANDLE handle)
{
    std::shared_ptr<OpenDevice> closing;
    std::lock_guard lock(m_mutex);
    auto it = m_open.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == m_open.end())
        return false;
    closing = std::move(it->second);
    m_open.erase(it);
    return true;
}

} // namespace devices
