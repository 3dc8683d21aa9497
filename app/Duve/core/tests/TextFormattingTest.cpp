// The short texts of measurement values: pulse widths (bounded by their buffer), durations, time
// zones, and texts shortened to a width (which must end however narrow the width).

#include "app/Duve/core/TextFormatting.h"

#include "platform/com/Variant.h"
#include "platform/framework/CWnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

struct PulseCase {
    double ns;
    // 1 asks for a length in the fibre; 0 and 2 are both expected to give a time.
    int mode;
    const char* expected;
};

class PulseText : public ::testing::TestWithParam<PulseCase> { };

TEST_P(PulseText, ShowsATimeOrALengthInTheFibre)
{
    EXPECT_EQ(FormatScaledValue(GetParam().ns, GetParam().mode), GetParam().expected);
}

// A length counts 0.1 m for each nanosecond: 5 ns give 0.5 m, and 2000 ns give 200 m, already
// written as 0.2 km. Times change to microseconds at 1000 ns, where one decimal is shown, while
// 20000 ns has none. The bytes C2 B5 are the micro sign in UTF-8.
INSTANTIATE_TEST_SUITE_P(Table, PulseText,
    ::testing::Values(PulseCase{5.0, 1, "0.5 m"}, PulseCase{10.0, 1, "1 m"}, PulseCase{999.0, 0, "999 ns"},
        PulseCase{1000.0, 0, "1.0 \xC2\xB5s"}, PulseCase{20000.0, 1, "2 km"}, PulseCase{2000.0, 1, "0.2 km"},
        PulseCase{5.0, 0, "5 ns"}, PulseCase{20000.0, 2, "20 \xC2\xB5s"}));

TEST(PulseText, AFileBornePulseWidthNeverWritesPastItsBuffer)
{
    // A pulse width read from a damaged file prints hundreds of digits.
    char buffer[16];
    // The buffer is larger than the 11 bytes announced to the function, and its filling makes a
    // write beyond them visible.
    std::memset(buffer, 'x', sizeof buffer);
    FormatScaledValue(buffer, 11, 1e300, 0);
    // 11 bytes hold 10 characters and the terminator, so the text is cut and still terminated;
    // buffer[11] is the first byte that must stay untouched.
    EXPECT_EQ(std::strlen(buffer), 10u);
    EXPECT_EQ(buffer[11], 'x');
    FormatScaledValue(buffer, 11, -1e300, 1);
    EXPECT_EQ(std::strlen(buffer), 10u);
}

TEST(Duration, WritesMinutesAndSecondsEachAfterABlank)
{
    // 125 s are 2 * 60 + 5. Minutes are left out below 60 s, but seconds are written even when
    // they are 0, as the last case shows.
    EXPECT_EQ(FormatDuration(125), " 2 min 5 s");
    EXPECT_EQ(FormatDuration(59), " 59 s");
    EXPECT_EQ(FormatDuration(0), " 0 s");
    EXPECT_EQ(FormatDuration(60), " 1 min 0 s");
}

// Runs with the process's time zone set to `zone`, then puts the old one back.
class TimeZone : public ::testing::Test {
protected:
    void use(const char* zone)
    {
        setenv("TZ", zone, 1);
        // The C library takes over a changed TZ when tzset is called, so setting the variable is
        // not enough.
        tzset();
    }
    void TearDown() override
    {
        // A variable that was unset is removed again instead of being set to an empty text, which
        // is a different setting.
        if (m_old)
            setenv("TZ", m_saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Both are initialised before the test body can call use(). The text is copied because setenv
    // may invalidate what getenv returned; afterwards m_old just tells whether there was a
    // variable. m_saved reads m_old, so their order matters.
    const char* m_old = std::getenv("TZ");
    std::string m_saved = m_old ? m_old : "";
};

TEST_F(TimeZone, OffsetOfAZoneFiveHoursFortyFiveEastHoldsAcrossTheWeekEnd)
{
    // POSIX writes the offset as what must be added to local time to get UTC, so a zone east of
    // Greenwich has a minus sign.
    use("<+0545>-5:45");
    // The third field is the weekday, 6 for Saturday. Local time is already Sunday, weekday 0, so
    // an offset taken from the difference of weekdays would jump back by six days here.
    SYSTEMTIME saturday{2026, 12, 6, 12, 22, 30, 0, 0}; // Saturday 22:30 UTC, Sunday 04:15 local
    DATE date = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&saturday, &date));
    EXPECT_EQ(FormatTimeZoneOffset(date), "GMT+5:45");
    // Monday 03:00 UTC plus 5:45 is 08:45 on the same day, so here no change of day is involved.
    SYSTEMTIME morning{2026, 12, 1, 14, 3, 0, 0, 0};
    ASSERT_TRUE(SystemTimeToVariantTime(&morning, &date));
    EXPECT_EQ(FormatTimeZoneOffset(date), "GMT+5:45");
    EXPECT_EQ(FormatLocalTime(date), "08:45:00");
    EXPECT_EQ(FormatLocalDate(date), "2026-12-14");
}

TEST_F(TimeZone, OffsetOfUniversalTimeAndOfAZoneWest)
{
    use("UTC0");
    SYSTEMTIME noon{2026, 6, 1, 1, 12, 0, 0, 0};
    DATE date = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&noon, &date));
    EXPECT_EQ(FormatTimeZoneOffset(date), "GMT+0:00");
    // The date stays the same UTC moment and just the zone changes. The positive 3:30 lies west,
    // so the sign in the text is turned round.
    use("<-0330>3:30");
    EXPECT_EQ(FormatTimeZoneOffset(date), "GMT-3:30");
}

