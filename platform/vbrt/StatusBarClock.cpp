/*
 * Formats moments for the status bar panels and supplies the current time from a replaceable
 * clock.
 */
#include "platform/vbrt/StatusBarClock.h"

#include "platform/com/Bstr.h"
#include "platform/vbrt/Dates.h"
#include "platform/vbrt/Format.h"

#include <cctype>

namespace {

StatusBarClock& clockSource()
{
    // Each thread has its own clock, so setting one does not change what other threads read.
    thread_local StatusBarClock clock;
    return clock;
}

std::string formatted(std::time_t when, std::u16string_view format)
{
    return utf16ToUtf8(vb::FormatDate(vb::DateOf(when), format));
}

} // namespace

void SetStatusBarClock(StatusBarClock clock) { clockSource() = std::move(clock); }

// Calling an empty std::function would throw, hence the test before the call.
std::time_t StatusBarNow() { return clockSource() ? clockSource()() : std::time(nullptr); }

std::string MinuteText(std::time_t when) { return formatted(when, u"h:nn"); }

std::string ShortDateText(std::time_t when) { return formatted(when, u"Short Date"); }

std::string ClockTimeText(std::time_t when)
{
    const std::string longTime = formatted(when, u"Long Time");
    // "AM" and "PM" both end in M, so the last letter of the long time is enough to choose the
    // format.
    const bool designator = !longTime.empty() && std::toupper(static_cast<unsigned char>(longTime.back())) == 'M';
    return formatted(when, designator ? u"Medium Time" : u"Short Time");
}

bool SameDay(std::time_t a, std::time_t b) { return vb::DateValueOf(vb::DateOf(a)) == vb::DateValueOf(vb::DateOf(b)); }
