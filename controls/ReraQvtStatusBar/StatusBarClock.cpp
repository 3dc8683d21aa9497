/*
 * Supplies the status bar's time and its date and time texts in local time. A test can put its own
 * clock in place of the system's.
 */
#include "controls/ReraQvtStatusBar/StatusBarClock.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace {

StatusBarClock& clockSource()
{
    // One clock for each thread, so a replacement is seen only by the thread that set it. An empty
    // one means the system time.
    thread_local StatusBarClock clock;
    return clock;
}

std::tm localOf(std::time_t when)
{
    std::tm parts{};
    localtime_r(&when, &parts);
    return parts;
}

std::string formatted(std::time_t when, const char* format)
{
    const std::tm parts = localOf(when);
    std::array<char, 64> text{};
    // Gives 0, and so an empty text, if the result does not fit in 64 characters.
    const std::size_t length = std::strftime(text.data(), text.size(), format, &parts);
    return std::string(text.data(), length);
}

} // namespace

void SetStatusBarClock(StatusBarClock clock) { clockSource() = std::move(clock); }

std::time_t StatusBarNow() { return clockSource() ? clockSource()() : std::time(nullptr); }

std::string MinuteText(std::time_t when)
{
    const std::tm parts = localOf(when);
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%d:%02d", parts.tm_hour, parts.tm_min);
    return text.data();
}

std::string ShortDateText(std::time_t when) { return formatted(when, "%x"); }

// Finds out from the locale's long time whether it uses AM and PM: "10:15:05 AM" ends in M and
// gives "10:15 AM", while "10:15:05" gives "10:15".
std::string ClockTimeText(std::time_t when)
{
    const std::string longTime = formatted(when, "%X");
    const bool designator = !longTime.empty() && std::toupper(static_cast<unsigned char>(longTime.back())) == 'M';
    return formatted(when, designator ? "%I:%M %p" : "%H:%M");
}

// Compares calendar days, so 23:59 and 00:01 differ though two minutes apart.
bool SameDay(std::time_t a, std::time_t b)
{
    const std::tm x = localOf(a);
    const std::tm y = localOf(b);
    return x.tm_year == y.tm_year && x.tm_yday == y.tm_yday;
}
