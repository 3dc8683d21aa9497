#include "platform/modulebus/PlatformConfigFile.h"

#include "platform/com/TextFile.h"
#include "platform/modulebus/CalibrationImage.h"
#include "platform/modulebus/DefaultCalibration.h"
#include "platform/simulation/LinkFile.h"
#include "platform/simulation/ShippedLinks.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace modulebus {

namespace {

std::string message(int line, const std::string& reason, const std::string& source)
{
    std::string text = source.empty() ? std::string() : source + ": ";
    if (line > 0)
        text += "line " + std::to_string(line) + ": ";
    return text + reason;
}

struct Failure {
    std::string reason;
};

using Fields = std::map<std::string, std::string, std::less<>>;

// Splits "word key=value key="a b" # comment" into the word and its fields.
std::string splitLine(std::string_view line, Fields& fields)
{
    std::vector<std::string> tokens;
    std::string token;
    bool quoted = false;
    bool inToken = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                token += c;
            continue;
        }
        if (c == '#')
            break;
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inToken)
                tokens.push_back(std::move(token));
            token.clear();
            inToken = false;
            continue;
        }
        inToken = true;
        if (c == '"')
            quoted = true;
        else
            token += c;
    }
    if (quoted)
        throw Failure{"a quoted text is not closed"};
    if (inToken)
        tokens.push_back(std::move(token));
    if (tokens.empty())
        return {};
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const auto equals = tokens[i].find('=');
        if (equals == std::string::npos || equals == 0)
            throw Failure{"'" + tokens[i] + "' is not of the form key=value"};
        std::string key = tokens[i].substr(0, equals);
        if (fields.contains(key))
            throw Failure{"'" + key + "' is given twice"};
        fields.emplace(std::move(key), tokens[i].substr(equals + 1));
    }
    return tokens.front();
}

void checkKeys(const Fields& fields, const std::set<std::string_view>& known)
{
    for (const auto& [key, value] : fields) {
        if (!known.contains(key))
            throw Failure{"unknown key '" + key + "'"};
    }
}

std::uint64_t wholeNumber(std::string_view key, std::string_view text, std::uint64_t low, std::uint64_t high)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw Failure{"'" + std::string(key) + "' must be a whole number from " + std::to_string(low) + " to "
            + std::to_string(high) + ", not '" + std::string(text) + "'"};
    return value;
}

double number(std::string_view key, std::string_view text, double low, double high)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < low
        || value > high) {
        std::ostringstream bounds;
        bounds << "'" << key << "' must be a number from " << low << " to " << high << ", not '" << text << "'";
        throw Failure{bounds.str()};
    }
    return value;
}

std::vector<std::string> commaList(const std::string& text)
{
    std::vector<std::string> items;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ','))
        items.push_back(item);
    return items;
}

template <class Apply>
void ifGiven(const Fields& fields, std::string_view key, Apply apply)
{
    const auto found = fields.find(key);
    if (found != fields.end())
        apply(found->second);
}

std::string text(std::string_view key, const std::string& value, std::size_t room)
{
    if (value.size() > room)
        throw Failure{"'" + std::string(key) + "' is longer than " + std::to_string(room) + " characters"};
    return value;
}

// "none" or a comma list of the names' faults, each set.
template <class Faults>
Faults faultList(const std::string& value, const std::map<std::string, bool Faults::*, std::less<>>& names)
{
    Faults faults;
    if (value == "none")
        return faults;
    for (const std::string& name : commaList(value)) {
        const auto found = names.find(name);
        if (found == names.end())
            throw Failure{"unknown fault '" + name + "'"};
        faults.*(found->second) = true;
    }
    return faults;
}

ModuleFaults faultsOf(const std::string& value)
{
    return faultList<ModuleFaults>(value, {
        {"light", &ModuleFaults::lightInFibre},
        {"dead-laser", &ModuleFaults::deadLaser},
        {"offset-stuck", &ModuleFaults::offsetStuck},
        {"never-ready", &ModuleFaults::neverReady},
        {"disconnected", &ModuleFaults::disconnected},
    });
}

