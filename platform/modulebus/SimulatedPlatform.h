#pragma once
// The simulated platform of this process: the modules on its bus and the state of its services
// (usage records, laser-emission indicators, defective-module reports, the located module).
// The platform's COM classes all answer from here.
//
// It configures itself on first use from the file named by DUVE_MODULEBUS_CONFIG, else with the
// default configuration; configure() replaces modules and service state at any time.
// DUVE_MODULEBUS_TIME_SCALE, when set, multiplies the configured clock speed: the test runs set it
// so that simulated acquisitions and the controllers' waits on them take less real time.

#include "platform/com/Types.h"
#include "platform/modulebus/Clock.h"
#include "platform/modulebus/ModuleSetup.h"
#include "platform/modulebus/SimulatedModule.h"
#include "platform/modulebus/SimulatedNewerModule.h"
#include "platform/modulebus/SimulatedOpticalSwitch.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modulebus {

// ERROR_INSUFFICIENT_POWER: a usage record the power budget cannot grant.
inline constexpr HRESULT kNotEnoughPower = HRESULT_FROM_WIN32(639);
// ERROR_DEV_NOT_EXIST: no module at the address asked for.
inline constexpr HRESULT kNoModuleAtAddress = HRESULT_FROM_WIN32(55);

struct UsageRecord {
    std::uint16_t code = 0;
    std::array<std::uint16_t, 4> amounts{};
    bool operator==(const UsageRecord&) const = default;
};

struct UsageEvent {
    bool open = false;
    UsageRecord record;
    bool operator==(const UsageEvent&) const = default;
};

struct DefectReport {
    ModuleAddress address;
    std::int32_t status = 0;
    std::string description;
};

class SimulatedPlatform {
public:
    static SimulatedPlatform& instance();

    // Throws std::invalid_argument (a module that does not fit) or ConfigFileError (a bad file).
    void configure(const PlatformConfig& config, std::shared_ptr<const Clock> clock = nullptr);
    void configureFromEnvironment();

    std::vector<ModuleAddress> addresses();
    std::shared_ptr<SimulatedModule> module(ModuleAddress address);
    std::shared_ptr<SimulatedNewerModule> newerModule(ModuleAddress address);
    // The switch of that serial number (compared without case), or null.
    std::shared_ptr<SimulatedOpticalSwitch> opticalSwitch(std::string_view serialNumber);
    // Every switch, in the order of the configuration.
    std::vector<std::shared_ptr<SimulatedOpticalSwitch>> opticalSwitches();
    std::filesystem::path diagnosticsFolder();
    std::shared_ptr<const Clock> clock();
    // The speed of the platform's real-time clock, for the controllers' own clocks; 1 on a manual one.
    double clockSpeed();

    // Throws BusFault with kNotEnoughPower when the budget is spent.
    void openUsageRecord(const UsageRecord& record);
    // False when no record of that code is open.
    bool closeUsageRecord(const UsageRecord& record);
    std::vector<UsageRecord> openUsageRecords();
    std::vector<UsageEvent> usageHistory();

    void setLaserEmission(ModuleAddress address, bool on);
    bool isLaserEmitting(ModuleAddress address);
    void reportDefective(DefectReport report);
    std::vector<DefectReport> defectReports();
    // Throws BusFault the first time for a module whose locator fault is set.
    void locate(ModuleAddress address);
    std::optional<ModuleAddress> locatedModule();

private:
    SimulatedPlatform() = default;
    void ensureConfigured();

    std::mutex m_mutex;
    bool m_configured = false;
    std::shared_ptr<const Clock> m_clock;
    std::map<ModuleAddress, std::shared_ptr<SimulatedModule>> m_modules;
    std::map<ModuleAddress, std::shared_ptr<SimulatedNewerModule>> m_newerModules;
    std::vector<std::shared_ptr<SimulatedOpticalSwitch>> m_switches;
    std::filesystem::path m_diagnosticsFolder;
    std::uint32_t m_powerBudget = 0;
    std::vector<UsageRecord> m_openRecords;
    std::vector<UsageEvent> m_usageHistory;
    std::map<ModuleAddress, bool> m_emission;
    std::vector<DefectReport> m_defects;
    std::optional<ModuleAddress> m_located;
};

} // namespace modulebus
