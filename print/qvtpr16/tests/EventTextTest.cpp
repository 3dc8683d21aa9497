/*
 * Checks the text an event formatter prints in each column of an event table, by feeding it
 * hand-made events and comparing exact strings, padding included. The formatter carries state from
 * one event to the next, such as the running number and the cumulative loss, so the order of the
 * calls inside a test is part of its input. GoogleTest builds a new fixture for each test, which
 * restarts that state. Tests that need other units or sub-events call the formatter directly
 * instead of through Feed.
 */
#include "print/qvtpr16/CFormatTextEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace qvtp {
namespace {

// One event at a time through a formatter of 0.5 m per sample in kilometres.
struct Row {
    // FormatNumber's return value: 0 means the event gets no row, and its number text stays empty.
    int m_shown = 0;
    std::string m_number;
    std::string m_loss;
    std::string m_reflectance;
    std::string m_attenuation;
    std::string m_cumulative;
};

class EventText : public ::testing::Test {
protected:
    void SetUp() override { m_formatter.SetTrace(0.5f, 0.0f, 0, 20.0f, 0); }

    // Makes the event current, then asks for its number before the other columns, as the tests
    // that call the formatter directly also do. The loss goes in twice, to SetEvent and to
    // FormatLoss. Position 100, the second index 10 and level 30 are fixed, so a test varies only
    // what it names. Each call moves the formatter on by one event, so an extra call would change
    // later rows.
    Row Feed(int type, unsigned short status, float loss, float reflectance = -1000.0f, float attenuation = 0.0001f,
        long cursorB = 0)
    {
        m_formatter.SetEvent(type, status, 100, 10, loss, reflectance, attenuation, 30.0f, cursorB, m_samples);
        Row row;
        row.m_shown = m_formatter.FormatNumber(row.m_number);
        m_formatter.FormatLoss(loss, row.m_loss);
        m_formatter.FormatReflectance(row.m_reflectance);
        m_formatter.FormatAttenuation(row.m_attenuation);
        m_formatter.FormatCumulative(row.m_cumulative);
        return row;
    }

