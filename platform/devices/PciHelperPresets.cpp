#include "platform/devices/PciHelperConfig.h"

#include <utility>

namespace devices {
namespace {

// The identifier words of the platforms' bridges and backplanes.
constexpr WORD kQvt290Bridge = 0x1335;
constexpr WORD kQvt293Backplane = 0x1336;
constexpr WORD kQvt296Backplane = 0x1337;
constexpr WORD kBridgeFamily6000 = 0x6001;
constexpr WORD kQvt295Backplane = 0x6040;
constexpr WORD kQvt299Backplane = 0x6080;
constexpr WORD kYq860Bridge = 0x4001;
constexpr WORD kYq860Backplane = 0x4000;

// Byte 15 of the bridge's bank 0 tells the display: 1 passive, 0 active; byte 15 of a YQ860
// backplane's bank 1 is 1.
constexpr BYTE kActiveDisplay = 0;
constexpr BYTE kPassiveDisplay = 1;

// A unit whose bank 0 shows `plainWord` until the bridge is enabled, then `bridgeWord` in bank 0
// and `backplaneWord` in bank 1.
PciUnit bridgedUnit(WORD plainWord, WORD bridgeWord, WORD backplaneWord, BYTE display = kActiveDisplay,
    BYTE backplaneByte15 = 0)
{
    PciUnit unit;
    unit.plain[0] = pciIdentityBlock(plainWord, display);
    unit.plain[1] = pciIdentityBlock(0xFFFF);
    unit.bridged[0] = pciIdentityBlock(bridgeWord, display);
    unit.bridged[1] = pciIdentityBlock(backplaneWord, backplaneByte15);
    return unit;
}

PciHelperConfig withDriver(std::vector<PciUnit> units)
{
    PciHelperConfig config;
    config.generation = PciDriverGeneration::Current;
    config.units = std::move(units);
    return config;
}

PciHelperConfig legacyOnly()
{
    auto config = withDriver({bridgedUnit(kQvt290Bridge, kQvt290Bridge, kQvt293Backplane)});
    config.generation = PciDriverGeneration::Legacy;
    return config;
}

PciHelperConfig probeFails()
{
    auto config = withDriver({bridgedUnit(kQvt290Bridge, kQvt290Bridge, kQvt293Backplane)});
    config.countStatus = kPciStatusDeviceFault;
    return config;
}

const std::vector<std::pair<std::string, PciHelperConfig>>& presets()
{
    static const std::vector<std::pair<std::string, PciHelperConfig>> table{
        {"pc", PciHelperConfig{}},
        {"qvt290", withDriver({bridgedUnit(kQvt290Bridge, kQvt290Bridge, kQvt293Backplane)})},
        {"qvt290-passive",
            withDriver({bridgedUnit(kQvt290Bridge, kQvt290Bridge, kQvt296Backplane, kPassiveDisplay)})},
        {"qvt295", withDriver({bridgedUnit(kQvt295Backplane, kBridgeFamily6000, kQvt295Backplane)})},
        {"qvt299", withDriver({bridgedUnit(kQvt299Backplane, kBridgeFamily6000, kQvt299Backplane)})},
        {"yq860", withDriver({bridgedUnit(kYq860Bridge, kYq860Bridge, kYq860Backplane, kActiveDisplay, 1)})},
        {"yq860-qvt299", withDriver({bridgedUnit(kYq860Bridge, kYq860Bridge, kQvt299Backplane, kActiveDisplay, 1)})},
        {"two-units", withDriver({bridgedUnit(kQvt290Bridge, kQvt290Bridge, kQvt293Backplane),
                          bridgedUnit(kYq860Bridge, kYq860Bridge, kYq860Backplane, kActiveDisplay, 1)})},
        {"legacy-driver", legacyOnly()},
        {"probe-fails", probeFails()},
    };
    return table;
}

} // namespace

PciBlock pciIdentityBlock(WORD word, BYTE byte15)
{
    PciBlock block{};
    block[0] = static_cast<BYTE>(word & 0xFF);
    block[1] = static_cast<BYTE>(word >> 8);
    block[15] = byte15;
    return block;
}

std::optional<PciHelperConfig> pciHelperPreset(const std::string& name)
{
    for (const auto& [presetName, config] : presets())
        if (presetName == name)
            return config;
    return std::nullopt;
}

std::vector<std::string> pciHelperPresetNames()
{
    std::vector<std::string> names;
    for (const auto& preset : presets())
        names.push_back(preset.first);
    return names;
}

} // namespace devices
