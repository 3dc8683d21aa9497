// The event-row cells in their two forms: the screen's tables (numbers as they come, a
// bidirectional number with its marks, ">" over the fail threshold) and the plain-text report's
// (numbers two wide, a bidirectional number without marks, ">" on a saturated reflectance).

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/tests/ResultFixtures.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace results_test;
using Form = CEventRowFormatter::Form;

class EventRowFormatter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterDataModel(); }

    // The defaults describe an event without a reflectance, at a position inside the 0 to 1000
    // span that the number tests use.
    static ComPtr<IPhysicalEvent> Event(EEventType type, LONG status, double reflectance = NAN, double position = 100.0)
    {
        ComPtr<IPhysicalEvent> event;
        EXPECT_EQ(createInstance(CLSID_PhysicalEvent, event), S_OK);
        event->put_Type(type);
        event->put_Status(status);
        event->put_Position(position);
        event->put_Reflectance(reflectance);
        return event;
    }
    static ComPtr<IBidirectionalPhysicalEvent> BidirEvent(EEventType type, LONG status)
    {
        ComPtr<IBidirectionalPhysicalEvent> event;
        EXPECT_EQ(createInstance(CLSID_BidirectionalPhysicalEvent, event), S_OK);
        event->put_Type(type);
        event->put_Status(status);
        return event;
    }
    static ComPtr<ISubEvent> SubEvent(EEventType type, LONG status, double reflectance)
    {
        ComPtr<ISubEvent> sub;
        EXPECT_EQ(createInstance(CLSID_SubEvent, sub), S_OK);
        sub->put_Type(type);
        sub->put_Status(status);
        sub->put_Reflectance(reflectance);
        return sub;
    }
    // Returns a new formatter for each call, working on the fixture's setups, so settings made on
    // one formatter do not carry over to the next. Passing false for withGeneral hands it a null
    // general setup.
    CEventRowFormatter Formatter(Form form, bool withGeneral = true)
    {
        return CEventRowFormatter(&m_acceptance, withGeneral ? &m_general : nullptr, &m_unit, form);
    }

    CSerializableSetupAcceptance m_acceptance;
    CSrzSetupGeneral m_general;
    CDistanceUnit m_unit;
};

TEST_F(EventRowFormatter, EventNumbersOnTheScreenAndInTheReport)
{
    // The last field is the counter expected after the call. An ordinary or added event uses up
    // its number, so 3 becomes 4. An event that is new while templating and the end of the
    // analysis show a sign instead of a number and leave the counter at 5. The report pads a
    // number to two places, while the signs already have that width on the screen.
    const struct {
        LONG status;
        EEventType type;
        int counter;
        const char* screen;
        const char* report;
        int next;
    } cases[] = {
        {0, NegativeSplice, 1, "1", " 1", 2},
        {0, Reflection, 12, "12", "12", 13},
        {AddedByUser, NegativeSplice, 3, "3*", " 3*", 4},
        {AddedFromReference, NegativeSplice, 3, "3*", " 3*", 4},
        {AddedForSpan, NegativeSplice, 3, "3*", " 3*", 4},
        {NewWhileTemplating, NegativeSplice, 5, " ?", " ?", 5},
        {0, EndOfAnalysis, 5, " X", " X", 5},
    };
    for (const auto& c : cases) {
        auto event = Event(c.type, c.status);
        for (const Form form : {Form::Screen, Form::Report}) {
            // The formatter advances the counter through a reference, so each form needs a fresh
            // copy or the second would start one too high.
            int counter = c.counter;
            std::string text;
            Formatter(form).FormatEventNumber(event.as<IEvent>().get(), 0.0, 1000.0, counter, text);
            EXPECT_EQ(text, form == Form::Screen ? c.screen : c.report) << c.status << " " << c.type;
            EXPECT_EQ(counter, c.next) << c.status << " " << c.type;
        }
    }
    int counter = 0;
    std::string text;
    // The temporary event lives until the end of the full statement, so the pointer taken from it
    // is valid during the call.
    Formatter(Form::Report).FormatEventNumber(Event(NegativeSplice, 0).as<IEvent>().get(), 0.0, 1000.0, counter, text);
    EXPECT_EQ(text, " 1") << "a counter below one starts at one";
    counter = 1;
    // The position 1000.5 lies just beyond the end, 1000.0. The text still holds " 1" from the
    // call before, so the empty result also shows that the formatter clears it.
    Formatter(Form::Report).FormatEventNumber(Event(NegativeSplice, 0, NAN, 1000.5).as<IEvent>().get(), 0.0, 1000.0,
        counter, text);
    EXPECT_EQ(text, "") << "past the span end";
}

