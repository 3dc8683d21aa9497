#pragma once
// The local time, date and time-zone offset of a trace's date (UTC), as the screen and the
// printed report write them.

#include "platform/com/Types.h"

#include <string>

// Empty when the date cannot be converted, and for the date 0 of a trace that has none.
std::string FormatLocalTime(DATE utc);
std::string FormatLocalDate(DATE utc);
std::string FormatTimeZoneOffset(DATE utc);
