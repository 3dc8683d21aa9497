/*
 * Checks the number formatting, the optical unit conversions and the value list used by the
 * reports. Tables of cases run through the formatters and are compared as whole strings, so
 * rounding, padding and sign all count. The conversions are compared within tolerances, and a
 * wavelength of zero gives 0 instead of a division by zero. The list test is one sequence on a
 * single CValueList: an entry has to exist before its value can be set, and a value reaches the
 * other units only when conversion is asked for.
 */
#include "print/qvtpr16/CUnit.h"
#include "print/qvtpr16/CValueList.h"
#include "print/qvtpr16/ValueFormat.h"

#include <gtest/gtest.h>

namespace qvtp {
namespace {

TEST(ValueFormat, DecimalsLoseTheSignOfAZeroOnly)
{
    struct Case {
        double m_value;
        int m_decimals;
        const char* m_text;
    };
    // The sign goes only when no digit other than zero is left: -0.0004 becomes "0.000", while
    // -0.0006 rounds to "-0.001" and keeps it. 1.25 and -12.5 are exact in binary, so they are
    // true ties and go to the even digit.
    const Case cases[] = {
        { -0.0004, 3, "0.000" },
        { -0.0006, 3, "-0.001" },
        { -0.0, 2, "0.00" },
        { 1.25, 1, "1.2" },
        { -12.5, 0, "-12" },
        { -0.4, 0, "0" },
    };
    for (const auto& test : cases)
        EXPECT_EQ(FormatDecimals(test.m_value, test.m_decimals), test.m_text) << test.m_value;
    // Exact equality holds because the result is the double nearest to the text "-0.001", the same
    // as the literal.
    EXPECT_EQ(RoundFormatted(-0.0006, 3), -0.001);
}

TEST(ValueFormat, HoursMinutesSeconds)
{
    struct Case {
        unsigned m_seconds;
        unsigned m_digits;
        const char* m_text;
    };
    // The second number is the least width of the hours, not a limit: 360000 s is 100 hours and
    // prints three digits at a width of 2.
    const Case cases[] = {
        { 3725, 2, "01:02:05" },
        { 59, 1, "0:00:59" },
        { 3599, 1, "0:59:59" },
        { 360000, 2, "100:00:00" },
    };
    for (const auto& test : cases)
        EXPECT_EQ(FormatHoursMinutesSeconds(test.m_seconds, test.m_digits), test.m_text) << test.m_seconds;
}

// The frequencies the reports print, to their last digit, for the usual wavelengths and grid
// channels (both ways: the conversion is its own inverse).
TEST(ValueFormat, FrequenciesPrintToTheirLastDigit)
{
    struct Case {
        double m_nm;
        const char* m_fourDecimals;
        const char* m_threeDecimals;
    };
    // Each text is rounded from the unrounded frequency. 1550 nm is 193.41449 THz, so it gives
    // "193.4145" and "193.414"; rounding the four-decimal text again could give 193.415. The last
    // two rows feed in THz and get nm back.
    const Case cases[] = {
        { 850.0, "352.6970", "352.697" },
        { 1300.0, "230.6096", "230.610" },
        { 1310.0, "228.8492", "228.849" },
        { 1490.0, "201.2030", "201.203" },
        { 1510.0, "198.5381", "198.538" },
        { 1528.773, "196.1000", "196.100" },
        { 1550.0, "193.4145", "193.414" },
        { 1550.116, "193.4000", "193.400" },
        { 1552.524, "193.1000", "193.100" },
        { 1560.606, "192.1000", "192.100" },
        { 1563.047, "191.8000", "191.800" },
        { 1610.0, "186.2065", "186.206" },
        { 1625.0, "184.4877", "184.488" },
        { 1650.0, "181.6924", "181.692" },
        { 193.1, "1552.5244", "1552.524" },
        { 196.1, "1528.7734", "1528.773" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDecimals(NmToTHz(c.m_nm), 4), c.m_fourDecimals) << c.m_nm;
        EXPECT_EQ(FormatDecimals(NmToTHz(c.m_nm), 3), c.m_threeDecimals) << c.m_nm;
    }
    EXPECT_EQ(FormatDecimals(NmToTHz(1550.116) - NmToTHz(1550.918), 4), "0.1000") << "a 100 GHz channel spacing";
}

TEST(ValueFormat, OpticalConversions)
{
    // The result is the second frequency minus the first, so a longer second wavelength gives a
    // negative spacing.
    EXPECT_NEAR(WavelengthSpacingToGHz(1550.0, 1550.8), -99.8, 0.05);
    EXPECT_EQ(WavelengthSpacingToGHz(0.0, 1550.0), 0.0);
    EXPECT_NEAR(DbmToWatt(0.0), 0.001, 1e-15);
    EXPECT_NEAR(WattToDbm(0.01), 10.0, 1e-12);
    // The ratio is the excess over 1: 10^0.3 is 1.995, less 1 is 0.995.
    EXPECT_NEAR(DbToRatio(3.0), 0.995, 0.001);
    EXPECT_NEAR(NmToTHz(1550.0), 193.414, 0.001);
    EXPECT_NEAR(NmToTHz(NmToTHz(1550.0)), 1550.0, 1e-9) << "the same conversion serves both ways";
    EXPECT_EQ(NmToTHz(0.0), 0.0);
    EXPECT_NEAR(WavenumberFromNm(1000.0), 10000.0, 1e-9);
    // Standard air (15 °C, 760 Torr, dry) at 1550 nm: an index of about 1.000273.
    EXPECT_NEAR(AirIndex(1550.0, 15.0, 760.0, 0.0), 1.000273, 2e-6);
    // Back within the index's change over the shift (the index is taken at the given wavelength).
    EXPECT_NEAR(AirToVacuum(VacuumToAir(1550.0, 15.0, 760.0, 0.0), 15.0, 760.0, 0.0), 1550.0, 1e-5);
    EXPECT_EQ(VacuumToAir(0.0, 15.0, 760.0, 0.0), 0.0);
}

TEST(ValueList, OneValueInEveryUnit)
{
    CValueList list;
    EXPECT_EQ(list.AddEntry(kWatt, 5), 1);
    EXPECT_EQ(list.AddEntry(kDbm, 70000), 1);
    EXPECT_EQ(list.AddEntry(kWatt, 3), 1) << "already there";
    EXPECT_EQ(list.EntryCount(), 2);
    EXPECT_EQ(list[1].m_precision, 0) << "a precision of 65535 or more is stored as 0";
    double value = 0.0;
    EXPECT_EQ(list.GetValue(value, kDbm), 1);
    EXPECT_EQ(value, -1.0) << "added, never set";
    // The last argument asks for conversion, so 0.001 W also sets the dBm entry to 0.
    EXPECT_EQ(list.SetValue(0.001, kWatt, 1), 1);
    EXPECT_EQ(list.GetValue(value, kWatt), 1);
    EXPECT_DOUBLE_EQ(value, 0.001);
    EXPECT_EQ(list.GetValue(value, kDbm), 1);
    EXPECT_NEAR(value, 0.0, 1e-12);
    EXPECT_EQ(list.SetValue(-3.0, kDbm, 0), 1);
    EXPECT_EQ(list.GetValue(value, 0), 1);
    EXPECT_DOUBLE_EQ(value, 0.001) << "without conversion the other entries keep their values";
    EXPECT_EQ(list.SetValue(1.0, kMetre, 1), 0);
    EXPECT_EQ(list.GetValue(value, kMetre), 0);
    // Starts at 7 so that the reset to 0 on a miss is visible. Since 0 is also the first position,
    // callers must look at the return value, not the index.
    int index = 7;
    EXPECT_EQ(list.FindEntry(kMetre, index), 0);
    EXPECT_EQ(index, 0);
    list.ClearEntries();
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(list.GetSize(), 0);
}

} // namespace
} // namespace qvtp
