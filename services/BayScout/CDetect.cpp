#include "services/BayScout/CDetect.h"

#include "platform/com/LittleEndian.h"
#include "platform/devices/DeviceApi.h"
#include "services/BayScout/DeviceInterfaceFinder.h"
#include "services/BayScout/PciDriverLink.h"

#include <array>

namespace bayscout {
namespace {

using devices::PciAddress;
using Block = std::array<BYTE, devices::kPciBlockSize>;

constexpr BYTE kSelector = 15;
// The write that shows a unit's bridged banks: offset 14 of bank 0 set to 1.
constexpr BYTE kBridgeOffset = 14;
constexpr BYTE kBridgeEnable = 1;
constexpr BYTE kRequiredLevel = 2;
constexpr std::size_t kDisplayByte = 15;

WORD identifierOf(const Block& block)
{
    return readU16(block);
}

// A block read in full with status 0.
bool read(PciDriverLink& link, BYTE unit, BYTE bank, Block& block)
{
    DWORD size = devices::kPciBlockSize;
    return link.ReadConfiguration(PciAddress{unit, bank, kSelector}, block.data(), size) == 0;
}

// The number of units to scan, or 0 when the device-count request does not answer as required.
BYTE unitCount(PciDriverLink& link)
{
    BYTE count = 0;
    BYTE level = 0;
    if (link.QueryDeviceCount(count, level) != 0 || count < 1 || level != kRequiredLevel)
        return 0;
    return count;
}

LONG backplaneOf(WORD first, WORD second)
{
    struct Pair {
        WORD first;
        WORD second;
        LONG backplane;
    };
    static constexpr Pair kPairs[] = {
        {0x1335, 0x1336, BACKPLANE_QVT293}, {0x1335, 0x1337, BACKPLANE_QVT296}, {0x1335, 0x6040, BACKPLANE_QVT295},
        {0x1335, 0x6080, BACKPLANE_QVT299}, {0x4001, 0x4000, BACKPLANE_YQ860}, {0x4001, 0x6080, BACKPLANE_QVT299},
        {0x6001, 0x6040, BACKPLANE_QVT295}, {0x6001, 0x6080, BACKPLANE_QVT299},
    };
    for (const auto& pair : kPairs)
        if (pair.first == first && pair.second == second)
            return pair.backplane;
    return BACKPLANE_UNKNOWN;
}

} // namespace

bool CDetect::driverInstalled()
{
    VARIANT_BOOL installed = VARIANT_FALSE;
    static_cast<IDetect*>(this)->get_DriverInstallationStatus(&installed);
    return installed != VARIANT_FALSE;
}

HRESULT CDetect::get_DriverInstallationStatus(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = VARIANT_FALSE;
    try {
        // Only the current driver counts: a system with the legacy device alone was never
        // reported as installed.
        DeviceInterfaceFinder finder(devices::GUID_DEVINTERFACE_PCI_HELPER);
        if (finder.Error() != 0 || finder.FindInterface(0) != 0)
            return S_OK;
        auto device = devices::CreateFileA(finder.DevicePath(), 0, 0, nullptr, devices::OPEN_EXISTING, 0, nullptr);
        if (device == devices::INVALID_HANDLE_VALUE)
            return S_OK;
        devices::CloseHandle(device);
        *pVal = VARIANT_TRUE;
    } catch (...) {
    }
    return S_OK;
}

HRESULT CDetect::get_PlatformIdentifier(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = PLATFORM_PC;
    try {
        if (!driverInstalled())
            return S_OK;
        scanPlatform(*pVal);
    } catch (...) {
    }
    return S_OK;
}

// A platform with the driver whose probe does not answer is unknown, not a PC: the platform stays
// unknown until a unit's block has been read.
void CDetect::scanPlatform(LONG& platform)
{
    platform = PLATFORM_UNKNOWN;
    PciDriverLink link;
    const BYTE count = unitCount(link);
    for (BYTE unit = 0; unit < count; ++unit) {
        Block block{};
        if (!read(link, unit, 0, block))
            continue;
        if (platform == PLATFORM_UNKNOWN)
            platform = PLATFORM_PC;
        switch (identifierOf(block)) {
        case 0x1335:
        case 0x6040:
        case 0x6080:
            platform = PLATFORM_QVT290;
            break;
        case 0x4001: {
            link.WriteConfiguration(PciAddress{unit, 0, kSelector}, kBridgeOffset, kBridgeEnable);
            Block bridged{};
            if (read(link, unit, 1, bridged) && bridged[kDisplayByte] == 1)
                platform = PLATFORM_YQ860;
            break;
        }
        default:
            break;
        }
    }
}

HRESULT CDetect::get_BackplaneType(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = BACKPLANE_UNKNOWN;
    try {
        if (!driverInstalled())
            return S_OK;
        scanBackplane(*pVal);
    } catch (...) {
    }
    return S_OK;
}

void CDetect::scanBackplane(LONG& backplane)
{
    PciDriverLink link;
    const BYTE count = unitCount(link);
    for (BYTE unit = 0; unit < count; ++unit) {
        link.WriteConfiguration(PciAddress{unit, 0, kSelector}, kBridgeOffset, kBridgeEnable);
        Block first{};
        Block second{};
        if (!read(link, unit, 0, first) || !read(link, unit, 1, second))
            continue;
        if (LONG found = backplaneOf(identifierOf(first), identifierOf(second)); found != BACKPLANE_UNKNOWN)
            backplane = found;
    }
}

HRESULT CDetect::get_DisplayType(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = DISPLAY_UNKNOWN;
    try {
        LONG platform = PLATFORM_PC;
        if (!driverInstalled())
            return S_OK;
        static_cast<IDetect*>(this)->get_PlatformIdentifier(&platform);
        if (platform != PLATFORM_QVT290)
            return S_OK;
        readDisplay(*pVal);
    } catch (...) {
    }
    return S_OK;
}

void CDetect::readDisplay(LONG& display)
{
    PciDriverLink link;
    Block block{};
    if (!read(link, 0, 0, block))
        return;
    if (block[kDisplayByte] == 1)
        display = DISPLAY_LCD_PASSIVE;
    else if (block[kDisplayByte] == 0)
        display = DISPLAY_LCD_ACTIVE;
}

} // namespace bayscout
