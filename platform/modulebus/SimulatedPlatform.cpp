#include "platform/modulebus/SimulatedPlatform.h"

#include "platform/modulebus/BusFault.h"
#include "platform/modulebus/PlatformConfigFile.h"
#include "platform/modulebus/RealClock.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace modulebus {

namespace {

// Throws std::invalid_argument for a value that is not a positive number.
double timeScaleFromEnvironment()
{
    const char* text = std::getenv("DUVE_MODULEBUS_TIME_SCALE");
    if (!text || !*text)
        return 1.0;
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    if (*end || !(scale > 0.0))
        throw std::invalid_argument(std::string("DUVE_MODULEBUS_TIME_SCALE must be a positive number, not '") + text + "'");
    return scale;
}

} // namespace

SimulatedPlatform& SimulatedPlatform::instance()
{
    static SimulatedPlatform platform;
    return platform;
}

void SimulatedPlatform::configure(const PlatformConfig& config, std::shared_ptr<const Clock> clock)
{
    if (!clock)
        clock = std::make_shared<RealClock>(config.clockSpeed * timeScaleFromEnvironment());
    std::map<ModuleAddress, std::shared_ptr<SimulatedModule>> modules;
    for (const ModuleSetup& spec : config.modules) {
        if (modules.contains(spec.address))
            throw std::invalid_argument("two modules at " + spec.address.text());
        modules[spec.address] = std::make_shared<SimulatedModule>(spec, clock);
    }
    std::map<ModuleAddress, std::shared_ptr<SimulatedNewerModule>> newerModules;
    for (const NewerModuleSetup& spec : config.newerModules) {
        if (modules.contains(spec.address) || newerModules.contains(spec.address))
            throw std::invalid_argument("two modules at " + spec.address.text());
        newerModules[spec.address] = std::make_shared<SimulatedNewerModule>(spec, clock);
    }
    std::vector<std::shared_ptr<SimulatedOpticalSwitch>> switches;
    for (const OpticalSwitchSetup& setup : config.switches)
        switches.push_back(std::make_shared<SimulatedOpticalSwitch>(setup));
    std::lock_guard lock(m_mutex);
    m_clock = std::move(clock);
    m_modules = std::move(modules);
    m_switches = std::move(switches);
    m_newerModules = std::move(newerModules);
    m_diagnosticsFolder = config.diagnosticsFolder;
    m_powerBudget = config.powerBudget;
    m_openRecords.clear();
    m_usageHistory.clear();
    m_emission.clear();
    m_defects.clear();
    m_located.reset();
    m_configured = true;
}

void SimulatedPlatform::configureFromEnvironment()
{
    const char* path = std::getenv("DUVE_MODULEBUS_CONFIG");
    configure(path && *path ? loadPlatformConfig(path) : defaultPlatformConfig());
}

void SimulatedPlatform::ensureConfigured()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_configured)
            return;
    }
    configureFromEnvironment();
}

std::vector<ModuleAddress> SimulatedPlatform::addresses()
{
    ensureConfigured();
    std::lock_guard lock(m_mutex);
    std::vector<ModuleAddress> result;
    for (const auto& entry : m_modules)
        result.push_back(entry.first);
    for (const auto& entry : m_newerModules)
        result.push_back(entry.first);
    std::sort(result.begin(), result.end());
    return result;
}

std::shared_ptr<SimulatedModule> SimulatedPlatform::module(ModuleAddress address)
{
    ensureConfigured();
    std::lock_guard lock(m_mutex);
    const auto found = m_modules.find(address);
    return found == m_modules.end() ? nullptr : found->second;
}

std::shared_ptr<SimulatedNewerModule> SimulatedPlatform::newerModule(ModuleAddress address)
{
    ensureConfigured();
    std::lock_guard lock(m_mutex);
    const auto found = m_newerModules.find(address);
    return found == m_newerModules.end() ? nullptr : found->second;
}

std::shared_ptr<SimulatedOpticalSwitch> SimulatedPlatform::opticalSwitch(std::string_view serialNumber)
{
    ensureConfigured();
    std::lock_guard lock(m_mutex);
    for (const auto& candidate : m_switches) {
        if (sameSerialNumber(candidate->setup().serialNumber, serialNumber))
            return candidate;
    }
    return nullptr;
}

std::vector<std::shared_ptr<SimulatedOpticalSwitch>> SimulatedPlatform::opticalSwitches()
{
    ensureConfigured();
    std::lock_guard lock(m_mutex);
    return m_switches;
}

std::filesystem::path SimulatedPlatform::diagnosticsFolder()
{
    ensureConfigured();
    std::lock_guard lock(m_mutex);
    return m_diagnosticsFolder;
}

std::shared_ptr<const Clock> SimulatedPlatform::clock()
{
    ensureConfigured();
    std::lock_guard lock(m_mutex);
    return m_clock;
}

double SimulatedPlatform::clockSpeed()
{
    const auto* real = dynamic_cast<const RealClock*>(clock().get());
    return real ? real->speed() : 1.0;
}

void SimulatedPlatform::openUsageRecord(const UsageRecord& record)
{
    ensureConfigured();
    std::lock_guard lock(m_mutex);
    std::uint64_t power = record.amounts[1];
    for (const UsageRecord& open : m_openRecords)
        power += open.amounts[1];
    if (power > m_powerBudget)
        throw BusFault(kNotEnoughPower, "There is not enough power to perform the operation.");
    m_openRecords.push_back(record);
    m_usageHistory.push_back({true, record});
}

bool SimulatedPlatform::closeUsageRecord(const UsageRecord& record)
{
    ensureConfigured();
    std::lock_guard lock(m_mutex);
    // The same amounts first; a record whose amounts changed while open closes by its code alone.
    auto found = std::find(m_openRecords.begin(), m_openRecords.end(), record);
    if (found == m_openRecords.end())
        found = std::find_if(m_openRecords.begin(), m_openRecords.end(),
            [&](const UsageRecord& open) { return open.code == record.code; });
    if (found == m_openRecords.end())
        return false;
    m_openRecords.erase(found);
    m_usageHistory.push_back({false, record});
    return true;
}

std::vector<UsageRecord> SimulatedPlatform::openUsageRecords()
{
    std::lock_guard lock(m_mutex);
    return m_openRecords;
}

std::vector<UsageEvent> SimulatedPlatform::usageHistory()
{
    std::lock_guard lock(m_mutex);
    return m_usageHistory;
}

void SimulatedPlatform::setLaserEmission(ModuleAddress address, bool on)
{
    std::lock_guard lock(m_mutex);
    m_emission[address] = on;
}

bool SimulatedPlatform::isLaserEmitting(ModuleAddress address)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_emission.find(address);
    return found != m_emission.end() && found->second;
}

void SimulatedPlatform::reportDefective(DefectReport report)
{
    std::lock_guard lock(m_mutex);
    m_defects.push_back(std::move(report));
}

std::vector<DefectReport> SimulatedPlatform::defectReports()
{
    std::lock_guard lock(m_mutex);
    return m_defects;
}

void SimulatedPlatform::locate(ModuleAddress address)
{
    const auto newer = newerModule(address);
    if (newer && newer->takeLocatorFailure())
        throw BusFault(E_FAIL, "The module at " + address.text() + " did not answer the locator.");
    std::lock_guard lock(m_mutex);
    m_located = address;
}

std::optional<ModuleAddress> SimulatedPlatform::locatedModule()
{
    std::lock_guard lock(m_mutex);
    return m_located;
}

} // namespace modulebus
