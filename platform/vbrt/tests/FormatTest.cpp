/*
 * Checks the pattern formatter in tables: each row gives a value, a pattern and the exact text
 * expected. Number rows run through FormatNumber and date rows through FormatDate. A last group
 * calls Format on VARIANT values, where both the value's type and the pattern decide which kind of
 * formatting applies. Number rows use a default NumberLocale, while a separate test passes its own
 * separators. Expected texts are compared whole, so a stray space, sign or separator fails the
 * row.
 */
#include "platform/vbrt/Format.h"

#include "platform/com/VariantValue.h"
#include "platform/vbrt/Dates.h"

#include <gtest/gtest.h>

using namespace vb;

namespace {

// One row of the number table. The last field takes no part in the check; it is printed when the
// row fails, since a parameterised test otherwise shows little more than an index.
struct NumberCase {
    double value;
    const char16_t* pattern;
    const char16_t* expected;
    const char* why;
};

// Rows come in groups: placeholders, grouping and scaling, exponents, literals, sections split by
// semicolons, named formats, and the empty pattern for general form. Commas straight before the
// end divide: 1234567 with "#,##0," becomes 1234.567, rounds to 1235 and is then grouped as 1,235.
// Rounding can also move the exponent: 99999 is 9.9999E4, which at one decimal would be 10.0E4, so
// it is written 1.0E+5. Halves go away from zero here, unlike the Round function, which goes to
// the even neighbour.
const NumberCase kNumberCases[] = {
    {1234.5678, u"0.000", u"1234.568", "three decimals"},
    {2.675, u"0.00", u"2.68", "a half of the 15-digit value rounds away from zero"},
    {2.5, u"0", u"3", "patterns round halves away from zero"},
    {-2.5, u"0", u"-3", "away from zero when negative too"},
    {0.5, u"#.##", u".5", "# writes no leading zero"},
    {5, u"#.##", u"5.", "the point stays with nothing after it"},
    {0, u"#", u"", "# writes nothing for zero"},
    {0, u"0.0", u"0.0", "zeros pad"},
    {1234567.891, u"#,##0.00", u"1,234,567.89", "grouped thousands"},
    {123, u"#,##0", u"123", "no group below a thousand"},
    {1234567, u"#,##0,", u"1,235", "a comma before the end scales by a thousand"},
    {1234567, u"0,,", u"1", "two commas scale by a million"},
    {0.256, u"0.0%", u"25.6%", "percent multiplies by 100"},
    {12345, u"0.00E+00", u"1.23E+04", "scientific"},
    {0.00012345, u"0.00E-00", u"1.23E-04", "scientific, small"},
    {12345, u"0.00E-00", u"1.23E04", "E- writes no plus"},
    {99999, u"0.0E+0", u"1.0E+5", "rounding carries into the exponent"},
    {5, u"0.00 \"km\"", u"5.00 km", "quoted text"},
    {5, u"\\#0", u"#5", "an escaped character"},
    {1234, u"00-00", u"12-34", "literal among placeholders"},
    {123456, u"00-00", u"1234-56", "the first placeholder takes the rest"},
    {7, u"000", u"007", "leading zeros"},
    {-5, u"0;(0)", u"(5)", "negative section"},
    {0, u"0;(0);\"zero\"", u"zero", "zero section"},
    {-5, u"0;;\"zero\"", u"-5", "an empty negative section falls back with a sign"},
    {-0.0001, u"0.00", u"0.00", "a value that rounds to zero has no sign"},
    {0.125, u"0.00", u"0.13", "half away from zero"},
    {1e20, u"0", u"100000000000000000000", "large whole"},
    {1234.5, u"Fixed", u"1234.50", "named: Fixed"},
    {1234.5, u"standard", u"1,234.50", "named: Standard (any case)"},
    {0.5, u"Percent", u"50.00%", "named: Percent"},
    {1234.5, u"Scientific", u"1.23E+03", "named: Scientific"},
    {0, u"Yes/No", u"No", "named: Yes/No"},
    {2, u"True/False", u"True", "named: True/False"},
    {1, u"On/Off", u"On", "named: On/Off"},
    {1234.5, u"General Number", u"1234.5", "named: General Number"},
    {0.1 + 0.2, u"", u"0.3", "general: 15 significant digits"},
    {1e15, u"", u"1E+15", "general: large in exponent form"},
    {0.00001, u"", u"1E-05", "general: small in exponent form"},
    {0.0001, u"", u"0.0001", "general: 1E-4 still plain"},
    {-1.5, u"", u"-1.5", "general negative"},
};

class NumberFormat : public testing::TestWithParam<NumberCase> { };

TEST_P(NumberFormat, WritesThePattern)
{
    const auto& c = GetParam();
    // A default NumberLocale has to mean a decimal point and a grouping comma, because the
    // expected texts of the table are written that way.
    EXPECT_EQ(FormatNumber(c.value, c.pattern, NumberLocale{}), c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, NumberFormat, testing::ValuesIn(kNumberCases));

// The pattern keeps its point and comma whatever the locale; what changes is the characters
// written out. So "#,##0.00" with German separators gives 1.234.567,89.
TEST(NumberFormatLocale, SeparatorsComeFromTheLocale)
{
    // The decimal separator comes first and the thousands separator second; swapping them would
    // turn both expected texts round.
    const NumberLocale german{u',', u'.'};
    EXPECT_EQ(FormatNumber(1234567.891, u"#,##0.00", german), u"1.234.567,89");
    EXPECT_EQ(FormatNumber(0.5, u"0.000", german), u"0,500");
    EXPECT_EQ(GeneralNumber(2.25, german), u"2,25");
}

// Builds a DATE for use inside a table row, where DateSerial's result through an argument could
// not be written directly. The whole part counts days and the fraction is the time of day: 5 March
// 2024 at 14:07:09 is 45356 plus 50829/86400, about 45356.588.
DATE dateOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    DATE date = 0;
    EXPECT_TRUE(DateSerial(year, month, day, date));
    return date + TimeSerial(hour, minute, second);
}

struct DateCase {
    DATE date;
    const char16_t* pattern;
    const char16_t* expected;
    const char* why;
};

// The C library's "C" locale gives the names and the date and time forms.
const DateCase kDateCases[] = {
    {dateOf(2024, 3, 5, 14, 7, 9), u"yyyy-mm-dd hh:nn:ss", u"2024-03-05 14:07:09", "numeric parts"},
    {dateOf(2024, 3, 5, 14, 7, 9), u"d/m/yy", u"5/3/24", "short parts"},
    {dateOf(2024, 3, 5, 14, 7, 9), u"hh:mm", u"14:07", "m after h is minutes"},
    {dateOf(2024, 3, 5, 14, 7, 9), u"mm:ss", u"07:09", "m before s is minutes"},
    {dateOf(2024, 3, 5, 14, 7, 9), u"h:nn AM/PM", u"2:07 PM", "designator makes a 12-hour clock"},
    {dateOf(2024, 3, 5, 0, 30, 0), u"h:nn a/p", u"12:30 a", "midnight hour is 12, lower-case designator"},
    {dateOf(2024, 3, 5), u"ddd dddd mmm mmmm", u"Tue Tuesday Mar March", "names"},
    {dateOf(2024, 3, 5), u"w ww q y", u"3 10 1 65", "weekday, week (from Sunday), quarter, day of year"},
    {dateOf(2024, 1, 1), u"ww", u"1", "week 1 holds 1 January"},
    {dateOf(2023, 12, 31), u"ww", u"53", "the last days of a year starting on a Sunday"},
    {dateOf(2024, 3, 5), u"\"day\" d", u"day 5", "quoted text"},
    {dateOf(2024, 3, 5), u"Long Date", u"Tuesday, March 05, 2024", "named: Long Date"},
    {dateOf(2024, 3, 5), u"medium date", u"05-Mar-24", "named: Medium Date"},
    {dateOf(2024, 3, 5), u"Short Date", u"03/05/24", "named: Short Date"},
    {dateOf(2024, 3, 5, 14, 7, 9), u"Long Time", u"14:07:09", "named: Long Time"},
    {dateOf(2024, 3, 5, 14, 7, 9), u"Medium Time", u"02:07 PM", "named: Medium Time"},
    {dateOf(2024, 3, 5, 14, 7, 9), u"Short Time", u"14:07", "named: Short Time"},
    {dateOf(2024, 3, 5, 14, 7, 9), u"General Date", u"03/05/24 14:07:09", "named: General Date"},
    {dateOf(2024, 3, 5), u"General Date", u"03/05/24", "General Date leaves out midnight"},
    {TimeSerial(6, 5, 0), u"General Date", u"06:05:00", "General Date leaves out day 0"},
    {dateOf(2024, 3, 5, 14, 7, 9), u"c", u"03/05/24 14:07:09", "c is General Date"},
};

class DateFormat : public testing::TestWithParam<DateCase> { };

// FormatDate takes no locale argument, so the month and day names and the named forms in the
// expected texts depend on the C locale in force when the tests run.
TEST_P(DateFormat, WritesThePattern)
{
    const auto& c = GetParam();
    EXPECT_EQ(FormatDate(c.date, c.pattern), c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, DateFormat, testing::ValuesIn(kDateCases));

TEST(FormatValue, ChoosesByValueAndPattern)
{
    const Variant date = Variant::fromDate(dateOf(2024, 3, 5, 14, 7, 9));
    // The date part is left out because the pattern asks for the time alone.
    EXPECT_EQ(Format(*date.get(), u"Short Time"), u"14:07");
    EXPECT_EQ(Format(*date.get(), u"0.00"), u"45356.59") << "a date with a number pattern: its days";
    EXPECT_EQ(Format(*Variant(0.5).get(), u"hh:nn"), u"12:00") << "a number with a date pattern: a time";
    EXPECT_EQ(Format(*Variant(u"12.5").get(), u"0.00"), u"12.50") << "a text that reads as a number";
    EXPECT_EQ(Format(*Variant(u"abc").get(), u"0.00"), u"abc") << "a text that does not stays";
    // Without a pattern a Boolean is written as a word, not as its number.
    EXPECT_EQ(Format(*Variant(true).get()), u"True");
    // The name has to be recognised before single letters are looked at, since y, n and s are date
    // letters too. The value -3 counts as Yes because it is not zero.
    EXPECT_EQ(Format(*Variant(std::int32_t(-3)).get(), u"Yes/No"), u"Yes") << "a named number format wins over date letters";
    EXPECT_EQ(Format(*Variant(1.5).get()), u"1.5");
    // Empty gives no text even under "0", where the number zero would give "0".
    EXPECT_EQ(Format(*Variant().get(), u"0"), u"") << "Empty";
    VARIANT null;
    // VariantInit sets the type to VT_EMPTY, so the type must be set to VT_NULL after it. A null
    // VARIANT holds no resource, so nothing has to be cleared at the end.
    VariantInit(&null);
    null.vt = VT_NULL;
    EXPECT_EQ(Format(null, u"0"), u"") << "Null";
}

} // namespace
