/*
 * Converts between a count of seconds and its hours, minutes and seconds fields, keeping no state.
 * Splitting works on whole seconds that RoundedSeconds or TruncatedSeconds has brought into 32
 * bits, and products are formed in 64 bits before narrowed checks them. A null from any of these
 * helpers passes up to the caller. The showFields bits decide whether the minutes stop at 59 or
 * also hold the hours.
 */
#include "controls/XSpinClock/TimeValue.h"

#include "platform/vbrt/Format.h"
#include "platform/vbrt/NumberLocale.h"
#include "platform/vbrt/Rounding.h"

#include <cmath>
#include <limits>

namespace xspinclock {

namespace {

using Whole = std::optional<std::int32_t>;

Whole narrowed(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool inLongRange(double value)
{
    // The open bounds let 2147483647.5 through; it rounds to 2147483648 and narrowed then refuses
    // it. NaN and infinity must stop here, since converting them to an integer is undefined.
    return std::isfinite(value) && value > -2147483649.0 && value < 2147483648.0;
}

bool hoursShown(long showFields) { return (showFields & kHoursField) != 0; }

std::optional<double> numberOf(std::u16string_view text)
{
    // The zero makes an empty field read as 0 and leaves "12.5" the same number as "012.5".
    std::u16string withZero = u"0";
    withZero += text;
    return vb::ParseNumber(withZero);
}

} // namespace

Whole RoundedSeconds(double value)
{
    if (!inLongRange(value))
        return std::nullopt;
    return narrowed(vb::RoundHalfEven(value));
}

Whole TruncatedSeconds(double value)
{
    if (!inLongRange(value))
        return std::nullopt;
    return narrowed(static_cast<std::int64_t>(std::trunc(value)));
}

Whole HoursOf(double total)
{
    const Whole w = RoundedSeconds(total);
    return w ? Whole(*w / 3600) : std::nullopt;
}

Whole MinutesOf(double total, long showFields)
{
    const Whole w = RoundedSeconds(total);
    if (!w)
        return std::nullopt;
    // 3700 gives 1 minute beside an hours field, 61 without one.
    return hoursShown(showFields) ? (*w % 3600) / 60 : *w / 60;
}

std::optional<double> SecondsOf(double total, long showFields)
{
    // With seconds alone the value returns unrounded and without a 32-bit check.
    if ((showFields & (kHoursField | kMinutesField)) == 0)
        return total;
    const Whole w = RoundedSeconds(total);
    return w ? std::optional<double>(*w % 60) : std::nullopt;
}

std::optional<double> WithHours(double total, long showFields, std::int32_t hours)
{
    const Whole w = RoundedSeconds(total);
    if (!w)
        return std::nullopt;
    if (!hoursShown(showFields))
        return total;
    // 3725 with 2 hours keeps 125 and gives 7325.
    const Whole result = narrowed(std::int64_t(*w % 3600) + std::int64_t(hours) * 3600);
    return result ? std::optional<double>(*result) : std::nullopt;
}

std::optional<double> WithMinutes(double total, long showFields, std::int32_t minutes)
{
    const Whole w = RoundedSeconds(total);
    if (!w)
        return std::nullopt;
    // Hidden hours are dropped, not kept: 3700 with 5 minutes becomes 340, but 3940 when hours are
    // shown.
    const std::int64_t kept = hoursShown(showFields) ? std::int64_t(*w / 3600) * 3600 + *w % 60 : *w % 60;
    const Whole result = narrowed(kept + std::int64_t(minutes) * 60);
    return result ? std::optional<double>(*result) : std::nullopt;
}

std::optional<double> WithSeconds(double total, long showFields, double seconds)
{
    if ((showFields & 7) == kSecondsField)
        return seconds;
    const Whole w = RoundedSeconds(total);
    if (!w)
        return std::nullopt;
    return double(std::int64_t(*w / 60) * 60) + seconds;
}

FieldTexts TextsOf(double total, long showFields, std::u16string_view formatSeconds)
{
    // Truncating keeps minutes and seconds consistent: 59.5 is 0 minutes and 59.5 seconds, where
    // rounding would give 1 minute and -0.5.
    const Whole w = TruncatedSeconds(total);
    if (!w)
        return {};
    const auto text = [](double value, std::u16string_view pattern) { return vb::FormatNumber(value, pattern); };
    const double seconds = total - 60.0 * (*w / 60);
    FieldTexts texts;
    switch (showFields) {
    case 6:
        texts[2] = text(*w / 3600, u"#00");
        texts[1] = text((*w % 3600) / 60, u"00");
        break;
    case 3:
        texts[1] = text(*w / 60, u"#00");
        texts[0] = text(seconds, formatSeconds);
        break;
    default:
        texts[2] = text(*w / 3600, u"#00");
        texts[1] = text((*w % 3600) / 60, u"00");
        texts[0] = text(seconds, formatSeconds);
        break;
    }
    return texts;
}

std::optional<std::int32_t> FieldLimit(long showFields, int index)
{
    // The index counts from 1, unlike FieldTexts. The leading field of a two-field layout has no
    // bound; three-field hours end at 596522, whose 59:59 makes 2147482799, still within 32 bits.
    switch (showFields) {
    case 3:
        return index == 1 ? Whole(60) : std::nullopt;
    case 6:
        return index == 2 ? Whole(60) : std::nullopt;
    default:
        return index == 3 ? Whole(596523) : Whole(60);
    }
}

Whole FieldWholeNumber(std::u16string_view text)
{
    const std::optional<double> number = numberOf(text);
    return number ? RoundedSeconds(*number) : std::nullopt;
}

std::optional<double> FieldSeconds(std::u16string_view text) { return numberOf(text); }

std::optional<double> TotalOfFields(const FieldTexts& shown)
{
    // Only the products are checked against 32 bits; the sum is a double.
    double total = 0;
    if (shown[2]) {
        const Whole hours = FieldWholeNumber(*shown[2]);
        const Whole product = hours ? narrowed(std::int64_t(*hours) * 3600) : std::nullopt;
        if (!product)
            return std::nullopt;
        total = *product;
    }
    if (shown[1]) {
        const Whole minutes = FieldWholeNumber(*shown[1]);
        const Whole product = minutes ? narrowed(std::int64_t(*minutes) * 60) : std::nullopt;
        if (!product)
            return std::nullopt;
        total += *product;
    }
    if (shown[0]) {
        const std::optional<double> seconds = FieldSeconds(*shown[0]);
        if (!seconds)
            return std::nullopt;
        total += *seconds;
    }
    return total;
}

double StepSeconds(double delta, long activeField)
{
    if (activeField != kMinutesField && activeField != kHoursField)
        return delta;
    const double unit = activeField == kMinutesField ? 60 : 3600;
    if (delta != 0 && delta == std::trunc(delta))
        return delta * unit;
    double step = delta;
    // 0.3 rounds to 0, so 0.8001 is rounded instead and gives one unit. The extra 0.0001 keeps a
    // tiny delta off exactly 0.5, which would round to 0. 1.5 is left alone and gives 90 seconds
    // for minutes.
    if (vb::RoundHalfEven(delta) == 0) {
        const double sign = delta > 0 ? 1 : (delta < 0 ? -1 : 0);
        step = static_cast<double>(vb::RoundHalfEven(delta + 0.5001 * sign));
    }
    return step * unit;
}

} // namespace xspinclock
