// The pass/fail verdict of traces against the acceptance thresholds: the rounding at the
// display's decimals, which events are judged, the span checks and the merged item order.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/results/CDuveResultTable.h"
#include "app/Duve/results/CEventAcceptanceCheck.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/tests/ResultFixtures.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace results_test;
using S = CSerializableSetupAcceptance;
using E = CSerializableSetupEventTable;

// Thresholds are kept per wavelength slot. The tests set their limits in this slot, so the traces
// they build must be judged in it for the limits to count.
constexpr int kSlot1550 = 7;

class Verdict : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the data model is registered before a
    // fixture or a trace is built.
    static void SetUpTestSuite() { RegisterDataModel(); }

    Verdict()
    {
        // Each test gets a fresh fixture, so it starts with these tests off, whatever the setup's
        // defaults are. The loop relies on the settings from SpliceLossTest to SpanLengthTest
        // being consecutive.
        for (int test = S::SpliceLossTest; test <= S::SpanLengthTest; ++test)
            m_acceptance.Set(static_cast<S::Setting>(test), 0);
    }
    // Switches one test on and sets both levels, but clears no other test: it relies on the
    // constructor having done that. Tests that need a second criterion add it with Set afterwards.
    void Only(S::Setting test, bool fail = true, bool warning = false)
    {
        m_acceptance.Set(test, 1);
        m_acceptance.Set(S::FailActive, fail ? 1 : 0);
        m_acceptance.Set(S::WarningActive, warning ? 1 : 0);
    }
    CDuveResultTable Table(ITrace* trace) { return {&m_acceptance, &m_formatter, trace, &m_eventTable, &m_unit, &m_general}; }
    CDuveResultTable Table(IBidirectionalTrace* trace)
    {
        return {&m_acceptance, &m_formatter, trace, &m_eventTable, &m_unit, &m_general};
    }

    // A span from 0 m to 2000 m with one more event at `position`.
    static std::vector<EventRow> Span(EventRow middle)
    {
        // The fields are kind, flags, position, loss and reflectance. NAN at both ends leaves
        // nothing to judge there, so a loss or reflectance verdict can come only from the middle
        // event.
        return {{NegativeSplice, SpanStart, 0.0, NAN, NAN}, middle,
            {Reflection, SpanEnd | EndOfFiber, 2000.0, NAN, NAN}};
    }

    CSerializableSetupAcceptance m_acceptance;
    CSerializableSetupEventTable m_eventTable;
    CSrzSetupGeneral m_general;
    CDistanceUnit m_unit;
    // Declared last because it takes the addresses of the members above: they are constructed
    // before it and destroyed after it.
    CEventRowFormatter m_formatter{&m_acceptance, &m_general, &m_unit};
};

// Shared by the fail and the warning test, so `fails` means "exceeds the threshold", whichever
// level is on. `why` is printed when a case does not hold.
struct ReflectanceCase {
    double reflectance;
    bool fails;
    const char* why;
};

// The reflectance is judged at one decimal against -40 dB.
const ReflectanceCase kReflectanceCases[] = {
    {-40.04, false, "rounds to -40.0, equal to the threshold"},
    {-39.96, false, "rounds to -40.0 as well"},
    {-39.94, true, "rounds to -39.9, above the threshold"},
    {-45.0, false, "well below"},
    {NAN, false, "no reflectance is never judged"},
};

