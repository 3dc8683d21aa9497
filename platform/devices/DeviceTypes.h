#pragma once
// The handles, structures and constants of the device calls, with the Windows names and values.
// They live in namespace devices, as the calls do: the window layer has a CloseHandle of its own
// for its kernel objects, and a process may load both layers.

#include "platform/com/Guid.h"

#include <cstdint>

namespace devices {

using HANDLE = void*;
using HDEVINFO = void*;
using ULONG_PTR = std::uintptr_t;
using LPCSTR = const char*;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

// SetupDiGetClassDevs flags.
inline constexpr DWORD DIGCF_DEFAULT = 0x01;
inline constexpr DWORD DIGCF_PRESENT = 0x02;
inline constexpr DWORD DIGCF_ALLCLASSES = 0x04;
inline constexpr DWORD DIGCF_PROFILE = 0x08;
inline constexpr DWORD DIGCF_DEVICEINTERFACE = 0x10;

// SP_DEVICE_INTERFACE_DATA flags.
inline constexpr DWORD SPINT_ACTIVE = 0x1;

// CreateFile dispositions; devices are only ever opened as existing.
inline constexpr DWORD OPEN_EXISTING = 3;

// Error codes the device calls set beyond the runtime's common ones.
inline constexpr DWORD ERROR_INVALID_FUNCTION = 1;
inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;
inline constexpr DWORD ERROR_INVALID_USER_BUFFER = 1784;

// I/O control codes: device type, function, transfer method and access, as CTL_CODE packs them.
inline constexpr DWORD FILE_DEVICE_UNKNOWN = 0x22;
inline constexpr DWORD METHOD_BUFFERED = 0;
inline constexpr DWORD METHOD_IN_DIRECT = 1;
inline constexpr DWORD FILE_ANY_ACCESS = 0;
constexpr DWORD CTL_CODE(DWORD deviceType, DWORD function, DWORD method, DWORD access)
{
    return (deviceType << 16) | (access << 14) | (function << 2) | method;
}

struct SP_DEVINFO_DATA {
    DWORD cbSize;
    GUID ClassGuid;
    DWORD DevInst;
    ULONG_PTR Reserved;
};

struct SP_DEVICE_INTERFACE_DATA {
    DWORD cbSize;
    GUID InterfaceClassGuid;
    DWORD Flags;
    ULONG_PTR Reserved;
};

// Variable length: the path runs on past the declared character.
struct SP_DEVICE_INTERFACE_DETAIL_DATA_A {
    DWORD cbSize;
    char DevicePath[1];
};

struct SECURITY_ATTRIBUTES;
struct OVERLAPPED;

} // namespace devices
