// How values are written and marked: the loss rule of the marker table, the event numbers and
// checks around the span end, and the marks a failing or warning value gets in the event table.

#include "ReportFixture.h"

#include "app/SheetPress/EventRows.h"

#include "app/Duve/core/CDistanceUnit.h"

#include "files/TraceTranscoder/tests/DocumentBuilder.h"

#include <limits>

namespace shp_test {
namespace {

using shp::get;
using shp::put;
using A = CSerializableSetupAcceptance;

// Checks the texts and colours of report values. The first test calls the composer's static loss
// rule directly. Most of the others build a reflection event through its property setters, then
// either ask a row formatter for the text of one cell or print a whole event table and search the
// recording for colours. The fixture's thresholds have to be set before the table is printed,
// since they decide the colours.
TEST(ValueFormat, LossRuleBoundsAndSmallNegatives)
{
    struct Case {
        double m_value;
        const char* m_text;
    };
    // The bounds are exclusive: 100.0 still prints as a number, while 100.5 becomes a bound.
    // -0.0004 rounds to zero at three decimals and must lose its minus sign. NaN compares false
    // with both bounds, so it needs a text of its own.
    const Case cases[] = { { 100.5, "> 100" }, { -150.0, "< -100" }, { -0.0004, "0.000 dB" }, { 0.25, "0.250 dB" },
        { 100.0, "100.000 dB" }, { std::numeric_limits<double>::quiet_NaN(), "*****" } };
    for (const auto& c : cases)
        EXPECT_EQ(shp::CSheetPress::LossRule(c.m_value, 3), c.m_text) << c.m_value;
}

ComPtr<IEvent> reflection(double position, double reflectance, double loss)
{
    auto event = transcoder::Create<IPhysicalEvent>(CLSID_PhysicalEvent);
    put(event.get(), &IPhysicalEvent::put_Type, Reflection);
    put(event.get(), &IPhysicalEvent::put_Reflectance, reflectance);
    put(event.get(), &IPhysicalEvent::put_Loss, loss);
    put(event.get(), &IEvent::put_Position, position);
    return event.as<IEvent>();
}

class EventRows : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        m_acceptance.Set(A::FailActive, 1);
        m_acceptance.Set(A::WarningActive, 1);
        // The warning limits are the stricter ones, which leaves a band that warns without
        // failing: reflectance between -50 and -40, connector loss between 0.5 and 1.0.
        m_acceptance.GetFailThreshold(7).m_reflectance = -40.0;
        m_acceptance.GetWarningThreshold(7).m_reflectance = -50.0;
        m_acceptance.GetFailThreshold(7).m_connectorLoss = 1.0;
        m_acceptance.GetWarningThreshold(7).m_connectorLoss = 0.5;
    }
};

// A table without a span end has no end: the events after position 0 keep their numbers (they
// would lose them if the missing end counted as 0).
TEST_F(EventRows, EventsAreNumberedUpToTheSpanEndAndAllWithoutOne)
{
    struct Case {
        const char* m_what;
        double m_spanEnd;
        double m_position;
        const char* m_number;
    };
    // No finite position lies beyond infinity, so no event can fall past this end.
    constexpr double kNoEnd = std::numeric_limits<double>::infinity();
    const Case cases[] = { { "no span end", kNoEnd, 5000.0, " 1" }, { "before the span end", 8000.0, 5000.0, " 1" },
        { "at the span end", 5000.0, 5000.0, " 1" }, { "beyond the span end", 4000.0, 5000.0, "" } };
    const CDistanceUnit unit("Kilometer");
    for (const auto& c : cases) {
        shp::SpanLimits limits;
        limits.m_end = c.m_spanEnd;
        // Each case has its own formatter, so no number carries over from the case before.
        shp::EventRowFormatter formatter(unit, &m_general);
        EXPECT_EQ(formatter.Number(reflection(c.m_position, -30.0, 0.2).get(), limits), c.m_number) << c.m_what;
    }
}

TEST_F(EventRows, ASaturatedReflectanceIsMarkedAsALowerBound)
{
    const CDistanceUnit unit("Kilometer");
    shp::EventRowFormatter formatter(unit, &m_general);
    auto measured = reflection(100.0, -38.85, 0.5);
    EXPECT_EQ(formatter.Reflectance(measured.get()), " -38.9 ");
    // Only the status changes on the same event, so the added > can come from nothing else.
    put(measured.as<IPhysicalEvent>().get(), &IPhysicalEvent::put_Status, LONG(Saturated));
    EXPECT_EQ(formatter.Reflectance(measured.get()), " >-38.9 ") << "the receiver saturated: the true value is higher";
}

TEST_F(EventRows, SectionAttenuationIsPrintedPerKilometreUnderItsHeading)
{
    const CDistanceUnit unit("Kilometer");
    shp::EventRowFormatter formatter(unit, &m_general);
    EXPECT_EQ(formatter.AttenuationColumn().Heading(), "(dB/km)");
    // 0.000211 dB/m times 1000 gives 0.211 dB/km.
    EXPECT_EQ(formatter.Attenuation(0.000211), " 0.211 ") << "the model keeps dB per metre";
}

TEST_F(EventRows, FailingValuesPrintWhiteOnBlackAndWarningsOnGrey)
{
    auto trace = MeasuredTrace(1550e-9);
    auto table = get(trace.get(), &ITrace::get_EventTable);
    // Events the measured trace brings along could cause colours too; clearing them leaves the
    // added one as the only source.
    shp::call(table.get(), &IEventCollection::Clear);
    // -35.0 lies above the fail limit of -40.0, while 0.7 passes 0.5 but not 1.0 and so only
    // warns.
    shp::call(table.get(), &IEventCollection::Add, reflection(100.0, -35.0, 0.7).get());
    Compose([&](shp::CSheetPress& composer) {
        composer.PrintEventTable(trace.as<ITrace>().get(), &m_eventTable, &m_acceptance, 0);
    });
    const std::string recording = Recording();
    EXPECT_NE(recording.find("color=#ffffff"), std::string::npos) << "the failing reflectance in white";
    EXPECT_NE(recording.find("#c0c0c0"), std::string::npos) << "the warning loss on grey";
}

} // namespace
} // namespace shp_test