std::array<std::uint16_t, kMaxSlots> wavelengthsOf(const std::string& value)
{
    const auto items = commaList(value);
    if (items.empty() || items.size() > kMaxSlots)
        throw Failure{"'wavelengths' lists one to four wavelengths"};
    std::array<std::uint16_t, kMaxSlots> wavelengths{};
    for (std::size_t i = 0; i < items.size(); ++i)
        wavelengths[i] = static_cast<std::uint16_t>(wholeNumber("wavelengths", items[i], 600, 1700));
    return wavelengths;
}

simulation::Link linkOf(const std::string& value, const std::filesystem::path& folder)
{
    const bool isFile = value.find('/') != std::string::npos || value.ends_with(".link");
    if (!isFile) {
        try {
            return simulation::shippedLink(value);
        } catch (const std::invalid_argument&) {
            throw Failure{"no shipped link is called '" + value + "'"};
        }
    }
    try {
        return simulation::loadLinkFile(folder / value);
    } catch (const std::exception& error) {
        throw Failure{std::string("link file: ") + error.what()};
    }
}

ModuleSetup moduleOf(const Fields& fields, const std::filesystem::path& folder)
{
    checkKeys(fields, {"card", "link", "unit", "slot", "model", "bus", "serial", "name", "type", "wavelengths",
        "fibre-code", "fibre", "noise", "dark", "offset-slope", "light-level", "seed", "faults"});
    if (!fields.contains("slot"))
        throw Failure{"a module needs its 'slot'"};
    ModuleSetup spec = defaultModuleSetup();
    auto byte = [](std::string_view key, const std::string& value) {
        return static_cast<std::uint8_t>(wholeNumber(key, value, 0, 255));
    };
    ifGiven(fields, "card", [&](auto& v) { spec.address.card = byte("card", v); });
    ifGiven(fields, "link", [&](auto& v) { spec.address.link = byte("link", v); });
    ifGiven(fields, "unit", [&](auto& v) { spec.address.unit = byte("unit", v); });
    ifGiven(fields, "slot", [&](auto& v) { spec.address.slot = byte("slot", v); });
    ifGiven(fields, "bus", [&](auto& v) { spec.busIdentifier = std::uint16_t(wholeNumber("bus", v, 0, 65535)); });
    ifGiven(fields, "serial", [&](auto& v) { spec.serialNumber = text("serial", v, 10); });
    ifGiven(fields, "name", [&](auto& v) { spec.name = text("name", v, 20); });
    ifGiven(fields, "type", [&](auto& v) { spec.type = text("type", v, 20); });
    ifGiven(fields, "noise", [&](auto& v) { spec.noise = number("noise", v, 0.0, 1e4); });
    ifGiven(fields, "dark", [&](auto& v) { spec.darkLevel = number("dark", v, 0.0, 1e5); });
    ifGiven(fields, "offset-slope", [&](auto& v) { spec.offsetSlope = number("offset-slope", v, 0.001, 100.0); });
    ifGiven(fields, "light-level", [&](auto& v) { spec.lightLevel = number("light-level", v, 0.0, 64.0); });
    ifGiven(fields, "seed", [&](auto& v) { spec.seed = wholeNumber("seed", v, 0, UINT64_MAX); });
    ifGiven(fields, "faults", [&](auto& v) { spec.faults = faultsOf(v); });
    ifGiven(fields, "fibre", [&](auto& v) {
        spec.link = linkOf(v, folder);
        spec.linkName = v;
    });

    std::uint16_t model = spec.calibration.modelNumber;
    auto wavelengths = spec.calibration.wavelengths;
    ifGiven(fields, "model", [&](auto& v) { model = std::uint16_t(wholeNumber("model", v, 0, 65535)); });
    ifGiven(fields, "wavelengths", [&](auto& v) { wavelengths = wavelengthsOf(v); });
    if (layoutForBusIdentifier(spec.busIdentifier) == CalibrationLayout::B && (wavelengths[2] || wavelengths[3]))
        throw Failure{"a module whose bus identifier is not 5084 holds at most two wavelengths"};
    spec.calibration = defaultCalibration(model, wavelengths);
    ifGiven(fields, "fibre-code", [&](auto& v) { spec.calibration.fibreCode = std::uint8_t(wholeNumber("fibre-code", v, 0, 255)); });
    return spec;
}

