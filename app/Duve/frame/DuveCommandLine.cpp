/*
 * Reads options out of one text by plain substring search, each function on its own and without
 * shared state, so options may stand in any order and the first occurrence counts. Numbers go
 * through one lenient reader, while addresses and serial numbers are checked character by
 * character before they are built into a moniker. Join makes the line that LeadingFile can read
 * back, and UnusedArguments judges the same arguments before they are joined. A new option needs
 * its own reader and an entry in the lists of UnusedArguments, or it is reported as unused.
 */
#include "app/Duve/frame/DuveCommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr std::string_view kUrl = "/URL:";
constexpr std::string_view kRapi = "/RAPI:";

// atoi's reading: leading blanks, a sign, digits; 0 when there are none.
long leadingNumber(std::string_view text)
{
    // strtol needs a terminating null, which a view into a longer text does not have. A number too
    // large for long comes back as the nearest limit.
    const std::string copy(text);
    return std::strtol(copy.c_str(), nullptr, 10);
}

// The four parts of "a.b.c.d" that follows the option; the fourth ends at the first blank or
// "/" (the next option).
std::optional<std::array<std::string, 4>> addressParts(std::string_view commandLine, std::string_view option)
{
    // The option must be in the text, as InstrumentMoniker makes sure: find's "not found" value
    // would wrap round in this sum.
    auto text = commandLine.substr(commandLine.find(option) + option.size());
    std::array<std::string, 4> parts;
    for (int i = 0; i < 3; ++i) {
        const auto dot = text.find('.');
        // Three dots are required, so "0.0.1" gives nothing.
        if (dot == std::string_view::npos)
            return std::nullopt;
        parts[i] = text.substr(0, dot);
        text.remove_prefix(dot + 1);
    }
    parts[3] = text.substr(0, text.find_first_of(" /"));
    for (const auto& part : parts) {
        if (!DuveCommandLine::IsAddressPart(part))
            return std::nullopt;
    }
    return parts;
}

} // namespace

int DuveCommandLine::Slot(std::string_view commandLine)
{
    const auto at = commandLine.find("SLOT:");
    if (at == std::string_view::npos)
        return -1;
    // "SLOT:3" gives 3, and "SLOT:" with no digits gives 0, which stays distinct from the -1 of a
    // missing option.
    return static_cast<int>(leadingNumber(commandLine.substr(at + 5)));
}

bool DuveCommandLine::IsBidirectional(std::string_view commandLine)
{
    return commandLine.find("BIDIR") != std::string_view::npos;
}

bool DuveCommandLine::IsWithoutShell(std::string_view commandLine)
{
    return commandLine.find("NOSHELL") != std::string_view::npos;
}

bool DuveCommandLine::IsScanHard(std::string_view commandLine)
{
    return commandLine.find("SCANHARD") != std::string_view::npos;
}

int DuveCommandLine::Width(std::string_view commandLine)
{
    const auto at = commandLine.find("WIDTH:");
    if (at == std::string_view::npos)
        return 0;
    return static_cast<int>(leadingNumber(commandLine.substr(at + 6)));
}

long DuveCommandLine::RunAppId(std::string_view commandLine)
{
    constexpr std::string_view option = "/RUNAPPID:";
    const auto at = commandLine.find(option);
    if (at == std::string_view::npos)
        return 0;
    auto text = commandLine.substr(at + option.size());
    if (text.empty())
        return 0;
    // The search starts at the second character so that one blank after the colon does not end the
    // number: " 42 SLOT:1" is cut to " 42" and read as 42.
    const auto blank = text.find(' ', 1);
    return leadingNumber(text.substr(0, blank));
}

std::optional<long> DuveCommandLine::ShellAppId(std::string_view commandLine)
{
    constexpr std::string_view option = "/DUVE:";
    const auto at = commandLine.find(option);
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto text = commandLine.substr(at + option.size());
    const auto slash = text.find('/');
    // The closing slash is required: "/DUVE:7/RUNAPPID:3" gives 7, but "/DUVE:7" alone gives 0.
    if (slash == std::string_view::npos)
        return 0;
    return leadingNumber(text.substr(0, slash));
}

std::string DuveCommandLine::AddressProblem(std::string_view commandLine)
{
    const bool url = commandLine.find(kUrl) != std::string_view::npos;
    const auto option = url ? kUrl : kRapi;
    // Clamped because substr throws for a start beyond the end; without either option the quoted
    // text is just empty.
    auto text = commandLine.substr(std::min(commandLine.find(option), commandLine.size()));
    text = text.substr(0, text.find(' '));
    return "The module address \"" + std::string(text) + "\" is not an address: it is four numbers from 0 to 255 "
        + "separated by dots, such as \"" + std::string(option) + "0.0.0.1\".";
}

