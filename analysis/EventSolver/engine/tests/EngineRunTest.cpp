// The engine run on awkward input: missing thresholds, short or empty traces, missing
// characteristics, another sample scale.

#include "analysis/EventSolver/engine/EngineCodes.h"
#include "analysis/EventSolver/engine/EngineInput.h"
#include "analysis/EventSolver/engine/Event.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/SignalProcessing.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "analysis/EventSolver/engine/tests/SimulatedInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DuveSignalProcessing::testing {
namespace {

EngineInput Span25km()
{
    return ShippedLinkInput("span-25km", 100e-9, 40e-9, 8192);
}

int CountOfType(const EngineResult& result, int type)
{
    int count = 0;
    for (const auto& e : result.events)
        count += e.type == type ? 1 : 0;
    return count;
}

TEST(EngineRun, AbsentThresholdsTakeTheDefaults)
{
    EngineInput input = Span25km();
    const EngineResult withDefaults = AnalyseTrace(input);
    input.spliceLossThreshold = 0.02;
    input.reflectanceThreshold = -72.0;
    input.endOfFiberThreshold = 5.0;
    const EngineResult explicitThresholds = AnalyseTrace(input);
    ASSERT_EQ(withDefaults.events.size(), explicitThresholds.events.size());
    EXPECT_GE(CountOfType(withDefaults, NegativeSplice), 4);
}

TEST(EngineRun, NotANumberThresholdsAreStoredAsDefaults)
{
    CSignalProcessing engine;
    engine.SetSpliceLossThreshold(std::nan(""));
    engine.SetReflectanceThreshold(std::numeric_limits<double>::infinity());
    engine.SetEndOfFiberThreshold(std::nan(""));
    EXPECT_EQ(engine.SpliceLossThreshold(), 0.02);
    EXPECT_EQ(engine.ReflectanceThreshold(), -72.0);
    EXPECT_EQ(engine.EndOfFiberThreshold(), 5.0);
}

TEST(EngineRun, HigherSpliceThresholdDropsSmallerSplices)
{
    EngineInput input = Span25km();
    input.spliceLossThreshold = 0.1;
    const EngineResult result = AnalyseTrace(input);
    for (const auto& e : result.events) {
        if (e.type == NegativeSplice || e.type == PositiveSplice) {
            EXPECT_GE(std::fabs(e.loss), 0.1);
        }
    }
}

TEST(EngineRun, ShortTraceGivesOnlyTheLaunchLevel)
{
    EngineInput input = Span25km();
    input.samples.resize(99);
    const EngineResult result = AnalyseTrace(input);
    ASSERT_EQ(result.code, 0);
    ASSERT_EQ(result.events.size(), 1u);
    EXPECT_EQ(result.events[0].type, Reflection);
    EXPECT_TRUE(result.events[0].status & LaunchLevel);
    EXPECT_TRUE(std::isnan(result.events[0].loss));
}

TEST(EngineRun, EmptyTraceGivesNoEvent)
{
    EngineInput input = Span25km();
    input.samples.clear();
    const EngineResult result = AnalyseTrace(input);
    EXPECT_EQ(result.code, 0);
    EXPECT_TRUE(result.events.empty());
}

TEST(EngineRun, TraceWithoutSignalGivesOnlyTheLaunchLevel)
{
    EngineInput input = Span25km();
    std::fill(input.samples.begin(), input.samples.end(), std::uint16_t{0});
    const EngineResult result = AnalyseTrace(input);
    ASSERT_EQ(result.events.size(), 1u);
    EXPECT_TRUE(result.events[0].status & LaunchLevel);
}

TEST(EngineRun, BadValuesAreRefusedWithTheirCode)
{
    EngineInput input = Span25km();
    input.samplingPeriod = 0.0;
    EXPECT_EQ(AnalyseTrace(input).code, kInvalidDeltaT);
    input = Span25km();
    input.pulseWidth = std::nan("");
    EXPECT_EQ(AnalyseTrace(input).code, kInvalidPulseWidth);
}

TEST(EngineRun, MissingCharacteristicsTakeTheWavelengthDefaults)
{
    EngineInput input = Span25km();
    input.sections.clear();
    const EngineResult result = AnalyseTrace(input);
    EXPECT_GE(CountOfType(result, NegativeSplice), 4);
}

TEST(EngineRun, SamplesAtAnotherScaleGiveTheSameEvents)
{
    EngineInput input = Span25km();
    const EngineResult reference = AnalyseTrace(input);
    for (auto& sample : input.samples)
        sample = static_cast<std::uint16_t>(sample / 2);
    input.scaleFactor = 512.0;
    const EngineResult halved = AnalyseTrace(input);
    ASSERT_EQ(reference.events.size(), halved.events.size());
    for (std::size_t i = 0; i < reference.events.size(); ++i) {
        EXPECT_NEAR(reference.events[i].cursorA, halved.events[i].cursorA, 2);
        EXPECT_EQ(reference.events[i].type, halved.events[i].type);
    }
}

TEST(EngineRun, FixCursorBLeavesSubCursorBOnCursorB)
{
    EngineInput input = Span25km();
    CTraceRecord record;
    MakeTraceRecord(input, record);
    const auto sections = MakeCharacteristics(input);
    CEventListMng events;
    CSignalProcessing engine;
    engine.SetTrace(&record);
    engine.SetEvents(&events);
    engine.SetFiberCharacteristics(&sections);
    engine.Run();
    ASSERT_GT(events.Count(), 2);
    engine.FixCursorB();
    for (int i = 0; i < events.Count(); ++i) {
        const CPhysicalEvent* event = events.PhysicalAt(i);
        ASSERT_NE(event, nullptr);
        if (event->m_Type == Reflection || event->m_Type == NegativeSplice || event->m_Type == PositiveSplice) {
            EXPECT_EQ(event->m_SubCursorB, event->m_CursorB) << "event " << i;
            EXPECT_GE(event->m_CursorB, event->m_CursorA) << "event " << i;
        }
    }
}

} // namespace
} // namespace DuveSignalProcessing::testing
