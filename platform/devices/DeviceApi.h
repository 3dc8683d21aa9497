#pragma once
// The device calls of the platform: the setup library's lookup of device interfaces by class,
// and opening, driving and closing a device. Failures return FALSE (or INVALID_HANDLE_VALUE) and
// set the thread's last error, as on Windows.
//
// Departures: only devices open here (a path no driver serves is ERROR_FILE_NOT_FOUND), requests
// are synchronous (an OVERLAPPED is ERROR_INVALID_PARAMETER), and the setup calls need no library
// loaded by name: they are part of this layer.

#include "platform/devices/DeviceTypes.h"

namespace devices {

HDEVINFO SetupDiGetClassDevsA(const GUID* classGuid, LPCSTR enumerator, void* parentWindow, DWORD flags);
BOOL SetupDiEnumDeviceInterfaces(HDEVINFO set, SP_DEVINFO_DATA* device, const GUID* interfaceClass, DWORD index,
    SP_DEVICE_INTERFACE_DATA* data);
// With no buffer (or one too small) it fails with ERROR_INSUFFICIENT_BUFFER and gives the size.
BOOL SetupDiGetDeviceInterfaceDetailA(HDEVINFO set, SP_DEVICE_INTERFACE_DATA* data,
    SP_DEVICE_INTERFACE_DETAIL_DATA_A* detail, DWORD detailSize, DWORD* requiredSize, SP_DEVINFO_DATA* device);
BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set);

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES* security, DWORD disposition,
    DWORD flags, HANDLE templateFile);
BOOL DeviceIoControl(HANDLE device, DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize,
    DWORD* bytesReturned, OVERLAPPED* overlapped);
BOOL CloseHandle(HANDLE handle);

} // namespace devices
