// Unit codes and the display distance unit: conversions across units and systems, compatibility,
// and the texts of distances.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Codes are read in hex: the top byte is the system, the next the quantity, the low word the unit.
// 0x020A006A is system 2, quantity 10, unit 106, and the first row takes 1000 m to 3.2808 of it.
// The result field is what Convert returns, 1 for accepted and 0 for refused.
struct ConversionCase {
    std::uint32_t from;
    std::uint32_t to;
    double value;
    double expected;
    int result;
};

class UnitConversion : public ::testing::TestWithParam<ConversionCase> { };

TEST_P(UnitConversion, ConvertsAsTheTablesSay)
{
    const ConversionCase& c = GetParam();
    // A start value that no row expects: a Convert that returned without writing its output would
    // fail here, in the refused rows too, which expect the input back.
    double out = -12345.0;
    EXPECT_EQ(CUnit(c.from).Convert(c.value, c.to, out), c.result);
    // The tolerance grows with the expected value; the added 1e-12 keeps it above zero for rows
    // that expect 0.
    EXPECT_NEAR(out, c.expected, std::abs(c.expected) * 1e-12 + 1e-12);
}

// The rows at zero pin inputs that have no finite logarithm or reciprocal: zero power gives the
// floor of -100 or -10000, not minus infinity, and zero wavelength gives 0. Otherwise 0.001 gives
// 10 * log10(0.001 / 0.001) = 0, and 1550 nm gives 1e7 / 1550 = 6451.61. Temperatures need an
// offset as well as a factor, hence both 100 to 212 and -40 to -40.
INSTANTIATE_TEST_SUITE_P(Table, UnitConversion,
    ::testing::Values(ConversionCase{0x010A0064, 0x020A006A, 1000.0, 3.280839895013, 1},
        ConversionCase{0x020A0068, 0x010A0064, 3.280839895013, 1.0, 1},
        ConversionCase{0x020A0068, 0x010A0064, 3280.839895013, 1000.0, 1},
        ConversionCase{0x010A0064, 0x020A0069, 1609.344, 1.0, 1},
        ConversionCase{0x010A0065, 0x010A0064, 2.5, 2500.0, 1},
        ConversionCase{0x020A0069, 0x020A006B, 1.0, 63360.0, 1},
        ConversionCase{0x010F025A, 0x010F0258, 0.001, 0.0, 1},
        ConversionCase{0x010F025A, 0x010F0258, 0.0, -100.0, 1},
        ConversionCase{0x010F025A, 0x010F0259, 0.0, -10000.0, 1},
        ConversionCase{0x010F0258, 0x010F025B, 10.0, 10.0, 1},
        ConversionCase{0x010C0190, 0x020C0191, 100.0, 212.0, 1},
        ConversionCase{0x010C0190, 0x020C0191, -40.0, -40.0, 1},
        ConversionCase{0x020C0191, 0x010C0190, 212.0, 100.0, 1},
        ConversionCase{0x010B00CD, 0x010B00C8, 2.0, 120.0, 1},
        ConversionCase{0x010E0130, 0x010E012D, 1.0, 1e9, 1},
        ConversionCase{0x01110320, 0x01110323, 1550.0, 6451.612903225807, 1},
        ConversionCase{0x01110320, 0x01110322, 0.0, 0.0, 1},
        ConversionCase{0x011002BE, 0x011002BC, 0.0, 0.0, 1},
        ConversionCase{0x011002BC, 0x011002BD, 1.0, 1024.0, 1},
        // Another quantity, or a system other than 1 and 2: refused, the value unchanged.
        ConversionCase{0x010A0064, 0x010B00C8, 7.0, 7.0, 0},
        ConversionCase{0x010A0064, 0x030A0064, 7.0, 7.0, 0},
        // A system-2 time code is accepted and leaves the value in seconds.
        ConversionCase{0x010B00C8, 0x020B00C9, 5.0, 5.0, 1}));

TEST(UnitCompatibility, WavelengthCodesOfTheImperialSystemAreNeverAccepted)
{
    const CUnit nanometre(0x01110320);
    // This code is 0x02110320, the nanometre's own but for the system byte, so the system alone
    // causes the refusal. The time code of system 2 below is accepted, as in the last conversion
    // row.
    EXPECT_FALSE(nanometre.IsCompatible(CUnit::MakeCode(2, 17, 800)));
    EXPECT_TRUE(nanometre.IsCompatible(0x01110323));
    EXPECT_FALSE(nanometre.IsCompatible(0x01110324));
    EXPECT_TRUE(CUnit(0x010B00C8).IsCompatible(CUnit::MakeCode(2, 11, 201)));
    EXPECT_FALSE(CUnit().IsCompatible(0x010A0068)); // a foot word in the metric system
    EXPECT_TRUE(CUnit().IsCompatible(0x010A006D));
}

struct FormatCase {
    const char* system;
    double metres;
    bool displayAlways;
    bool allowShort;
    int precision;
    const char* expected;
};

