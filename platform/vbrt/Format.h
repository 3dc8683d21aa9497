#pragma once
// Format as the Basic runtime writes values with format texts.
//
// Named formats (names compared without regard to case): "General Number", "Currency", "Fixed",
// "Standard", "Percent", "Scientific", "Yes/No", "True/False", "On/Off"; "General Date",
// "Long Date", "Medium Date", "Short Date", "Long Time", "Medium Time", "Short Time".
//
// Number patterns: up to three sections separated by ";" (positive, negative, zero); "0" a digit
// or 0, "#" a digit or nothing, "." the decimal separator, "," between digit placeholders groups
// thousands and before the decimal point scales by a thousand, "%" multiplies by 100, "E+",
// "E-", "e+", "e-" scientific; "\" takes the next character and "..." a text as they are. Halves
// round away from zero on the value's 15 significant digits. A value that rounds to zero is
// shown without a minus sign (the runtime shows "-0"; nothing here wants that).
//
// Date patterns: d dd ddd dddd ddddd (short date) dddddd (long date), w ww (weeks from Sunday,
// week 1 holds 1 January), m mm mmm mmmm (minutes right after h or before s), q, y (day of the
// year), yy yyyy, h hh, n nn, s ss, ttttt (long time), c (general date), AM/PM am/pm A/P a/p AMPM,
// ":" and "/" the separators. Names of days and months, the date and time forms are the C
// library's locale (LC_TIME).
//
// Left out: the text patterns ("@", "&", "<", ">", "!"); a text that is not a number nor a date
// is returned as it is.

#include "platform/com/Variant.h"
#include "platform/vbrt/NumberLocale.h"

#include <string>
#include <string_view>

namespace vb {

// Empty and Null give an empty text; an empty pattern the value's general form (numbers as in
// GeneralNumber, dates as "General Date", Booleans "True" or "False").
std::u16string Format(const VARIANT& value, std::u16string_view pattern = {});
std::u16string FormatNumber(double value, std::u16string_view pattern, const NumberLocale& locale = NumberLocale::current());
std::u16string FormatDate(DATE date, std::u16string_view pattern);
// The value converted to text as VariantChangeType writes it (Empty and Null: an empty text).
std::u16string ValueText(const VARIANT& value);
// Up to 15 significant digits without trailing zeros; from 1E+15 and below 1E-4 as "1.5E+15",
// "1E-05".
std::u16string GeneralNumber(double value, const NumberLocale& locale = NumberLocale::current());

} // namespace vb
