#pragma once
// The PCI helper driver of the simulated platform. It configures itself on first use from the
// preset named by DUVE_PCI_HELPER (else kDefaultPciHelperPreset); configure() replaces the
// hardware at any time, for the handles opened afterwards.

#include "platform/devices/DeviceDriver.h"
#include "platform/devices/PciHelperConfig.h"

#include <memory>
#include <mutex>

namespace devices {

class SimulatedPciHelper : public DeviceDriver {
public:
    static std::shared_ptr<SimulatedPciHelper> instance();

    void configure(PciHelperConfig config);
    // Throws std::invalid_argument naming the known presets when the name is not one of them.
    void configurePreset(const std::string& name);
    PciHelperConfig config();

    // The path under which the current generation publishes its interface.
    static const char* interfacePath();

    std::vector<std::string> interfacePaths(const GUID& interfaceClass) const override;
    std::unique_ptr<OpenDevice> open(const std::string& path, DWORD* error) override;

private:
    SimulatedPciHelper() = default;
    void ensureConfigured() const;

    mutable std::mutex m_mutex;
    mutable bool m_configured = false;
    mutable PciHelperConfig m_config;
};

} // namespace devices