TEST(DateTexts, AnUnconvertibleDateGivesEmptyTexts)
{
    // A DATE counts days, and 1e12 of them lie far beyond the year 9999, where its range ends.
    EXPECT_EQ(FormatLocalTime(1e12), "");
    EXPECT_EQ(FormatLocalDate(1e12), "");
    EXPECT_EQ(FormatTimeZoneOffset(1e12), "");
}

// A trace without an acquisition date holds 0: no date, not 1899-12-30.
TEST(DateTexts, TheDateOfATraceWithoutOneGivesEmptyTexts)
{
    EXPECT_EQ(FormatLocalTime(0.0), "");
    EXPECT_EQ(FormatLocalDate(0.0), "");
    EXPECT_EQ(FormatTimeZoneOffset(0.0), "");
    EXPECT_EQ(FormatLocalDate(1.0 / 24), "1899-12-30") << "one o'clock of that day is a date";
}

TEST(DropNegativeZero, OnlyAZeroLosesItsSign)
{
    // The sign goes when every digit is 0: "-0.001" keeps it because of its last digit.
    // Surrounding blanks stay, and the dashes of a missing value, which has no digit, are not
    // touched.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"-0.000", "0.000"}, {" -0.00 ", " 0.00 "}, {"-0", "0"}, {"-0.001", "-0.001"}, {"-10.000", "-10.000"},
        {"0.000", "0.000"}, {"- - -", "- - -"}};
    for (const auto& c : cases) {
        std::string text = c.in;
        DropNegativeZero(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// Ten pixels a byte.
int tenPerCharacter(const std::string& text) { return static_cast<int>(text.size()) * 10; }

TEST(CompactPath, KeepsAPathThatFits)
{
    // Ten characters measure 100, well within 200, so the path comes back unchanged.
    EXPECT_EQ(CompactPath("C:\\a\\b.trc", tenPerCharacter, 200), "C:\\a\\b.trc");
}

TEST(CompactPath, KeepsDriveAndLastComponentAroundThePoints)
{
    const std::string path = "C:\\measurements\\site\\fibre012.trc";
    // The path has 33 characters and measures 330, so something must go. At 170 the drive no
    // longer fits either: the points, a separator and the file name are 16 characters, or 160.
    const std::string narrow = CompactPath(path, tenPerCharacter, 250);
    EXPECT_LT(tenPerCharacter(narrow), 250);
    EXPECT_EQ(narrow.rfind("C:", 0), 0u) << narrow;
    EXPECT_NE(narrow.find("...\\fibre012.trc"), std::string::npos) << narrow;
    // Without room for the drive: the points before the last component.
    EXPECT_EQ(CompactPath(path, tenPerCharacter, 170), "...\\fibre012.trc");
}

// A path of this system keeps its last folder whole however long the folders before it are.
TEST(CompactPath, SplitsForwardSlashPathsAsWell)
{
    const std::string path = "/tmp/file-browsers-WJQFMM/home/data/DUVE/locked";
    // 47 characters measure 470. The separator of the path itself is used after the points, and
    // the ten characters of the shortest form, 100 wide, fit within 110.
    const std::string narrow = CompactPath(path, tenPerCharacter, 250);
    EXPECT_LT(tenPerCharacter(narrow), 250);
    EXPECT_EQ(narrow.rfind("/", 0), 0u) << narrow;
    EXPECT_TRUE(narrow.ends_with(".../locked")) << narrow;
    EXPECT_EQ(CompactPath(path, tenPerCharacter, 110), ".../locked");
}

TEST(EllipsizeLeft, KeepsTheEndOfTheText)
{
    std::string text = "/media/usb/measurements/fibre012.trc";
    // The limit is exclusive, so at most 19 characters remain: the three points and the last 16 of
    // the text.
    EllipsizeLeft(text, tenPerCharacter, 200);
    EXPECT_LT(tenPerCharacter(text), 200);
    EXPECT_EQ(text.rfind("...", 0), 0u);
    // What follows the points must be an unbroken end of the original, wherever the cut falls.
    EXPECT_TRUE(std::string("/media/usb/measurements/fibre012.trc").ends_with(text.substr(3))) << text;
}

TEST(EllipsizeLeft, EndsWithThePointsAloneWhenNothingFits)
{
    std::string text = "/media/usb/measurements/fibre012.trc";
    // The points alone measure 30 and are wider than the 20 allowed. They are the shortest result,
    // so the shortening must stop there instead of looping on; the same holds for a width of 0
    // below.
    EllipsizeLeft(text, tenPerCharacter, 20);
    EXPECT_EQ(text, "...");
    std::string shortText = "abcd";
    EllipsizeLeft(shortText, tenPerCharacter, 0);
    EXPECT_EQ(shortText, "...");
}

} // namespace

namespace {

TEST(WindowTextMeasure, MeasuresInTheWindowsFontAndShortensToFit)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "measure", WS_POPUP, CRect(0, 0, 200, 50), nullptr, 0));
    const TextMeasure measure = WindowTextMeasure(window.GetSafeHwnd());
    EXPECT_GT(measure("abc"), 0);
    EXPECT_LT(measure("abc"), measure("abcdef"));
    std::string path = "/media/usb/measurements/a-rather-long-folder-name/fibre012.trc";
    // The width comes from the same measure, as pixel sizes depend on the font. Five points leave
    // room for the three that are written and a little more, so the file name must survive whole.
    EllipsizeLeft(path, measure, measure("fibre012.trc") + measure("....."));
    EXPECT_TRUE(path.starts_with("...")) << path;
    EXPECT_TRUE(path.ends_with("fibre012.trc")) << path;
}

} // namespace
