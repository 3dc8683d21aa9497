#pragma once
// What the PCI helper driver publishes to programs: its device interface class, the name of its
// older generation, its request codes and the records every request carries. The current
// generation's codes are the older ones shifted into the function space of the unknown device type.
//
// Departure: the records carry 64-bit data pointers (15 and 16 bytes packed); the 32-bit driver's
// records of 11 and 12 bytes could not address this process.

#include "platform/devices/DeviceTypes.h"

#include <cstdint>

namespace devices {

inline constexpr GUID GUID_DEVINTERFACE_PCI_HELPER = makeGuid("{BE121748-329F-415D-8AF7-58F0351E44C8}");
inline constexpr char kPciHelperLegacyName[] = "\\\\.\\RERAPCI";

inline constexpr DWORD kPciLegacyDeviceCount = 0x02;
inline constexpr DWORD kPciLegacyWriteConfiguration = 0x15;
inline constexpr DWORD kPciLegacyReadConfiguration = 0x28;

constexpr DWORD pciCurrentCode(DWORD legacyCode)
{
    return CTL_CODE(FILE_DEVICE_UNKNOWN, 0x800 + legacyCode, METHOD_IN_DIRECT, FILE_ANY_ACCESS);
}
inline constexpr DWORD kPciDeviceCount = pciCurrentCode(kPciLegacyDeviceCount);
inline constexpr DWORD kPciWriteConfiguration = pciCurrentCode(kPciLegacyWriteConfiguration);
inline constexpr DWORD kPciReadConfiguration = pciCurrentCode(kPciLegacyReadConfiguration);

// Bytes of one configuration block.
inline constexpr DWORD kPciBlockSize = 128;

// Status values the driver sets in PciRequestOut; 0 is success.
inline constexpr DWORD kPciStatusSuccess = 0;
inline constexpr DWORD kPciStatusNoSuchUnit = 1;
inline constexpr DWORD kPciStatusNoSuchBank = 2;
inline constexpr DWORD kPciStatusNoSuchSelector = 3;
inline constexpr DWORD kPciStatusBadBuffer = 4;
inline constexpr DWORD kPciStatusDeviceFault = 5;

#pragma pack(push, 1)
struct PciAddress {
    BYTE Unit;
    BYTE Bank;
    BYTE Selector;
};

struct PciRequestIn {
    PciAddress Address;
    std::uint64_t DataPointer;
    DWORD DataLength;
};

struct PciRequestOut {
    std::uint64_t DataPointer;
    DWORD DataLength;
    DWORD Status;
};
#pragma pack(pop)

static_assert(sizeof(PciAddress) == 3);
static_assert(sizeof(PciRequestIn) == 15);
static_assert(sizeof(PciRequestOut) == 16);

} // namespace devices
