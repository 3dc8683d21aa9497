#pragma once
// The arithmetic of the time entry: a value in seconds seen as hours, minutes and seconds fields,
// worked in 32-bit whole seconds as the control's runtime works them. Null stands for the
// runtime's overflow (or a text that is no number): the caller keeps its value.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xspinclock {

// Bits of the fields shown and codes of the active field.
inline constexpr long kHoursField = 4;
inline constexpr long kMinutesField = 2;
inline constexpr long kSecondsField = 1;

// The value's whole seconds: to nearest with halves to even, or truncated toward zero.
std::optional<std::int32_t> RoundedSeconds(double value);
std::optional<std::int32_t> TruncatedSeconds(double value);

std::optional<std::int32_t> HoursOf(double total);
std::optional<std::int32_t> MinutesOf(double total, long showFields);
std::optional<double> SecondsOf(double total, long showFields);

// The value with one part replaced.
std::optional<double> WithHours(double total, long showFields, std::int32_t hours);
std::optional<double> WithMinutes(double total, long showFields, std::int32_t minutes);
std::optional<double> WithSeconds(double total, long showFields, double seconds);

// The texts of txtField 1 (seconds), 2 (minutes) and 3 (hours) at [0], [1], [2]; a field the
// layout does not show is not written (null). All null when the value overflows.
using FieldTexts = std::array<std::optional<std::u16string>, 3>;
FieldTexts TextsOf(double total, long showFields, std::u16string_view formatSeconds);

// The bound a typed entry of txtField(index) must stay below; null for none.
std::optional<std::int32_t> FieldLimit(long showFields, int index);

// A field's text read with "0" in front: a whole number (halves to even) or the seconds with their
// fraction. Null for a text that is no number or beyond 32 bits.
std::optional<std::int32_t> FieldWholeNumber(std::u16string_view text);
std::optional<double> FieldSeconds(std::u16string_view text);

// The value the shown fields spell (hidden ones are null); null when a text is no number or a
// product leaves 32 bits.
std::optional<double> TotalOfFields(const FieldTexts& shown);

// Seconds a button step of delta adds with that field active: minutes and hours take whole units,
// a fraction of at most one half becoming one unit in its direction.
double StepSeconds(double delta, long activeField);

} // namespace xspinclock
