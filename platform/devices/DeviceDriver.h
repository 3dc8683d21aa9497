#pragma once
// A driver as the device table sees it: the device interfaces it publishes, the names it answers
// to, and the open devices it hands out. One open device lives per handle; its requests run on
// the caller's thread.

#include "platform/devices/DeviceTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace devices {

class OpenDevice {
public:
    virtual ~OpenDevice() = default;
    // Returns 0 with *bytesReturned set, or the error code of a request the driver refuses.
    virtual DWORD ioControl(DWORD code, const void* input, DWORD inputSize, void* output, DWORD outputSize,
        DWORD* bytesReturned) = 0;
};

class DeviceDriver {
public:
    virtual ~DeviceDriver() = default;
    // The paths of the present devices that publish an interface of this class.
    virtual std::vector<std::string> interfacePaths(const GUID& interfaceClass) const = 0;
    // A device for the path, or null with *error set (ERROR_FILE_NOT_FOUND when the driver does not
    // serve the path).
    virtual std::unique_ptr<OpenDevice> open(const std::string& path, DWORD* error) = 0;
};

} // namespace devices
