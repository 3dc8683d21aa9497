/*
 * Turns the command line into options, and those options into a platform configuration plus the
 * one newer-family module to serve from it. Addresses, device names and server versions are
 * checked while the arguments are walked, so a bad one ends in an OptionError before any file is
 * opened. servedPlatformOf runs afterwards: it loads or defaults the configuration, picks the
 * module and puts the link file on it.
 */
#include "tools/device-agent/AgentOptions.h"

#include "platform/modulebus/PlatformConfigFile.h"
#include "platform/rapi/Rapi.h"
#include "platform/simulation/LinkFile.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace device_agent {

namespace {

// The whole text has to be the number: "12x" stops from_chars at the "x", short of the end, and
// gives nullopt. Empty text, a leading space or "+", and a value too large for long give nullopt
// as well. A minus sign is accepted, so callers check the lower bound themselves.
std::optional<long> wholeNumberOf(std::string_view text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

modulebus::ModuleAddress addressOf(std::string_view text)
{
    int parts[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The first three parts must end at a dot and the last takes all that remains. "1.2.3"
        // fails at its third part, which has no dot, and "1.2.3.4.5" fails at the fourth, where
        // "4.5" is not a whole number.
        const std::size_t dot = i < 3 ? text.find('.') : text.size();
        const auto part = dot == std::string_view::npos ? std::nullopt : wholeNumberOf(text.substr(0, dot));
        if (!part || *part < 0 || *part > 255)
            throw OptionError("--address needs four numbers of 0 to 255, as 0.0.0.2");
        parts[i] = int(*part);
        text = dot < text.size() ? text.substr(dot + 1) : std::string_view();
    }
    return modulebus::ModuleAddress {std::uint8_t(parts[0]), std::uint8_t(parts[1]), std::uint8_t(parts[2]),
        std::uint8_t(parts[3])};
}

// Device names become part of a socket's name: plain letters, digits, "-", "_" and ".".
std::u16string deviceNameOf(std::string_view text)
{
    if (text.empty() || text.size() > 200)
        throw OptionError("--device needs a name of 1 to 200 characters");
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '.';
        if (!plain)
            throw OptionError("--device names a device with letters, digits, '-', '_' and '.' only");
    }
    // Copying char by char gives one UTF-16 unit per character, which is right because the loop
    // above let nothing but ASCII through.
    return std::u16string(text.begin(), text.end());
}

std::uint16_t serverVersionOf(std::string_view text)
{
    const auto version = wholeNumberOf(text);
    if (!version || *version < 1 || *version > 0xFFFF)
        throw OptionError("--server-version needs a number of 1 to 65535");
    return std::uint16_t(*version);
}

} // namespace

AgentOptions parseAgentOptions(int argc, const char* const* argv)
{
    AgentOptions options;
    options.device = rapi::kDefaultDevice;
    // Starts at 1 to pass over the program's name. A repeated option keeps its last value, and
    // --help does not end the walk, so a bad argument after it still throws.
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--detach") {
            options.detach = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        constexpr std::string_view kTakingValues[] = {
            "--config", "--link", "--address", "--device", "--server-version", "--files"};
        // Checked before the value is fetched, so an unknown option at the end of the line is
        // reported as unknown and not as lacking a value.
        if (std::find(std::begin(kTakingValues), std::end(kTakingValues), option) == std::end(kTakingValues))
            throw OptionError("unknown option " + std::string(option));
        if (i + 1 >= argc)
            throw OptionError(std::string(option) + " needs a value");
        const std::string_view value = argv[++i];
        if (option == "--config")
            options.config = std::filesystem::path(value);
        else if (option == "--link")
            options.link = std::filesystem::path(value);
        else if (option == "--address")
            options.address = addressOf(value);
        else if (option == "--device")
            options.device = deviceNameOf(value);
        else if (option == "--server-version")
            options.serverVersion = serverVersionOf(value);
        else if (option == "--files")
            options.files = std::filesystem::path(value);
        else
            throw OptionError("unknown option " + std::string(option));
    }
    // Tested after the walk so that the order of the two options does not matter.
    if (options.config && options.link)
        throw OptionError("--config and --link exclude each other");
    return options;
}

ServedPlatform servedPlatformOf(const AgentOptions& options)
{
    ServedPlatform served;
    served.config = options.config ? modulebus::loadPlatformConfig(*options.config) : modulebus::defaultPlatformConfig();
    // A reference, so that the link set below lands in the configuration the platform is later
    // configured with.
    auto& modules = served.config.newerModules;
    if (modules.empty())
        throw OptionError("the platform configuration holds no newer-family module");
    // Without --address the first listed module is served.
    auto module = modules.begin();
    if (options.address) {
        while (module != modules.end() && !(module->address == *options.address))
            ++module;
        if (module == modules.end())
            throw OptionError("the platform configuration holds no newer-family module at that address");
    }
    if (options.link) {
        module->link = simulation::loadLinkFile(*options.link);
        module->linkName = options.link->string();
    }
    // Copied after the link is in place, so that this copy and the module's entry in the
    // configuration agree.
    served.module = *module;
    return served;
}

const char* agentUsage()
{
    return "usage: device-agent [--config FILE | --link FILE] [--address A.B.C.D] [--device NAME]\n"
           "                    [--server-version N] [--files FOLDER] [--detach]\n";
}

} // namespace device_agent
