#pragma once
// The PCI helper driver as one property read uses it: opened at construction (the current
// driver's device interface, else the legacy device name), closed at destruction, and its three
// requests. A status of 0 is success; kPciRequestFailed means the request itself failed; any other
// value is the driver's.

#include "platform/devices/PciHelperInterface.h"

namespace bayscout {

inline constexpr DWORD kPciRequestFailed = 4000;

class PciDriverLink {
public:
    PciDriverLink();
    ~PciDriverLink();
    PciDriverLink(const PciDriverLink&) = delete;
    PciDriverLink& operator=(const PciDriverLink&) = delete;

    // True when the device was opened through its interface (the current driver).
    bool Current() const { return m_Current; }
    bool IsOpen() const { return m_Device != devices::INVALID_HANDLE_VALUE; }

    // The outputs stay as they were when the request fails.
    DWORD QueryDeviceCount(BYTE& count, BYTE& level);
    // Writes the value at the offset of the address's block.
    DWORD WriteConfiguration(const devices::PciAddress& address, BYTE offset, BYTE value);
    // Reads up to `size` bytes; `size` becomes what the driver returned, unless the request failed.
    DWORD ReadConfiguration(const devices::PciAddress& address, BYTE* buffer, DWORD& size);

private:
    DWORD send(DWORD legacyCode, devices::PciRequestIn& in, devices::PciRequestOut& out);

    bool m_Current = false;
    devices::HANDLE m_Device = devices::INVALID_HANDLE_VALUE;
};

} // namespace bayscout
