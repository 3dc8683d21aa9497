#pragma once
// The device agent: serves the "Rapi_" entry points of the library "DeviceAgent" for one newer-family
// module of this process's simulated platform on a device's socket, with the device's registry
// texts and its folder of files. The remote module class of a desktop process talks to it as to
// the server of a handheld device.

#include "platform/modulebus/ModuleAddress.h"
#include "platform/rapi/RapiServer.h"
#include "tools/device-agent/AgentEntryPoints.h"
#include "tools/device-agent/DeviceModule.h"
#include "tools/device-agent/NotificationChannel.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace device_agent {

// The texts of the device's boards, under "SOFTWARE\DUVE" of its local-machine hive.
struct DeviceTexts {
    std::u16string cpuPcbVersion = u"1.0";
    std::u16string cpuPcbSerialNumber = u"CPU0000001";
    std::u16string powerMeterVersion = u"1.0";
    std::u16string powerMeterSerialNumber = u"PWM0000001";
};

struct AgentSetup {
    std::u16string device;
    std::uint16_t serverVersion = 3;
    modulebus::ModuleAddress module;
    std::filesystem::path fileFolder;
    DeviceTexts texts;
};

// The folder of a device's files when none is named: beside its socket, in the user's private folder.
HRESULT defaultFileFolder(std::u16string_view device, std::filesystem::path& folder);

class DeviceAgent {
public:
    // Creates the module object; a failure is raised as a ComError.
    explicit DeviceAgent(AgentSetup setup);
    ~DeviceAgent();
    DeviceAgent(const DeviceAgent&) = delete;
    DeviceAgent& operator=(const DeviceAgent&) = delete;

    // Serves the device's socket; HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS) when another agent does.
    // A description (what the agent serves) is in place beside the socket before any client can
    // reach the agent, and goes once the agent no longer answers. A failure leaves an error object
    // naming what was refused.
    HRESULT start(std::string description = {});
    // Ends every connection, waits for the entry points under way, and stops the module.
    void stop();

    DeviceModule& module() { return *m_module; }
    const AgentEntryPoints& entryPoints() const { return *m_entryPoints; }
    NotificationChannel& notifications() { return m_notifications; }

private:
    void addEntryPoints();
    void addRegistryTexts();
    void renewModule();

    AgentSetup m_setup;
    NotificationChannel m_notifications;
    std::unique_ptr<DeviceModule> m_module;
    std::unique_ptr<AgentEntryPoints> m_entryPoints;
    rapi::RapiServer m_server;
    std::atomic<bool> m_stopped {false};
};

} // namespace device_agent
