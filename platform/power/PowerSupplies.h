#pragma once
// The machine's power supplies as the kernel lists them (/sys/class/power_supply): a supply of
// type "Mains" (or "USB") that is online means external power (without one, no discharging
// battery does); each "Battery" that is present gives its charge in percent. Tests name a folder
// of their own.

#include <string>
#include <vector>

namespace power {

struct PowerReading {
    bool mains = true;
    std::vector<int> charges;

    // The batteries' mean charge (0 without a battery).
    int charge() const;
    bool operator==(const PowerReading&) const = default;
};

PowerReading ReadPowerSupplies();

// Returns the previous folder.
std::string SetPowerSupplyFolder(std::string folder);

// Charge at or below which, on battery power, the low-charge event is raised.
inline constexpr int kLowCharge = 10;

} // namespace power
