#pragma once
// The files beside a device's socket, in the user's private folder: what the agent serving the
// device says it serves, and the locks that keep to one agent per device.
//
// The agent takes the serving lock before anything else and holds it for as long as it serves, so
// that a second agent is refused before it touches the socket or the announcement. It writes the
// announcement whole before it listens, so that a program that reaches it reads a complete one,
// and removes socket and announcement before it lets the lock go. Programs that look for the agent,
// and start one when none answers, hold the starting lock meanwhile: two of them never both start
// one, and the second finds the agent the first one started.

#include "platform/com/FileLock.h"
#include "platform/com/Types.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rapi {

enum class DeviceLock {
    Serving,
    Starting
};

// Takes the device's lock, trying until `limit` has passed: S_OK; S_FALSE while another holds it;
// E_ACCESSDENIED, with an error object naming the lock file and why, when it cannot be had.
HRESULT lockDevice(std::u16string_view device, DeviceLock which, duve::FileLock& lock,
    std::chrono::milliseconds limit = {});

// Written whole or not at all; E_ACCESSDENIED with an error object naming the file and why.
HRESULT describeAgent(std::u16string_view device, std::string_view description);
void forgetAgentDescription(std::u16string_view device);
// What the device's agent said it serves; nothing when no agent said anything.
std::optional<std::string> agentDescription(std::u16string_view device);

// Sets the thread's error object to "WHAT PATH FAILURE: FAULT", FAULT naming the reason and, where
// that is the cause, the owner (duve::fileFault), and returns E_ACCESSDENIED.
HRESULT refuseDeviceFile(std::string_view what, const std::filesystem::path& path, std::string_view failure, int error);

} // namespace rapi