NewerModuleFaults newerFaultsOf(const std::string& value)
{
    return faultList<NewerModuleFaults>(value, {
        {"blank-eeprom", &NewerModuleFaults::blankEeprom},
        {"sensor-never-completes", &NewerModuleFaults::sensorNeverCompletes},
        {"never-ready", &NewerModuleFaults::neverReady},
        {"locator-fails-once", &NewerModuleFaults::locatorFailsOnce},
        {"live-fibre", &NewerModuleFaults::liveFibre},
        {"disconnected", &NewerModuleFaults::disconnected},
    });
}

NewerModuleSetup newerModuleOf(const Fields& fields, const std::filesystem::path& folder)
{
    checkKeys(fields, {"card", "link", "unit", "slot", "layout", "fibre", "eeprom", "seed", "faults"});
    if (!fields.contains("slot"))
        throw Failure{"a module needs its 'slot'"};
    NewerModuleSetup setup = defaultNewerModuleSetup();
    auto byte = [](std::string_view key, const std::string& value) {
        return static_cast<std::uint8_t>(wholeNumber(key, value, 0, 255));
    };
    ifGiven(fields, "card", [&](auto& v) { setup.address.card = byte("card", v); });
    ifGiven(fields, "link", [&](auto& v) { setup.address.link = byte("link", v); });
    ifGiven(fields, "unit", [&](auto& v) { setup.address.unit = byte("unit", v); });
    ifGiven(fields, "slot", [&](auto& v) { setup.address.slot = byte("slot", v); });
    ifGiven(fields, "layout", [&](auto& v) {
        if (v != "byte" && v != "word")
            throw Failure{"'layout' is byte or word, not '" + v + "'"};
        setup.layout = v == "word" ? NewerBusLayout::WordIndex : NewerBusLayout::ByteIndex;
    });
    ifGiven(fields, "eeprom", [&](auto& v) { setup.eepromCapacity = std::uint32_t(wholeNumber("eeprom", v, 1, 65536)); });
    ifGiven(fields, "seed", [&](auto& v) { setup.seed = wholeNumber("seed", v, 0, UINT64_MAX); });
    ifGiven(fields, "faults", [&](auto& v) { setup.faults = newerFaultsOf(v); });
    ifGiven(fields, "fibre", [&](auto& v) {
        setup.link = linkOf(v, folder);
        setup.linkName = v;
    });
    return setup;
}

OpticalSwitchSetup switchOf(const Fields& fields)
{
    checkKeys(fields, {"serial", "name", "channels", "inputs", "fibre-code", "model", "number"});
    if (!fields.contains("serial") || fields.find("serial")->second.empty())
        throw Failure{"a switch needs its 'serial'"};
    OpticalSwitchSetup setup;
    auto whole = [](std::string_view key, const std::string& value, std::uint64_t low, std::uint64_t high) {
        return static_cast<std::int32_t>(wholeNumber(key, value, low, high));
    };
    ifGiven(fields, "serial", [&](auto& v) { setup.serialNumber = text("serial", v, 20); });
    ifGiven(fields, "name", [&](auto& v) { setup.name = text("name", v, 40); });
    ifGiven(fields, "channels", [&](auto& v) { setup.channels = whole("channels", v, 1, 64); });
    ifGiven(fields, "inputs", [&](auto& v) { setup.inputs = whole("inputs", v, 1, 4); });
    ifGiven(fields, "fibre-code", [&](auto& v) { setup.fibreCode = whole("fibre-code", v, 0, 255); });
    ifGiven(fields, "model", [&](auto& v) { setup.modelNumber = whole("model", v, 0, 65535); });
    ifGiven(fields, "number", [&](auto& v) { setup.number = whole("number", v, 0, 65535); });
    return setup;
}

