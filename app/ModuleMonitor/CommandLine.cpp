/*
 * Turns the monitor's command line into a MonitorCommandLine and checks the form of a module
 * address. ParseCommandLine cuts the line at its unquoted slashes, then splits each piece at its
 * first colon; isModuleAddress is a separate test that parsing does not apply.
 */
#include "app/ModuleMonitor/CommandLine.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <vector>

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> splitOptions(const std::string& line)
{
    std::vector<std::string> options;
    bool quoted = false;
    for (char c : line) {
        if (c == '/' && !quoted) {
            options.emplace_back();
            continue;
        }
        if (options.empty())
            continue;
        options.back() += quoted ? c : char(std::toupper(static_cast<unsigned char>(c)));
        if (c == '"')
            quoted = !quoted;
    }
    return options;
}

// A value that reads whole as a 32-bit number.
bool numberOf(const std::string& value, std::int32_t& number)
{
    // from_chars takes a minus but no plus, so a leading plus is stepped over. "12x" and
    // 2147483648 are both refused; "12x" still writes 12 to number, so only the result tells
    // whether it counts.
    const std::string text = trimmed(value);
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

} // namespace

MonitorCommandLine ParseCommandLine(const std::string& commandLine)
{
    MonitorCommandLine parsed;
    // Unknown keys are ignored, and a repeated key's later value wins.
    for (const std::string& raw : splitOptions(trimmed(commandLine))) {
        const std::string option = trimmed(raw);
        const auto colon = option.find(':');
        const std::string key = option.substr(0, colon);
        std::string value = colon == std::string::npos ? std::string() : option.substr(colon + 1);
        if (!value.empty() && value.front() == '"')
            value.erase(0, 1);
        if (!value.empty() && value.back() == '"')
            value.pop_back();
        std::int32_t number = 0;
        if (key == "URL")
            parsed.url = value;
        else if (key == "RUNAPPID" && numberOf(value, number))
            parsed.runAppId = number;
    }
    return parsed;
}

bool isModuleAddress(const std::string& url)
{
    int parts = 0;
    std::size_t position = 0;
    while (parts < 4) {
        // The fourth part runs to the end of the text, so in "1.2.3.4.5" it is "4.5" and fails the
        // digit test.
        const std::size_t end = parts < 3 ? url.find('.', position) : url.size();
        if (end == std::string::npos)
            return false;
        const std::string part = url.substr(position, end - position);
        int value = 0;
        const auto [last, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos || error != std::errc() || last != part.data() + part.size() || value > 255)
            return false;
        ++parts;
        position = end + 1;
    }
    return true;
}