// Rounding comes before the comparison, and only a value above the limit is listed: -39.96 becomes
// -40.0 and passes, -39.94 becomes -39.9 and fails.
TEST_F(Verdict, ReflectanceIsJudgedAtTheDisplayedDecimalsOnSingleTraces)
{
    Only(S::ReflectanceTest);
    m_acceptance.GetFailThreshold(kSlot1550).m_reflectance = -40.0;
    for (const auto& c : kReflectanceCases) {
        auto trace = MakeTrace(Span({Reflection, 0, 1000.0, 0.1, c.reflectance}));
        auto table = Table(trace.get());
        ASSERT_EQ(table.GetRowCount(), 1);
        // An ASSERT, because the item read below exists only when the count is 1.
        ASSERT_EQ(table.GetFailCount(0), c.fails ? 1 : 0) << c.reflectance << ": " << c.why;
        if (c.fails) {
            const auto* item = table.GetFailItem(0, 0);
            EXPECT_EQ(item->kind, CDuveResultItem::Reflectance);
            // The event number is the zero-based place in the event table, where sections count
            // too: 0 is the span start, 1 the section after it, 2 this event. The label numbers
            // the events alone from 1, and here that also gives 2.
            EXPECT_EQ(item->eventNumber, 2);
            EXPECT_EQ(item->label, "2");
            // The item keeps the measured value: -39.94 is stored as it is, and the rounded -39.9
            // serves only for the comparison.
            EXPECT_DOUBLE_EQ(item->value, c.reflectance);
            EXPECT_DOUBLE_EQ(item->threshold, -40.0);
        }
    }
}

TEST_F(Verdict, AWarningLevelJudgesTheSameWayIntoTheWarningList)
{
    Only(S::ReflectanceTest, false, true);
    m_acceptance.GetWarningThreshold(kSlot1550).m_reflectance = -40.0;
    for (const auto& c : kReflectanceCases) {
        auto table = Table(MakeTrace(Span({Reflection, 0, 1000.0, 0.1, c.reflectance})).get());
        // With the fail level off, a value over the limit must appear in the warning list alone.
        EXPECT_EQ(table.GetFailCount(0), 0);
        EXPECT_EQ(table.GetWarningCount(0), c.fails ? 1 : 0) << c.reflectance << ": " << c.why;
    }
}

TEST_F(Verdict, BidirectionalLossesAreJudgedAtTheDisplayedDecimals)
{
    Only(S::SpliceLossTest);
    m_acceptance.GetFailThreshold(kSlot1550).m_spliceLoss = 0.5;
    const struct {
        double loss;
        bool fails;
    } cases[] = {{0.5004, false}, {0.5006, true}, {0.4996, false}, {NAN, false}};
    for (const auto& c : cases) {
        auto trace = MakeBidirTrace(Span({NegativeSplice, 0, 1000.0, c.loss, NAN}));
        auto table = Table(trace.get());
        ASSERT_EQ(table.GetRowCount(), 1);
        ASSERT_EQ(table.GetFailCount(0), c.fails ? 1 : 0) << c.loss;
        if (c.fails) {
            EXPECT_EQ(table.GetFailItem(0, 0)->kind, CDuveResultItem::SpliceLoss);
            // The middle event is number 1 here, not 2 as in a single trace: no section takes a
            // place between the events of a bidirectional trace.
            EXPECT_EQ(table.GetFailItem(0, 0)->eventNumber, 1);
        }
    }
}

TEST_F(Verdict, BidirectionalConnectorLossesFailAboveTheThresholdAndWarnBetween)
{
    Only(S::ConnectorLossTest, true, true);
    m_acceptance.GetFailThreshold(kSlot1550).m_connectorLoss = 1.0;
    m_acceptance.GetWarningThreshold(kSlot1550).m_connectorLoss = 0.5;
    // 0.75 lies above the warning limit of 0.5 and below the fail limit of 1.0. The reflectance of
    // -50.0 plays no part, as its test is off.
    auto table = Table(MakeBidirTrace(Span({Reflection, 0, 1000.0, 0.75, -50.0})).get());
    EXPECT_EQ(table.GetFailCount(0), 0);
    ASSERT_EQ(table.GetWarningCount(0), 1);
    EXPECT_EQ(table.GetWarningItem(0, 0)->kind, CDuveResultItem::ConnectorLoss);
    // State 1 marks a warning; a fail carries state 2, as the merge test below shows.
    EXPECT_EQ(table.GetWarningItem(0, 0)->state, 1);
}

