#pragma once
// The Basic runtime's date functions over the automation DATE (days since 1899-12-30, the time
// of day as the fraction). Parts are read to the nearest second, as VariantTimeToSystemTime
// reads them; a date outside years 100 to 9999 reads as zeros.

#include "platform/com/Variant.h"

#include <ctime>

namespace vb {

// Months and days beyond their range carry into the next (DateSerial(2024, 13, 1) is 2025-01-01,
// day 0 the last of the month before); null outside years 100 to 9999.
bool DateSerial(int year, int month, int day, DATE& date);
// A time of day (hours beyond 24 carry into days); 0 to 1 for one day.
DATE TimeSerial(int hours, int minutes, int seconds);

int Year(DATE date);
int Month(DATE date);
int Day(DATE date);
int Hour(DATE date);
int Minute(DATE date);
int Second(DATE date);
// 1 Sunday to 7 Saturday.
int Weekday(DATE date);
// 1 for 1 January.
int DayOfYear(DATE date);

// A moment of the C library's clock as a local date, and now.
DATE DateOf(std::time_t when);
DATE Now();
// The day alone (midnight) and the time of day alone (on day 0).
DATE DateValueOf(DATE date);
DATE TimeValueOf(DATE date);

} // namespace vb
