#pragma once
// The hardware behind the simulated PCI helper driver: which generation of the driver is
// installed, how it answers the device-count request, and the configuration blocks of each unit.
//
// A unit shows its "plain" blocks until its bridge is enabled by writing 1 at offset 14 of bank 0,
// and its "bridged" blocks afterwards; the write holds for the handle that made it. A bank without
// a block does not answer.

#include "platform/devices/PciHelperInterface.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devices {

using PciBlock = std::array<BYTE, kPciBlockSize>;

// A block whose first two bytes hold the identifier word (little-endian) and whose byte 15 holds
// the given value; the rest is zero.
PciBlock pciIdentityBlock(WORD word, BYTE byte15 = 0);

struct PciUnit {
    std::map<BYTE, PciBlock> plain;
    std::map<BYTE, PciBlock> bridged;
};

enum class PciDriverGeneration {
    None,    // no driver installed
    Current, // the device interface only
    Legacy,  // the older generation's device name only
    Both,
};

struct PciHelperConfig {
    PciDriverGeneration generation = PciDriverGeneration::None;
    // The device-count request: its status, the count byte (the number of units when not given)
    // and the level byte.
    DWORD countStatus = kPciStatusSuccess;
    std::optional<BYTE> count;
    BYTE level = 2;
    std::vector<PciUnit> units;
    // Every request fails as a call, as when the driver has stopped.
    bool requestsFail = false;
};

// The named hardware of the simulated platform ("qvt290", "yq860", "pc" ...), for
// DUVE_PCI_HELPER and the tests; nothing for an unknown name.
std::optional<PciHelperConfig> pciHelperPreset(const std::string& name);
std::vector<std::string> pciHelperPresetNames();
// The preset of a process whose environment names none: a PC without the driver.
inline constexpr char kDefaultPciHelperPreset[] = "pc";

} // namespace devices
