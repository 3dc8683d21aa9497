#pragma once
// The device agent's command line:
//
//   device-agent [--config FILE | --link FILE] [--address A.B.C.D] [--device NAME]
//                [--server-version N] [--files FOLDER] [--detach]
//
// --config names a platform configuration file; the agent serves its newer-family module (the one
// at --address when several are listed). Without it the agent serves the default platform's
// newer-family module, on the link file --link names when given. --device names the device whose
// socket the agent serves; --files the folder of the device's files (default: a private folder
// beside the agent's socket). --detach runs the agent in the background once it serves.

#include "platform/modulebus/ModuleSetup.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace device_agent {

class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AgentOptions {
    std::optional<std::filesystem::path> config;
    std::optional<std::filesystem::path> link;
    std::optional<modulebus::ModuleAddress> address;
    std::u16string device;
    std::uint16_t serverVersion = 3;
    std::optional<std::filesystem::path> files;
    bool detach = false;
    bool help = false;
};

// Throws OptionError with the reason.
AgentOptions parseAgentOptions(int argc, const char* const* argv);

// The platform the agent puts together and the newer-family module it serves there. Throws
// OptionError, or the platform's own errors for a file it cannot read.
struct ServedPlatform {
    modulebus::PlatformConfig config;
    modulebus::NewerModuleSetup module;
};
ServedPlatform servedPlatformOf(const AgentOptions& options);

const char* agentUsage();

} // namespace device_agent
