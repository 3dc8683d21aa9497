/*
 * Checks the setup page's text formatters against tables of inputs and exact strings, padding
 * included.
 */
#include "print/qvtpr16/SetupTexts.h"

#include <gtest/gtest.h>

namespace qvtp {
namespace {

TEST(SetupTexts, SoftwareVersions)
{
    struct Case {
        float m_version;
        int m_status;
        const char* m_text;
    };
    // Status 0 keeps two decimals and adds A. Status 1 and 2 keep one decimal and add B or R with
    // a digit.
    const Case cases[] = {
        { 1.02f, 0, "1.02 A" },
        { 1.0205f, 1, "1.0 B4" },
        { 1.0205f, 2, "1.0 R4" },
        { 2.5f, 0, "2.50 A" },
    };
    for (const auto& test : cases)
        EXPECT_EQ(FormatSoftwareVersion(test.m_version, test.m_status), test.m_text) << test.m_version;
}

TEST(SetupTexts, PulseWidthsInTimeAndInLength)
{
    struct Case {
        double m_nanoseconds;
        bool m_inTime;
        const char* m_text;
    };
    // The unit changes at 1000 ns. A nanosecond counts for about 0.102 m, so 999 gives 101.9, cut
    // to 101.
    const Case cases[] = {
        {999.0, false, " 101 m"},
        {999.0, true, " 999 ns"},
        {1000.0, false, "0.1 km"},
        {1000.0, true, "1.0 µs"},
        {10.0, true, "  10 ns"},
        {-1e12, true, "-1000000000.0 µs"},
        {-1e12, false, "-102040820.0 km"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(PulseWidthText(test.m_nanoseconds, test.m_inTime), test.m_text) << test.m_nanoseconds;
}

TEST(SetupTexts, FibreColoursByTheIdentifiersLastDigits)
{
    struct Case {
        const char* m_id;
        int m_mode;
        const char* m_colour;
    };
    // Colours repeat every twelve: 13 gives the first, 24 the twelfth. 456 is also a multiple of
    // twelve while 56 is not, so more than two digits count. Zero gives none.
    const Case cases[] = {
        { "F-013", 1, "Blue" },
        { "F-013", 2, "Bu" },
        { "CAB24", 1, "Aqua" },
        { "123456", 1, "Aqua" },
        { "F-2", 1, "Orange" },
        { "F-0", 1, "" },
        { "FIBRE", 1, "" },
        { "", 1, "" },
        { "F-013", 0, "" },
    };
    for (const auto& test : cases)
        EXPECT_EQ(FiberColorName(test.m_id, test.m_mode), test.m_colour) << test.m_id << " mode " << test.m_mode;
}

} // namespace
} // namespace qvtp
