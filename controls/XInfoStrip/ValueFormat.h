#pragma once
// A panel's value as text: dates through the named formats ("General Date", "Long Date",
// "Medium Date", "Short Date", "Long Time", "Medium Time", "Short Time", names compared without
// regard to case) in the C library's locale; any other value, or a format text that names none of
// these, as the value's plain text (Empty gives an empty text).

#include "platform/com/Variant.h"

#include <ctime>
#include <string>
#include <string_view>

namespace xinfostrip {

std::u16string ValueText(const VARIANT& value);
std::u16string FormatValue(const VARIANT& value, std::u16string_view format);

// Between the automation date and the C library's local time.
DATE DateOf(std::time_t when);
// Today at midnight, or the time of day alone (the date part 0), of a moment.
DATE DayOf(std::time_t when);
DATE TimeOfDay(std::time_t when);

} // namespace xinfostrip
