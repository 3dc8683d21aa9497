#pragma once
// The clock both status bars read: the local time now (replaceable, so that tests can move time) and
// the texts of their date and time panels.

#include <ctime>
#include <functional>
#include <string>

using StatusBarClock = std::function<std::time_t()>;

// The clock the status bars read; an empty one restores the system's.
void SetStatusBarClock(StatusBarClock clock);
std::time_t StatusBarNow();

// "H:mm": the hour without a leading zero and two-digit minutes.
std::string MinuteText(std::time_t when);
// The date as the locale writes it short.
std::string ShortDateText(std::time_t when);
// Hours and minutes, on the 12-hour clock with the designator when the locale's long time ends in
// one ("AM", "PM"), else on the 24-hour clock.
std::string ClockTimeText(std::time_t when);
// Whether two moments fall on the same day.
bool SameDay(std::time_t a, std::time_t b);