    CFormatTextEvent m_formatter { "Kilometer" };
    std::vector<std::uint16_t> m_samples = std::vector<std::uint16_t>(50, 30000);
};

TEST_F(EventText, AnEventBelowTheNumberingThresholdGetsNoRowAndTheNextTakesTheNumber)
{
    m_formatter.m_numberingThreshold = 0.05;
    EXPECT_EQ(Feed(8, 0x0800, 1000.0f).m_number, " 1");
    // A loss of 0.02 lies under the threshold of 0.05, so the event is hidden and uses up no
    // number: the 0.3 event after it prints 2, not 3.
    const auto hidden = Feed(2, 0, 0.02f);
    EXPECT_EQ(hidden.m_shown, 0);
    EXPECT_TRUE(hidden.m_number.empty());
    EXPECT_EQ(Feed(2, 0, 0.3f).m_number, " 2");
}

TEST_F(EventText, LossesOutOfRangeAndWithoutValue)
{
    Feed(8, 0x0800, 1000.0f);
    // 100 is treated as a value too large to print, while 1000 marks a loss that has no value, so
    // the two must give different texts. Both texts fill the same six characters as a printed
    // loss.
    EXPECT_EQ(Feed(2, 0, 100.0f).m_loss, "  ~ ~ ");
    EXPECT_EQ(Feed(2, 0, 1000.0f).m_loss, "  - - ");
    EXPECT_EQ(Feed(2, 0, 0.25f).m_loss, " 0.250");
}

TEST_F(EventText, ReflectancesWithoutValueAndOutOfRange)
{
    struct Case {
        float m_reflectance;
        const char* m_text;
    };
    // Both 0 and -1000 mean no value and print dashes, but -1001 is out of range and prints
    // tildes. An ordinary value is rounded to one decimal: -45.04 becomes -45.0.
    const Case cases[] = { { 0.0f, "  - - " }, { -1000.0f, "  - - " }, { -1001.0f, "  ~ ~ " }, { -45.04f, "-45.0" } };
    for (const auto& c : cases)
        EXPECT_EQ(Feed(4, 0, 0.4f, c.m_reflectance).m_reflectance, c.m_text) << c.m_reflectance;
}

TEST_F(EventText, InModeTwoTheLaunchLevelRowPrintsDashes)
{
    m_formatter.SetMode(2);
    const auto row = Feed(8, 0x0800, 1000.0f);
    // The level is 30 here too, where the launch level test at the end, which sets no mode,
    // expects an empty loss; the dashes therefore depend on the mode.
    EXPECT_EQ(row.m_loss, "  - - ");
    EXPECT_EQ(row.m_attenuation, "  - - ");
}

TEST_F(EventText, TheCumulativeLossStopsAfterTheSpanEnd)
{
    EXPECT_EQ(Feed(2, 0x0800, 0.2f).m_cumulative, " 0.200");
    EXPECT_EQ(Feed(3, 0, 0.5f).m_cumulative, " 0.700");
    // Status 0x1000 marks the span end, whose own loss still counts: 0.2 + 0.5 + 0.3 = 1.000. Only
    // the events after it print dashes.
    EXPECT_EQ(Feed(4, 0x1000, 0.3f, -40.0f).m_cumulative, " 1.000");
    EXPECT_EQ(Feed(7, 0, 0.1f, -50.0f).m_cumulative, "  - - ") << "past the span end";
}

// The original fitted from one sample to the same sample and divided by zero.
TEST_F(EventText, ASectionToBeRefittedOverASingleSamplePrintsDashes)
{
    m_formatter.m_numberingThreshold = 0.05;
    Feed(8, 0x0800, 1000.0f, -1000.0f, 0.0f, 10);
    Feed(2, 0, 0.01f, -1000.0f, 0.0f, 10); // hidden: the next section is re-fitted from cursor 10
    // Cursor 10 equals the second index that Feed passes, so the section to fit starts and ends on
    // one sample. The attenuation of 0.0001 handed in must not be used instead; it would print
    // 0.200.
    EXPECT_EQ(Feed(3, 0, 0.5f, -1000.0f, 0.0001f, 10).m_attenuation, "  - - ");
}

TEST_F(EventText, ASectionPrintsItsAttenuationPerKilometre)
{
    Feed(8, 0x0800, 1000.0f);
    // 0.0001 dB per sample of 0.5 m is 0.2 dB/km.
    EXPECT_EQ(Feed(3, 0, 0.5f, -1000.0f, 0.0001f).m_attenuation, " 0.200");
}

// The column's heading names the report unit: its values are per that unit (a mile holds 1.609
// kilometres of fibre, a kilofoot 0.3048).
TEST(EventTextUnits, ASectionsAttenuationIsPerTheUnitItsHeadingNames)
{
    struct Case {
        const char* m_system;
        const char* m_heading;
        const char* m_value;
    };
    // The same fibre loses 0.2 dB/km in each case: 0.2 * 1.609 = 0.322 per mile and 0.2 * 0.3048 =
    // 0.061 per kilofoot. The fixture's formatter is fixed to kilometres, hence one formatter per
    // case.
    const Case cases[] = { { "Kilometer", "(dB/km)", " 0.200" }, { "Miles", "(dB/mi)", " 0.322" }, { "Kilofeet", "(dB/kf)", " 0.061" } };
    for (const auto& c : cases) {
        CFormatTextEvent formatter(c.m_system);
        formatter.SetTrace(0.5f, 0.0f, 0, 20.0f, 0);
        std::vector<std::uint16_t> samples(50, 30000);
        std::string number, attenuation;
        formatter.SetEvent(8, 0x0800, 100, 10, 1000.0f, -1000.0f, 0.0001f, 30.0f, 0, samples);
        formatter.FormatNumber(number);
        formatter.SetEvent(3, 0, 100, 10, 0.5f, -1000.0f, 0.0001f, 30.0f, 0, samples);
        formatter.FormatNumber(number);
        formatter.FormatAttenuation(attenuation);
        EXPECT_EQ(attenuation, c.m_value) << c.m_system;
        EXPECT_EQ(CPrintDistanceUnit(c.m_system).AttenuationColumn().Heading(), c.m_heading) << c.m_system;
    }
}

// A merged fault's sub-events each take a line: their location and reflectance, and an empty
// line in the loss and cumulative columns, so that the row's columns keep their line count.
TEST_F(EventText, AMergedFaultsSubEventsTakeALineEachWhenAsked)
{
    Feed(8, 0x0800, 1000.0f);
    const SubEventRecord subEvents[] = { { 4, 1000, 1004, -40.0 }, { 4, 2000, 2004, -1001.0 } };
    struct Case {
        int m_showSubEvents;
        const char* m_location;
        const char* m_reflectance;
        const char* m_cumulative;
    };
    // Position 100 is 50 m, and the sub-events at 1000 and 2000 are 500 m and 1000 m. Two
    // sub-events make three lines, so the loss and cumulative texts end in two bare line breaks.
    // Both cases run through one formatter, which adds the 0.9 dB each time: the second case
    // expects 1.800, and swapping the cases would break both cumulative texts.
    const Case cases[] = {
        { 1, "0.050\r\n0.500\r\n1.000", "-30.0\r\n-40.0\r\n  ~ ~ ", " 0.900\r\n\r\n" },
        { 0, "0.050", "-30.0", " 1.800" },
    };
    for (const auto& c : cases) {
        m_formatter.m_showSubEvents = c.m_showSubEvents;
        m_formatter.SetEvent(5, 0, 100, 10, 0.9f, -30.0f, 0.0f, 30.0f, 0, m_samples);
        m_formatter.SetSubEvents(subEvents);
        std::string number, location, loss, reflectance, cumulative;
        m_formatter.FormatNumber(number);
        m_formatter.FormatLocation(location);
        m_formatter.FormatLoss(0.9f, loss);
        m_formatter.FormatReflectance(reflectance);
        m_formatter.FormatCumulative(cumulative);
        EXPECT_EQ(location, c.m_location) << c.m_showSubEvents;
        EXPECT_EQ(reflectance, c.m_reflectance) << c.m_showSubEvents;
        EXPECT_EQ(loss, c.m_showSubEvents ? " 0.900\r\n\r\n" : " 0.900");
        EXPECT_EQ(cumulative, c.m_cumulative) << c.m_showSubEvents;
    }
}

TEST_F(EventText, OnlyMergedFaultsPrintSubEventLines)
{
    Feed(8, 0x0800, 1000.0f);
    const SubEventRecord subEvents[] = { { 4, 1000, 1004, -40.0 } };
    m_formatter.SetEvent(4, 0, 100, 10, 0.3f, -30.0f, 0.0f, 30.0f, 0, m_samples);
    m_formatter.SetSubEvents(subEvents);
    std::string number, location;
    m_formatter.FormatNumber(number);
    m_formatter.FormatLocation(location);
    EXPECT_EQ(location, "0.050");
}

TEST_F(EventText, TheLaunchLevelsLossDependsOnTheTracesLevelThere)
{
    m_formatter.SetTrace(0.5f, 0.0f, 0, 20.0f, 0);
    struct Case {
        float m_level;
        const char* m_loss;
    };
    // Levels 0 and 64 print question marks and 10 prints the "<<<<" mark. At 30 the text is empty,
    // although the loss of 1000 would print dashes for an ordinary event.
    const Case cases[] = { { 0.0f, "  ???? " }, { 64.0f, "  ???? " }, { 10.0f, "  <<<< " }, { 30.0f, "" } };
    for (const auto& c : cases) {
        m_formatter.SetEvent(8, 0x0800, 0, 0, 1000.0f, -1000.0f, 1000.0f, c.m_level, 0, m_samples);
        std::string number, loss;
        m_formatter.FormatNumber(number);
        m_formatter.FormatLoss(1000.0f, loss);
        EXPECT_EQ(loss, c.m_loss) << c.m_level;
    }
}

} // namespace
} // namespace qvtp