TEST_F(EventRowFormatter, TheReportNumbersBidirectionalEventsWithoutMarks)
{
    // The report drops the star and writes the number where the screen shows a question mark, but
    // it keeps the X of the end of the analysis. This differs from single-trace events, whose
    // marks appear in both forms.
    const struct {
        LONG status;
        EEventType type;
        const char* screen;
        const char* report;
    } cases[] = {
        {0, NegativeSplice, "4", " 4"},
        {AddedByUser, NegativeSplice, "4*", " 4"},
        {NewWhileTemplating, Reflection, " ?", " 4"},
        {0, EndOfAnalysis, " X", " X"},
    };
    for (const auto& c : cases) {
        auto event = BidirEvent(c.type, c.status);
        for (const Form form : {Form::Screen, Form::Report}) {
            // Starts again at 4 for each form, because the call may change it.
            int counter = 4;
            std::string text;
            Formatter(form).FormatBidirEventNumber(event.as<IBidirectionalEvent>().get(), counter, text);
            EXPECT_EQ(text, form == Form::Screen ? c.screen : c.report) << c.status << " " << c.type;
        }
    }
}

// The report and the screen mark a reflectance that saturated the receiver, whatever the fail
// threshold (-40 dB at 1550 nm by default); an event that is not reflective, such as another
// maker's non-reflective event that carries 0 dB, shows none.
TEST_F(EventRowFormatter, ReflectanceMarksSaturationInTheReportAndOnTheScreen)
{
    // Fixes the number of decimals, so the expected texts do not hang on the setup's default.
    m_general.SetReflectanceDecimals(3);
    // The pair of -55 saturated and -30 unsaturated shows that the sign follows the status bit:
    // the first lies under the -40 threshold and is marked, the second lies over it and is not. A
    // reflection without a value shows dashes, but an event of another type shows nothing, even
    // with the saturated bit set.
    const struct {
        EEventType type;
        LONG status;
        double reflectance;
        const char* shown;
    } cases[] = {
        {Reflection, Saturated, -20.0, " >-20.000 "},
        {Reflection, Saturated, -55.0, " >-55.000 "},
        {Reflection, 0, -30.0, " -30.000 "},
        {Reflection, 0, -55.5, " -55.500 "},
        {Reflection, 0, NAN, "- - -"},
        {NegativeSplice, 0, -55.0, ""},
        {NegativeSplice, 0, 0.0, ""},
        {PositiveSplice, Saturated, 0.0, ""},
    };
    for (const auto& c : cases) {
        auto event = Event(c.type, c.status, c.reflectance);
        CEventRowFormatter screen = Formatter(Form::Screen);
        // FormatThresholdValue works with the threshold chosen here, so the index is set before it
        // is called. That is why this formatter is kept in a variable while the report's can be a
        // temporary.
        screen.SetThresholdIndex(7);
        std::string text;
        Formatter(Form::Report).FormatReflectance(event.as<IEvent>().get(), text);
        EXPECT_EQ(text, c.shown) << c.type << " " << c.reflectance;
        // Goes through a different method from the report's, but must give the same text for each
        // case.
        screen.FormatThresholdValue(event.as<IEvent>().get(), text);
        EXPECT_EQ(text, c.shown) << c.type << " " << c.reflectance;
    }
}

TEST_F(EventRowFormatter, SubEventReflectanceIsRoundedToItsDecimalsFirst)
{
    m_general.SetReflectanceDecimals(3);
    std::string text;
    Formatter(Form::Report).FormatSubEventReflectance(SubEvent(Reflection, 0, -45.12349).get(), text);
    EXPECT_EQ(text, " -45.123 ");
    Formatter(Form::Report).FormatSubEventReflectance(SubEvent(Reflection, Saturated, -20.0).get(), text);
    EXPECT_EQ(text, " >-20.000 ");
    Formatter(Form::Report).FormatSubEventReflectance(SubEvent(NegativeSplice, 0, -45.0).get(), text);
    EXPECT_EQ(text, "") << "no reflection, no reflectance";
    // The screen writes the same, over the threshold or not.
    CEventRowFormatter screen = Formatter(Form::Screen);
    screen.SetThresholdIndex(7);
    // A pair on either side of a rounding step next to the -40 threshold: -39.9996 becomes -40.000
    // and -39.9994 becomes -39.999. Neither is saturated, so neither gets the sign.
    screen.FormatSubEventThreshold(SubEvent(Reflection, 0, -39.9996).get(), text);
    EXPECT_EQ(text, " -40.000 ");
    screen.FormatSubEventThreshold(SubEvent(Reflection, 0, -39.9994).get(), text);
    EXPECT_EQ(text, " -39.999 ");
    screen.FormatSubEventThreshold(SubEvent(Reflection, Saturated, -20.0).get(), text);
    EXPECT_EQ(text, " >-20.000 ");
    screen.FormatSubEventThreshold(SubEvent(NegativeSplice, 0, 0.0).get(), text);
    EXPECT_EQ(text, "");
}

TEST_F(EventRowFormatter, WithoutAGeneralSetupThreeReflectanceDecimals)
{
    std::string text;
    // With no setup to ask, the formatter falls back on its own numbers of decimals, so -52.25 is
    // filled up to -52.250.
    Formatter(Form::Report, false).FormatReflectance(Event(Reflection, 0, -52.25).as<IEvent>().get(), text);
    EXPECT_EQ(text, " -52.250 ");
    EXPECT_EQ(Formatter(Form::Report, false).LossDecimals(), 3);
    EXPECT_EQ(Formatter(Form::Report, false).AttenuationDecimals(), 3);
    // Distances fall back on four decimals, one more than the other values.
    EXPECT_EQ(Formatter(Form::Report, false).DistanceDecimals(), 4);
}

} // namespace