void applyPlatform(const Fields& fields, PlatformConfig& config, const std::filesystem::path& folder)
{
    checkKeys(fields, {"clock-speed", "power", "diagnostics"});
    ifGiven(fields, "diagnostics", [&](auto& v) { config.diagnosticsFolder = folder / v; });
    ifGiven(fields, "clock-speed", [&](auto& v) { config.clockSpeed = number("clock-speed", v, 1e-3, 1e6); });
    ifGiven(fields, "power", [&](auto& v) { config.powerBudget = std::uint32_t(wholeNumber("power", v, 0, UINT32_MAX)); });
}

} // namespace

ConfigFileError::ConfigFileError(int line, const std::string& reason, const std::string& source)
    : std::runtime_error(message(line, reason, source)), m_line(line), m_reason(reason)
{
}

PlatformConfig parsePlatformConfig(std::string_view text, const std::filesystem::path& linkFolder)
{
    PlatformConfig config;
    bool platformSeen = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        try {
            Fields fields;
            const std::string word = splitLine(line, fields);
            if (word.empty())
                continue;
            if (word == "module" || word == "newer-module") {
                const bool newer = word == "newer-module";
                ModuleSetup spec = newer ? ModuleSetup{} : moduleOf(fields, linkFolder);
                NewerModuleSetup newerSpec = newer ? newerModuleOf(fields, linkFolder) : NewerModuleSetup{};
                const ModuleAddress address = newer ? newerSpec.address : spec.address;
                for (const ModuleSetup& other : config.modules) {
                    if (other.address == address)
                        throw Failure{"a module is already at " + address.text()};
                }
                for (const NewerModuleSetup& other : config.newerModules) {
                    if (other.address == address)
                        throw Failure{"a module is already at " + address.text()};
                }
                if (newer)
                    config.newerModules.push_back(std::move(newerSpec));
                else
                    config.modules.push_back(std::move(spec));
                continue;
            }
            if (word == "switch") {
                OpticalSwitchSetup setup = switchOf(fields);
                for (const OpticalSwitchSetup& other : config.switches) {
                    if (sameSerialNumber(other.serialNumber, setup.serialNumber))
                        throw Failure{"a switch with the serial " + setup.serialNumber + " is already given"};
                }
                config.switches.push_back(std::move(setup));
                continue;
            }
            if (word != "platform")
                throw Failure{"unknown entry '" + word
                    + "'; expected 'platform', 'module', 'newer-module' or 'switch'"};
            if (platformSeen)
                throw Failure{"'platform' is given twice"};
            platformSeen = true;
            applyPlatform(fields, config, linkFolder);
        } catch (const Failure& failure) {
            throw ConfigFileError(lineNumber, failure.reason);
        }
    }
    return config;
}

PlatformConfig loadPlatformConfig(const std::filesystem::path& path)
{
    std::string reason;
    const auto content = readTextFile(path, reason);
    if (!content)
        throw ConfigFileError(0, reason, path.string());
    try {
        return parsePlatformConfig(*content, path.parent_path());
    } catch (const ConfigFileError& error) {
        throw ConfigFileError(error.line(), error.reason(), path.string());
    }
}

std::string platformSourceText(const std::optional<std::filesystem::path>& config,
    const std::optional<std::filesystem::path>& link)
{
    std::error_code ignored;
    if (config)
        return "the platform configuration " + std::filesystem::weakly_canonical(std::filesystem::absolute(*config), ignored).string();
    if (link)
        return "the link " + std::filesystem::weakly_canonical(std::filesystem::absolute(*link), ignored).string();
    return "the default platform";
}

} // namespace modulebus
