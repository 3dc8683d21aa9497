#pragma once
// An optical switch of the simulated platform: a 1xN (or MxN) fibre switch in front of the
// modules' ports, found by its serial number.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

namespace modulebus {

struct OpticalSwitchSetup {
    std::string serialNumber = "OSW0000001";
    std::string name = "Optical Switch";
    std::int32_t channels = 8;
    std::int32_t inputs = 1;
    // The fibre code (EFiberCode) of the fibres it is built for: 0 FiberB, 1 FiberC, 2 FiberD, 5 FiberA.
    std::int32_t fibreCode = 0;
    std::int32_t modelNumber = 1;
    // Its number on the platform (IPlatformSetupObject2's identifier).
    std::int32_t number = 1;

    bool operator==(const OpticalSwitchSetup&) const = default;
};

// Serial numbers are compared without case, as the setup dialogs compare switch names.
inline bool sameSerialNumber(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace modulebus
