// The identification string's fields, and refusals of a string that is not 50 characters long.

#include "ruro/Ruro/CSerialNo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Unused, name (20), version (11: the number and the letter in its last 9), serial number (9), unused.
const std::string kIdentification = std::string("XXXXXXXXX") + "OTDR Application    " + "V  3.12  B " + "SN1234567" + "Z";

TEST(SerialNumberString, FieldsAreCutAtTheirFixedOffsets)
{
    ASSERT_EQ(kIdentification.size(), 50U);
    CSerialNo serial;
    char buffer[32] = {};
    ASSERT_TRUE(serial.GetAppName(kIdentification.c_str(), buffer));
    EXPECT_STREQ(buffer, "OTDR Application    ");
    ASSERT_TRUE(serial.GetVersion(kIdentification.c_str(), buffer));
    EXPECT_STREQ(buffer, "V  3.12  B ");
    ASSERT_TRUE(serial.GetAppSerialNumber(kIdentification.c_str(), buffer));
    EXPECT_STREQ(buffer, "SN1234567");
    EXPECT_FLOAT_EQ(serial.GetVersionNumber(kIdentification.c_str()), 3.12F);
    EXPECT_EQ(serial.GetReleaseStatus(kIdentification.c_str()), 'B');
}

TEST(SerialNumberString, AStringOfAnotherLengthOrANullGivesNothing)
{
    CSerialNo serial;
    char buffer[32] = "untouched";
    EXPECT_FALSE(serial.GetAppName(kIdentification.substr(0, 49).c_str(), buffer));
    EXPECT_FALSE(serial.GetVersion(nullptr, buffer));
    EXPECT_FALSE(serial.GetAppSerialNumber(kIdentification.c_str(), nullptr));
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(serial.GetVersionNumber((kIdentification + "!").c_str()), 0.0F);
    EXPECT_EQ(serial.GetReleaseStatus(nullptr), 0);
}

TEST(SerialNumberString, AVersionFieldWithoutANumberGivesZero)
{
    auto noNumber = kIdentification;
    noNumber.replace(31, 9, "  beta   ");
    CSerialNo serial;
    EXPECT_EQ(serial.GetVersionNumber(noNumber.c_str()), 0.0F);
    EXPECT_EQ(serial.GetReleaseStatus(noNumber.c_str()), 0);
}

} // namespace
