#include "services/BayScout/PciDriverLink.h"

#include "platform/devices/DeviceApi.h"
#include "services/BayScout/DeviceInterfaceFinder.h"

#include <array>

namespace bayscout {

using namespace devices;

namespace {

HANDLE openDevice(const char* path)
{
    return CreateFileA(path, 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

std::uint64_t pointerOf(void* data)
{
    return reinterpret_cast<std::uintptr_t>(data);
}

} // namespace

PciDriverLink::PciDriverLink()
{
    {
        DeviceInterfaceFinder finder(GUID_DEVINTERFACE_PCI_HELPER);
        if (finder.Error() == 0 && finder.FindInterface(0) == 0)
            m_Device = openDevice(finder.DevicePath());
    }
    m_Current = m_Device != INVALID_HANDLE_VALUE;
    if (!m_Current)
        m_Device = openDevice(kPciHelperLegacyName);
}

PciDriverLink::~PciDriverLink()
{
    if (m_Device != INVALID_HANDLE_VALUE)
        CloseHandle(m_Device);
}

DWORD PciDriverLink::send(DWORD legacyCode, PciRequestIn& in, PciRequestOut& out)
{
    DWORD returned = 0;
    const DWORD code = m_Current ? pciCurrentCode(legacyCode) : legacyCode;
    if (!DeviceIoControl(m_Device, code, &in, sizeof in, &out, sizeof out, &returned, nullptr))
        return kPciRequestFailed;
    return out.Status;
}

DWORD PciDriverLink::QueryDeviceCount(BYTE& count, BYTE& level)
{
    std::array<BYTE, 2> reply{};
    PciRequestIn in{};
    PciRequestOut out{pointerOf(reply.data()), 2, 0};
    const DWORD status = send(kPciLegacyDeviceCount, in, out);
    if (status == kPciRequestFailed)
        return status;
    count = reply[0];
    level = reply[1];
    return status;
}

DWORD PciDriverLink::WriteConfiguration(const PciAddress& address, BYTE offset, BYTE value)
{
    std::array<BYTE, 2> payload{offset, value};
    PciRequestIn in{address, pointerOf(payload.data()), 2};
    PciRequestOut out{};
    return send(kPciLegacyWriteConfiguration, in, out);
}

DWORD PciDriverLink::ReadConfiguration(const PciAddress& address, BYTE* buffer, DWORD& size)
{
    PciRequestIn in{address, 0, 0};
    PciRequestOut out{pointerOf(buffer), size, 0};
    const DWORD status = send(kPciLegacyReadConfiguration, in, out);
    if (status == kPciRequestFailed)
        return status;
    size = out.DataLength;
    return status;
}

} // namespace bayscout