class DistanceFormat : public ::testing::TestWithParam<FormatCase> { };

TEST_P(DistanceFormat, FormatsAsTheUnitSystemSays)
{
    const FormatCase& c = GetParam();
    // Old text in the output shows that formatting replaces the string and does not append to it.
    std::string out = "old";
    // The fixed true says that the value is in metres; with false, as in the Miles call further
    // down, it is taken as already in the display unit.
    CDistanceUnit(c.system).FormatDistance(c.metres, out, c.displayAlways, true, c.allowShort, c.precision);
    EXPECT_EQ(out, c.expected);
}

// With allowShort and without displayAlways, 523.4 m stays in metres with two decimals, whatever
// the precision of 4. A value that rounds to zero loses its minus sign: -0.0009 m gives 0.0000 km.
// System names are case-sensitive and unknown ones fall back to kilometres: "kilofeet" gives
// 1.5234 km, where "Kilofeet" would give 4.9980 kft.
INSTANTIATE_TEST_SUITE_P(Table, DistanceFormat,
    ::testing::Values(FormatCase{"Kilometer", 523.4, false, true, 4, "523.40 m"},
        FormatCase{"Kilometer", 1523.4, false, true, 4, "1.5234 km"},
        FormatCase{"Kilometer", 523.4, false, false, 4, "0.5234 km"},
        FormatCase{"Kilometer", 523.4, true, true, 4, "0.5234 km"},
        FormatCase{"Kilometer", 0.0009, false, true, 4, "0.00 m"},
        FormatCase{"Kilometer", -0.0009, false, false, 4, "0.0000 km"},
        FormatCase{"Miles", 2414.016, false, true, 4, "1.5000 mi"},
        FormatCase{"Kilofeet", 1000.0, false, false, 4, "3.2808 kft"},
        FormatCase{"kilometer", 1523.4, false, true, 4, "1.5234 km"},
        FormatCase{"", 1523.4, false, true, 4, "1.5234 km"},
        FormatCase{"kilofeet", 1523.4, false, true, 4, "1.5234 km"}));

// Base and display units differ for two systems: Kilofeet has feet as base and kft for display,
// Kilometer has metres and km. So 1000 m is 3280.84 from FromMeters but 3.2808 from
// MetersToDisplay.
TEST(DistanceUnit, ConvertsBetweenMetresBaseAndDisplayUnits)
{
    EXPECT_NEAR(CDistanceUnit("Miles").FromMeters(1609.344), 1.0, 1e-12);
    EXPECT_NEAR(CDistanceUnit("Kilofeet").FromMeters(1000.0), 3280.839895013, 1e-9);
    EXPECT_NEAR(CDistanceUnit("Kilofeet").ToMeters(3280.839895013), 1000.0, 1e-9);
    EXPECT_EQ(CDistanceUnit("Kilometer").ToMeters(1234.5), 1234.5);
    EXPECT_NEAR(CDistanceUnit("Kilometer").DisplayToMeters(1.5), 1500.0, 1e-12);
    EXPECT_NEAR(CDistanceUnit("Miles").DisplayToFeet(1.0), 5280.0, 1e-9);
    EXPECT_FLOAT_EQ(CDistanceUnit("Kilofeet").MetersToDisplay(1000.0F), 3.2808399F);
    std::string text;
    CDistanceUnit("Kilofeet").GetUnitText(text);
    EXPECT_EQ(text, "kft");
    CDistanceUnit("Miles").FormatDistance(1.5, text, false, false, true, 4);
    EXPECT_EQ(text, "1.5000 mi");
    // 0.005 m is 0.000005 km, which three decimals show as 0.000; taken as kilometres it would
    // read 0.005.
    CDistanceUnit("Kilometer").FormatDistanceValue(0.005, text, true, false, 3);
    EXPECT_EQ(text, "0.000");
    int digits = 0;
    int decimals = 0;
    CDistanceUnit::GetDefaultPrecision(digits, decimals);
    EXPECT_EQ(digits, 4);
    EXPECT_EQ(decimals, 4);
}

TEST(DistanceUnit, CopyKeepsEveryMember)
{
    CDistanceUnit miles("Miles");
    // Built first and assigned afterwards, so that the assignment operator runs and not the copy
    // constructor.
    CDistanceUnit copy;
    copy = miles;
    EXPECT_EQ(copy, miles);
    EXPECT_EQ(copy.GetSystemName(), "Miles");
    EXPECT_EQ(copy.GetBaseUnitText(), "mi");
}

TEST(RoundToDecimals, RoundsHalvesAwayFromZero)
{
    // 2.375 is exact in binary, so scaling by 100 gives a true half, 237.5. The negative row must
    // reach -238; adding a half and taking the floor would give -237.
    EXPECT_NEAR(RoundToDecimals(2.375, 2), 2.38, 1e-12);
    EXPECT_NEAR(RoundToDecimals(-2.375, 2), -2.38, 1e-12);
    EXPECT_NEAR(RoundToDecimals(1.5, 0), 2.0, 1e-12);
}

} // namespace
