#include "platform/devices/SimulatedPciHelper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <stdexcept>

namespace devices {
namespace {

// One open device: its own copy of the units, so that a bridge enabled through one handle shows
// through that handle only.
class PciHelperDevice : public OpenDevice {
public:
    PciHelperDevice(PciHelperConfig config, bool current) : m_config(std::move(config)), m_current(current)
    {
        m_bridged.assign(m_config.units.size(), false);
    }

    DWORD ioControl(DWORD code, const void* input, DWORD inputSize, void* output, DWORD outputSize,
        DWORD* bytesReturned) override
    {
        if (m_config.requestsFail)
            return kErrorGenFailure;
        // Each generation answers its own codes only.
        const DWORD count = m_current ? kPciDeviceCount : kPciLegacyDeviceCount;
        const DWORD write = m_current ? kPciWriteConfiguration : kPciLegacyWriteConfiguration;
        const DWORD read = m_current ? kPciReadConfiguration : kPciLegacyReadConfiguration;
        if (code != count && code != write && code != read)
            return ERROR_INVALID_FUNCTION;
        if (!input || inputSize != sizeof(PciRequestIn) || !output || outputSize != sizeof(PciRequestOut))
            return static_cast<DWORD>(ERROR_INVALID_PARAMETER);
        PciRequestIn in;
        std::memcpy(&in, input, sizeof in);
        PciRequestOut out;
        std::memcpy(&out, output, sizeof out);
        if (code == count)
            out.Status = deviceCount(out);
        else if (code == write)
            out.Status = writeConfiguration(in);
        else
            out.Status = readConfiguration(in.Address, out);
        std::memcpy(output, &out, sizeof out);
        *bytesReturned = sizeof out;
        return 0;
    }

private:
    static constexpr DWORD kErrorGenFailure = 31;

    static BYTE* dataOf(std::uint64_t pointer) { return reinterpret_cast<BYTE*>(static_cast<std::uintptr_t>(pointer)); }

    DWORD deviceCount(const PciRequestOut& out) const
    {
        if (m_config.countStatus != kPciStatusSuccess)
            return m_config.countStatus;
        if (!out.DataPointer || out.DataLength < 2)
            return kPciStatusBadBuffer;
        BYTE* reply = dataOf(out.DataPointer);
        reply[0] = m_config.count.value_or(static_cast<BYTE>(std::min<std::size_t>(m_config.units.size(), 255)));
        reply[1] = m_config.level;
        return kPciStatusSuccess;
    }

    // The block the unit shows in that bank now, or the status that says why there is none.
    DWORD blockAt(const PciAddress& address, PciBlock*& block)
    {
        if (address.Unit >= m_config.units.size())
            return kPciStatusNoSuchUnit;
        if (address.Selector != 15)
            return kPciStatusNoSuchSelector;
        auto& unit = m_config.units[address.Unit];
        auto& banks = m_bridged[address.Unit] ? unit.bridged : unit.plain;
        auto it = banks.find(address.Bank);
        if (it == banks.end())
            return kPciStatusNoSuchBank;
        block = &it->second;
        return kPciStatusSuccess;
    }

    DWORD writeConfiguration(const PciRequestIn& in)
    {
        if (!in.DataPointer || in.DataLength != 2)
            return kPciStatusBadBuffer;
        const BYTE* payload = dataOf(in.DataPointer);
        const BYTE offset = payload[0];
        const BYTE value = payload[1];
        PciBlock* block = nullptr;
        if (DWORD status = blockAt(in.Address, block))
            return status;
        if (offset >= kPciBlockSize)
            return kPciStatusBadBuffer;
        (*block)[offset] = value;
        if (in.Address.Bank == 0 && offset == 14)
            m_bridged[in.Address.Unit] = value == 1;
        return kPciStatusSuccess;
    }

    DWORD readConfiguration(const PciAddress& address, PciRequestOut& out)
    {
        const DWORD room = out.DataLength;
        out.DataLength = 0;
        PciBlock* block = nullptr;
        if (DWORD status = blockAt(address, block))
            return status;
        if (!out.DataPointer && room)
            return kPciStatusBadBuffer;
        const DWORD length = std::min(room, kPciBlockSize);
        if (length)
            std::memcpy(dataOf(out.DataPointer), block->data(), length);
        out.DataLength = length;
        return kPciStatusSuccess;
    }

    PciHelperConfig m_config;
    bool m_current;
    std::vector<bool> m_bridged;
};

bool hasCurrent(PciDriverGeneration generation)
{
    return generation == PciDriverGeneration::Current || generation == PciDriverGeneration::Both;
}

bool hasLegacy(PciDriverGeneration generation)
{
    return generation == PciDriverGeneration::Legacy || generation == PciDriverGeneration::Both;
}

std::string knownPresets()
{
    std::string names;
    for (const auto& name : pciHelperPresetNames())
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

} // namespace

std::shared_ptr<SimulatedPciHelper> SimulatedPciHelper::instance()
{
    static std::shared_ptr<SimulatedPciHelper> driver(new SimulatedPciHelper);
    return driver;
}

const char* SimulatedPciHelper::interfacePath()
{
    return "\\\\?\\pci#ven_1ab9&dev_0001#0#{be121748-329f-415d-8af7-58f0351e44c8}";
}

void SimulatedPciHelper::configure(PciHelperConfig config)
{
    std::lock_guard lock(m_mutex);
    m_config = std::move(config);
    m_configured = true;
}

void SimulatedPciHelper::configurePreset(const std::string& name)
{
    auto preset = pciHelperPreset(name);
    if (!preset)
        throw std::invalid_argument("unknown PCI helper preset \"" + name + "\"; the presets are " + knownPresets());
    configure(std::move(*preset));
}

PciHelperConfig SimulatedPciHelper::config()
{
    std::lock_guard lock(m_mutex);
    ensureConfigured();
    return m_config;
}

void SimulatedPciHelper::ensureConfigured() const
{
    if (m_configured)
        return;
    m_configured = true;
    const char* name = std::getenv("DUVE_PCI_HELPER");
    std::string chosen = name && *name ? name : kDefaultPciHelperPreset;
    auto preset = pciHelperPreset(chosen);
    if (!preset) {
        std::fprintf(stderr, "platform: unknown PCI helper preset \"%s\" in DUVE_PCI_HELPER (the presets are %s); "
                             "the platform has no PCI helper driver\n", chosen.c_str(), knownPresets().c_str());
        preset = pciHelperPreset(kDefaultPciHelperPreset);
    }
    m_config = std::move(*preset);
}

std::vector<std::string> SimulatedPciHelper::interfacePaths(const GUID& interfaceClass) const
{
    std::lock_guard lock(m_mutex);
    ensureConfigured();
    if (interfaceClass != GUID_DEVINTERFACE_PCI_HELPER || !hasCurrent(m_config.generation))
        return {};
    return {interfacePath()};
}

std::unique_ptr<OpenDevice> SimulatedPciHelper::open(const std::string& path, DWORD* error)
{
    std::lock_guard lock(m_mutex);
    ensureConfigured();
    *error = static_cast<DWORD>(ERROR_FILE_NOT_FOUND);
    if (path == interfacePath() && hasCurrent(m_config.generation))
        return std::make_unique<PciHelperDevice>(m_config, true);
    // Device names ignore case, as the object manager's do.
    if (strcasecmp(path.c_str(), kPciHelperLegacyName) == 0 && hasLegacy(m_config.generation))
        return std::make_unique<PciHelperDevice>(m_config, false);
    return nullptr;
}

} // namespace devices
