/*
 * Checks the text conversions one by one with tables of values and texts: reals in both
 * directions, reals under a locale with a decimal comma, and dates. Writing and reading have
 * separate tables because reading accepts more than writing produces, such as blanks, a plus sign
 * or trailing letters.
 */
#include "files/MarkupStash/MarkupText.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <limits>

TEST(MarkupText, RealsAreWrittenWithFourteenSignificantDigits)
{
    struct Case {
        double value;
        const char* text;
    };
    // 123456789012345678 has eighteen digits; the fourteenth, a 4, is followed by 5678 and rounds
    // up to 5. Widening 0.1f to double exposes the error of the float, which fourteen digits still
    // show.
    const std::array cases {
        Case { 0.1, "0.1" },
        Case { 1e300, "1E+300" },
        Case { 42, "42" },
        Case { -2.5e-7, "-2.5E-07" },
        Case { 123456789012345678.0, "1.2345678901235E+17" },
        Case { static_cast<double>(0.1f), "0.10000000149012" },
        Case { std::numeric_limits<double>::infinity(), "INF" },
        Case { -std::numeric_limits<double>::infinity(), "-INF" },
        Case { std::numeric_limits<double>::quiet_NaN(), "NaN" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMarkupReal(c.value), c.text);
}

TEST(MarkupText, RealsAreReadFromTheirTexts)
{
    struct Case {
        const char* text;
        double value;
    };
    const std::array cases {
        Case { "0.1", 0.1 },
        Case { "1E+300", 1e300 },
        Case { " +42", 42 },
        Case { "-2.5E-07", -2.5e-7 },
        Case { "12abc", 12 },
        Case { "", 0 },
        Case { "abc", 0 },
        Case { "INF", std::numeric_limits<double>::infinity() },
        Case { "-INF", -std::numeric_limits<double>::infinity() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseMarkupReal(c.text), c.value) << c.text;
    // NaN equals nothing, itself included, so it cannot stand in the table. Its sign bit is
    // checked because parseMarkupReal sets it.
    const double nan = parseMarkupReal("NaN");
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_TRUE(std::signbit(nan));
}

TEST(MarkupText, RealsIgnoreTheLocaleDecimalSeparator)
{
    // Copied into a string, since the next setlocale call may overwrite the buffer returned here.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Either locale will do, as both use a comma; where neither is installed the test would prove
    // nothing and is skipped.
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(formatMarkupReal(0.5), "0.5");
    EXPECT_EQ(parseMarkupReal("0.5"), 0.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(MarkupText, DatesAreWrittenAndReadToTheSecond)
{
    const MarkupDate date { 2004, 5, 6, 7, 8, 9 };
    EXPECT_EQ(formatMarkupDate(date), "2004-05-06T07:08:09");
    struct Case {
        const char* text;
        MarkupDate date;
    };
    // A date without a time leaves the time at zero, and text without a leading number leaves all
    // six fields at zero.
    const std::array cases {
        Case { "2004-05-06T07:08:09", date },
        Case { "2004-05-06", { 2004, 5, 6, 0, 0, 0 } },
        Case { "", {} },
        Case { "garbage", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseMarkupDate(c.text);
        // MarkupDate has no equality operator, so the formatted texts are compared.
        EXPECT_EQ(formatMarkupDate(parsed), formatMarkupDate(c.date));
    }
}