struct OrlCase {
    double orl;
    bool fails;
    const char* why;
};

// Return loss is judged the other way round from a loss: it fails when it is below the threshold.
// The zero check follows the rounding, so 0.004 becomes 0.00 and counts as not measured, while
// 0.005 becomes 0.01 and fails against 15.
TEST_F(Verdict, AReturnLossOfZeroOrBelowIsNeverAVerdict)
{
    const OrlCase cases[] = {
        {14.996, false, "rounds to 15.00, the threshold"},
        {14.994, true, "rounds to 14.99, below"},
        {0.0, false, "no return loss measured"},
        {-3.0, false, "below zero"},
        {NAN, false, "not a number"},
        {0.004, false, "rounds to zero"},
        {0.005, true, "rounds to 0.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDuveResultTable::OrlFails(c.orl, 15.0, 2), c.fails) << c.orl << ": " << c.why;
}

// The start event's 2.0 is far over the limit of 0.5 and the other splice's 0.1 is under it, so
// the count shows directly whether the start event was judged.
TEST_F(Verdict, TheSpanStartEventIsNotJudgedUnlessItsLossIsIncluded)
{
    Only(S::SpliceLossTest);
    m_acceptance.GetFailThreshold(kSlot1550).m_spliceLoss = 0.5;
    auto trace = MakeTrace({{NegativeSplice, SpanStart, 0.0, 2.0, NAN}, {NegativeSplice, 0, 1000.0, 0.1, NAN},
        {Reflection, SpanEnd, 2000.0, NAN, NAN}});
    EXPECT_EQ(Table(trace.get()).GetFailCount(0), 0);
    m_eventTable.Set(E::IncludeSpanStartLoss, 1);
    // The table is built anew after the setting changes, so this verdict is reached with the start
    // loss included.
    EXPECT_EQ(Table(trace.get()).GetFailCount(0), 1);
}

// The span runs from 500 m to 2000 m and the event at 2500 m lies beyond it. No limits are set, so
// the defaults apply: the loss of 3.0 exceeds its limit and is the single item, although a
// reflectance of -20.0 would fail inside the span, as the next test shows.
TEST_F(Verdict, TheReflectanceOutsideTheSpanIsNotJudgedButItsConnectorLossIs)
{
    Only(S::ReflectanceTest);
    m_acceptance.Set(S::ConnectorLossTest, 1);
    auto trace = MakeTrace({{NegativeSplice, SpanStart, 500.0, NAN, NAN}, {Reflection, 0, 1000.0, NAN, NAN},
        {Reflection, SpanEnd, 2000.0, NAN, NAN}, {Reflection, 0, 2500.0, 3.0, -20.0}});
    auto table = Table(trace.get());
    ASSERT_EQ(table.GetFailCount(0), 1);
    EXPECT_EQ(table.GetFailItem(0, 0)->kind, CDuveResultItem::ConnectorLoss);
    EXPECT_EQ(table.GetFailItem(0, 0)->label, "") << "outside the span the event has no number";
}

TEST_F(Verdict, ASectionStartingAtTheSpanEndIsNotJudgedAReflectionThereIs)
{
    Only(S::SectionAttenuationTest);
    m_acceptance.Set(S::ReflectanceTest, 1);
    // Even with the span end's loss included, the section that begins there must stay out of the
    // verdict.
    m_eventTable.Set(E::IncludeSpanEndLoss, 1);
    // 2 dB/km against 0.4 dB/km everywhere; the last section starts at the span end.
    auto trace = MakeTrace({{NegativeSplice, SpanStart, 0.0, NAN, NAN}, {Reflection, SpanEnd, 1000.0, NAN, -20.0},
                               {Reflection, 0, 2000.0, NAN, NAN}},
        1550e-9, 0.002);
    auto table = Table(trace.get());
    // Two items, not three: the first section (number 1) and the reflection at the span end
    // (number 2). The second section has the same attenuation but starts at the span end.
    ASSERT_EQ(table.GetFailCount(0), 2);
    EXPECT_EQ(table.GetFailItem(0, 0)->kind, CDuveResultItem::SectionAttenuation);
    EXPECT_EQ(table.GetFailItem(0, 0)->eventNumber, 1);
    // The 0.002 given to MakeTrace comes back as 2.0, so the item holds the attenuation per
    // kilometre.
    EXPECT_DOUBLE_EQ(table.GetFailItem(0, 0)->value, 2.0);
    EXPECT_DOUBLE_EQ(table.GetFailItem(0, 0)->threshold, CSerializableSetupAcceptanceThreshold::kDefaultAttenuation * 0.001);
    EXPECT_EQ(table.GetFailItem(0, 1)->kind, CDuveResultItem::Reflectance);
    EXPECT_EQ(table.GetFailItem(0, 1)->eventNumber, 2);
}

// The loss of 9.0 and the reflectance of -10.0 are gross values, so the empty list comes from the
// two levels being off and not from the measurements.
TEST_F(Verdict, WithNeitherLevelOnEveryListIsEmpty)
{
    for (int test = S::SpliceLossTest; test <= S::SpanLengthTest; ++test)
        m_acceptance.Set(static_cast<S::Setting>(test), 1);
    m_acceptance.Set(S::FailActive, 0);
    m_acceptance.Set(S::WarningActive, 0);
    auto table = Table(MakeTrace(Span({Reflection, 0, 1000.0, 9.0, -10.0})).get());
    EXPECT_EQ(table.GetItemCount(0), 0);
}

// The trace still gets its row, so row numbers keep matching traces, but without events there is
// no span whose loss or length could be judged.
TEST_F(Verdict, ATraceWithAnEmptyEventTableGivesARowWithoutItemsEvenWithSpanTests)
{
    Only(S::SpanLossTest);
    m_acceptance.Set(S::SpanLengthTest, 1);
    auto trace = MakeTrace({});
    auto table = Table(trace.get());
    ASSERT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.GetItemCount(0), 0);
    EXPECT_EQ(table.GetItemAt(0, 0), nullptr);
}

TEST_F(Verdict, ItemsMergeByEventNumberFailsFirstAndTheEndIsNull)
{
    Only(S::SpliceLossTest, true, true);
    m_acceptance.Set(S::ReflectanceTest, 1);
    m_acceptance.Set(S::ConnectorLossTest, 1);
    // References, so that the limits below are written into the setup itself and not into copies.
    auto& fail = m_acceptance.GetFailThreshold(kSlot1550);
    auto& warning = m_acceptance.GetWarningThreshold(kSlot1550);
    fail.m_spliceLoss = 1.0;
    warning.m_spliceLoss = 0.3;
    fail.m_connectorLoss = 1.0;
    warning.m_connectorLoss = 0.5;
    fail.m_reflectance = -30.0;
    warning.m_reflectance = -40.0;
    // Event 2 warns on its splice loss; event 4 fails its connector loss and warns on reflectance.
    auto trace = MakeTrace({{NegativeSplice, SpanStart, 0.0, NAN, NAN}, {NegativeSplice, 0, 500.0, 0.4, NAN},
        {Reflection, 0, 1000.0, 2.0, -35.0}, {Reflection, SpanEnd, 2000.0, NAN, NAN}});
    auto table = Table(trace.get());
    // A value over both limits is listed once, as a fail: the loss of 2.0 exceeds 1.0 and 0.5 but
    // adds no warning. With the splice's 0.4 (over 0.3) and the reflectance of -35.0 (over -40.0)
    // that makes three.
    ASSERT_EQ(table.GetItemCount(0), 3);
    // Event 2 comes first although it only warns: the event number decides, and a fail goes before
    // a warning only within the same event.
    const struct {
        int state, eventNumber, kind;
    } order[] = {{1, 2, CDuveResultItem::SpliceLoss}, {2, 4, CDuveResultItem::ConnectorLoss},
        {1, 4, CDuveResultItem::Reflectance}};
    for (int n = 0; n < 3; ++n) {
        const auto* item = table.GetItemAt(0, n);
        ASSERT_NE(item, nullptr) << n;
        EXPECT_EQ(item->state, order[n].state) << n;
        EXPECT_EQ(item->eventNumber, order[n].eventNumber) << n;
        EXPECT_EQ(item->kind, order[n].kind) << n;
    }
    // The index just past the last item gives null, so a caller can walk the items until it meets
    // null.
    EXPECT_EQ(table.GetItemAt(0, table.GetItemCount(0)), nullptr);
}

TEST_F(Verdict, LabelsNumberTheEventsInsideTheSpanAndMarkAddedOnes)
{
    int number = 1;
    std::string label;
    auto trace = MakeTrace({{NegativeSplice, SpanStart, 0.0}, {NegativeSplice, AddedByUser, 500.0},
        {NegativeSplice, NewWhileTemplating, 700.0}, {EndOfAnalysis, SpanEnd, 2000.0}, {Reflection, 0, 2500.0}});
    // Five events with a section between each two make nine entries, and the sections get empty
    // labels. An added event is numbered and starred, the new and the end-of-analysis events get a
    // mark without a number, and the event at 2500 m is outside the span.
    const char* expected[] = {"1", "", "2*", "", " ?", "", " X", "", ""};
    for (int i = 0; i < 9; ++i) {
        m_formatter.FormatEventNumber(EventAt(trace.get(), i).get(), 0.0, 2000.0, number, label);
        EXPECT_EQ(label, expected[i]) << i;
    }
    // The counter is passed on from call to call and holds the next free number: two events took a
    // number, so it ends at 3.
    EXPECT_EQ(number, 3);
}

// Span start and end are both given as 0.0, so the event at 0 m is still inside and the one at 500
// m is not. Index 2 is the second event, since index 1 is the section.
TEST_F(Verdict, WithoutSpanEventsOnlyAnEventAtZeroMetresIsNumbered)
{
    int number = 1;
    std::string label;
    auto trace = MakeTrace({{NegativeSplice, 0, 0.0}, {NegativeSplice, 0, 500.0}});
    m_formatter.FormatEventNumber(EventAt(trace.get(), 0).get(), 0.0, 0.0, number, label);
    EXPECT_EQ(label, "1");
    m_formatter.FormatEventNumber(EventAt(trace.get(), 2).get(), 0.0, 0.0, number, label);
    EXPECT_EQ(label, "");
}

TEST_F(Verdict, TheEventCheckKeepsOneStatePerMeasurement)
{
    Only(S::SpliceLossTest, true, true);
    m_acceptance.Set(S::ConnectorLossTest, 1);
    m_acceptance.GetFailThreshold(kSlot1550).m_connectorLoss = 1.0;
    m_acceptance.GetWarningThreshold(kSlot1550).m_connectorLoss = 0.5;
    auto trace = MakeTrace(Span({Reflection, 0, 1000.0, 0.7, NAN}));
    CEventAcceptanceCheck check(&m_general, &m_acceptance, &m_eventTable);
    // Evaluate must run before the getters, which report the states it found. A loss of 0.7 on a
    // reflection is judged as a connector loss, so the splice state stays 0 although that test is
    // on, and the general loss state follows the connector's.
    EXPECT_EQ(check.Evaluate(EventAt(trace.get(), 2).get(), 0.0, 2000.0, kSlot1550),
        unsigned(CEventAcceptanceCheck::ConnectorWarning));
    EXPECT_EQ(check.GetConnectorLossState(), 1);
    EXPECT_EQ(check.GetSpliceLossState(), 0);
    EXPECT_EQ(check.GetLossState(), 1);
    EXPECT_EQ(check.GetReflectanceState(), 0);
}

} // namespace