bool DuveCommandLine::HasInstrumentOption(std::string_view commandLine)
{
    return commandLine.find(kUrl) != std::string_view::npos || commandLine.find(kRapi) != std::string_view::npos;
}

bool DuveCommandLine::IsRemote(std::string_view commandLine)
{
    // Also true when "/URL:" is present as well, although InstrumentMoniker then builds the
    // "/URL:" form.
    return commandLine.find(kRapi) != std::string_view::npos;
}

std::optional<std::string> DuveCommandLine::InstrumentMoniker(std::string_view commandLine)
{
    const bool url = commandLine.find(kUrl) != std::string_view::npos;
    if (!url && !IsRemote(commandLine))
        return std::nullopt;
    // The choice is made before the address is checked, so a malformed "/URL:" does not fall back
    // to a good "/RAPI:".
    const auto parts = addressParts(commandLine, url ? kUrl : kRapi);
    if (!parts)
        return std::nullopt;
    // Put together again from the checked parts alone, with their digits as typed: "001" stays
    // "001".
    const auto address = (*parts)[0] + "." + (*parts)[1] + "." + (*parts)[2] + "." + (*parts)[3];
    if (url)
        return "Rera.Instrument:addr(" + address + "):no_hosted";
    return "Rera.Instrument:addr(" + address
        + "!Rera.InstrumentOrca.InstrumentOrca.1):modctrl(Rera.ModuleOrcaD.ModuleOrcaDRapi.1):no_hosted";
}

std::optional<std::string> DuveCommandLine::SerialMoniker(std::string_view serialNumber)
{
    if (serialNumber.empty())
        return std::nullopt;
    // The list leaves out the brackets, colons and exclamation marks that structure a moniker, so
    // a serial number cannot close "sn(" early and add a part of its own.
    for (const char c : serialNumber) {
        const bool safe = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'
            || c == '_' || c == '.';
        if (!safe)
            return std::nullopt;
    }
    return "Rera.Instrument:sn(" + std::string(serialNumber) + ")";
}

std::string DuveCommandLine::LeadingFile(std::string_view commandLine)
{
    if (commandLine.empty() || commandLine.front() != '"')
        return {};
    const auto close = commandLine.find('"', 1);
    if (close == std::string_view::npos)
        return {};
    // In "a b.txt" within quotes the closing quote is at 8, and the 7 characters from 1 are the
    // name.
    return std::string(commandLine.substr(1, close - 1));
}

std::string DuveCommandLine::Join(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const auto& argument : arguments) {
        std::error_code error;
        // Only an argument met while the line is still empty is tested and quoted; blanks inside a
        // later one are not marked. The error argument keeps a path that cannot be examined from
        // throwing: it counts as no file. The arguments a b.txt and SLOT:2 become "a b.txt"
        // SLOT:2.
        const bool file = line.empty() && std::filesystem::is_regular_file(argument, error);
        line.append(line.empty() ? "" : " ").append(file ? "\"" + argument + "\"" : argument);
    }
    return line;
}

std::vector<std::string> DuveCommandLine::UnusedArguments(const std::vector<std::string>& arguments)
{
    // Matched in the case typed, unlike the shell options: "slot:2" is reported as unused, while
    // "/runappid:3" is accepted.
    constexpr std::string_view kOptions[] = { "SLOT:", "BIDIR", "NOSHELL", "SCANHARD", "WIDTH:" };
    // Read from the command line once the main window has upper-cased it.
    constexpr std::string_view kShellOptions[] = { "/RUNAPPID:", "/DUVE:", kUrl, kRapi };
    std::vector<std::string> unused;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        std::string upper = argument;
        for (auto& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The inner function holds a reference to the text, so it may be used only while argument
        // and upper live, as in the statement below.
        const auto in = [](const std::string& text) {
            return [&text](std::string_view name) { return text.find(name) != std::string::npos; };
        };
        const bool option = std::any_of(std::begin(kOptions), std::end(kOptions), in(argument))
            || std::any_of(std::begin(kShellOptions), std::end(kShellOptions), in(upper));
        std::error_code error;
        const bool file = std::filesystem::is_regular_file(argument, error);
        // A file passes only in first place; an option passes anywhere, whether or not its value
        // can be read.
        if (option || (i == 0 && file))
            continue;
        const std::string what = "\"" + argument + "\" is not used";
        if (file)
            unused.push_back(what + ": the file to open comes first on the command line");
        else if (i == 0)
            unused.push_back(what + ": it is no file to open");
        else
            unused.push_back(what);
    }
    return unused;
}

bool DuveCommandLine::IsAddressPart(std::string_view part)
{
    // At most three digits keeps value within 999, so the sum below cannot overflow. "256" fails
    // the last test, and "007" passes as 7.
    if (part.empty() || part.size() > 3)
        return false;
    int value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value <= 255;
}
