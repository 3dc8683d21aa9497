// The engine run on awkward input: missing thresholds, short or empty traces, missing
// characteristics, another sample scale.

#include "analysis/EventSolver/engine/AnalysisWorkspace.h"
#include "analysis/EventSolver/engine/EngineCodes.h"
#include "analysis/EventSolver/engine/EngineInput.h"
#include "analysis/EventSolver/engine/Event.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/SampleScans.h"
#include "analysis/EventSolver/engine/SignalProcessing.h"
#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "analysis/EventSolver/engine/tests/SimulatedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

namespace DuveSignalProcessing::testing {
namespace {

// The common starting point: each test takes a fresh copy and changes only the fields it is about.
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
    // This run leaves the thresholds as the input builder gives them; the second sets 0.02, -72
    // and 5 explicitly.
    const EngineResult withDefaults = AnalyseTrace(input);
    input.spliceLossThreshold = 0.02;
    input.reflectanceThreshold = -72.0;
    input.endOfFiberThreshold = 5.0;
    const EngineResult explicitThresholds = AnalyseTrace(input);
    ASSERT_EQ(withDefaults.events.size(), explicitThresholds.events.size());
    // Guards against two equally empty results passing the size comparison above.
    EXPECT_GE(CountOfType(withDefaults, NegativeSplice), 4);
}

TEST(EngineRun, NotANumberThresholdsAreStoredAsDefaults)
{
    CSignalProcessing engine;
    // No trace is set and Run is not called: the setters themselves must replace NaN and infinity,
    // as the getters show. The comparisons are exact because a default is stored, not computed.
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
        // The threshold applies to the size of the loss whatever its sign, hence fabs. Other event
        // types are left out, as their loss may be NaN, which would fail the comparison.
        if (e.type == NegativeSplice || e.type == PositiveSplice) {
            EXPECT_GE(std::fabs(e.loss), 0.1);
        }
    }
}

TEST(EngineRun, ShortTraceGivesOnlyTheLaunchLevel)
{
    EngineInput input = Span25km();
    // With 99 samples the run still succeeds with code 0, but its only event is the launch, a
    // reflection whose loss is NaN rather than 0. The status is a set of bits, so the flag is
    // tested with a mask.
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
    // With no samples there is not even a launch event, unlike the 99-sample trace, and the code
    // is still 0: an empty trace is not an error.
    input.samples.clear();
    const EngineResult result = AnalyseTrace(input);
    EXPECT_EQ(result.code, 0);
    EXPECT_TRUE(result.events.empty());
}

TEST(EngineRun, TraceWithoutSignalGivesOnlyTheLaunchLevel)
{
    EngineInput input = Span25km();
    // The length stays as it was and only the levels drop to zero, so this reaches the engine as a
    // full-length trace, not as an empty one.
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
    // Starts again from a good input; otherwise the zero sampling period would still be there and
    // could be reported in place of the pulse width.
    input = Span25km();
    input.pulseWidth = std::nan("");
    EXPECT_EQ(AnalyseTrace(input).code, kInvalidPulseWidth);
}

TEST(EngineRun, MissingCharacteristicsTakeTheWavelengthDefaults)
{
    EngineInput input = Span25km();
    // Everything but the sections stays the same, so the same minimum of four negative splices is
    // expected as with the shipped sections.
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
    // Half the units at half the scale keep the dB value: 20480 / 1024 and 10240 / 512 are both 20
    // dB. An odd sample loses half a unit in the integer division, 1/1024 dB.
    input.scaleFactor = 512.0;
    const EngineResult halved = AnalyseTrace(input);
    ASSERT_EQ(reference.events.size(), halved.events.size());
    for (std::size_t i = 0; i < reference.events.size(); ++i) {
        // The rounding of odd samples can shift a cursor slightly, so two samples of difference
        // are allowed; the types must agree exactly.
        EXPECT_NEAR(reference.events[i].cursorA, halved.events[i].cursorA, 2);
        EXPECT_EQ(reference.events[i].type, halved.events[i].type);
    }
}

// Two results equal to the bit, NaN losses and reflectances included.
void ExpectSameEvents(const EngineResult& expected, const EngineResult& actual)
{
    // NaN does not equal itself, so a missing value needs its own branch. A NaN against a number
    // is still a difference, whichever side it is on.
    auto same = [](double a, double b) { return std::isnan(a) ? std::isnan(b) : a == b; };
    EXPECT_TRUE(same(expected.injectionLevel, actual.injectionLevel));
    // Stops this helper before the loop could index past the shorter list. An ASSERT returns only
    // from the function it stands in, so the calling test goes on to its next trace.
    ASSERT_EQ(expected.events.size(), actual.events.size());
    for (std::size_t i = 0; i < expected.events.size(); ++i) {
        const EngineEvent& e = expected.events[i];
        const EngineEvent& a = actual.events[i];
        EXPECT_EQ(std::tie(e.type, e.status, e.subCursorA, e.cursorA, e.cursorB, e.subCursorB),
                  std::tie(a.type, a.status, a.subCursorA, a.cursorA, a.cursorB, a.subCursorB)) << "event " << i;
        EXPECT_TRUE(same(e.loss, a.loss)) << "event " << i << ": " << e.loss << " then " << a.loss;
        EXPECT_TRUE(same(e.reflectance, a.reflectance)) << "event " << i;
        EXPECT_TRUE(same(e.curveLevel, a.curveLevel)) << "event " << i;
        ASSERT_EQ(e.subEvents.size(), a.subEvents.size()) << "event " << i;
        for (std::size_t k = 0; k < e.subEvents.size(); ++k) {
            EXPECT_EQ(e.subEvents[k].peakIndex, a.subEvents[k].peakIndex) << "event " << i;
            EXPECT_TRUE(same(e.subEvents[k].reflectance, a.subEvents[k].reflectance)) << "event " << i;
        }
    }
}

// An engine keeps its arrays from one trace to the next: longer, shorter and longer again, on
// other links, each trace must give what a new engine gives it. The longest traces' arrays are
// mapped on their own, past a megabyte.
TEST(EngineRun, AnEngineKeptFromTraceToTraceFindsWhatANewEngineFinds)
{
    // The order matters: lengths go up and down between neighbours, and two traces of 16384
    // samples from different links follow each other, where a leftover value could not be noticed
    // by its length.
    const EngineInput traces[] = {
        ShippedLinkInput("span-25km", 100e-9, 5e-9, 65536),
        ShippedLinkInput("patch-cord", 10e-9, 2.5e-9, 4096),
        ShippedLinkInput("span-25km", 30e-9, 1e-9, 262144),
        ShippedLinkInput("connector-pair", 50e-9, 5e-9, 16384),
        ShippedLinkInput("span-80km", 1e-6, 100e-9, 16384),
        ShippedLinkInput("span-80km", 300e-9, 2.5e-9, 300000),
    };
    CSignalProcessing kept;
    for (const auto& input : traces) {
        SCOPED_TRACE(input.samples.size());
        // The call without an engine gives the reference; only the second call uses the engine
        // carried over from the earlier traces.
        ExpectSameEvents(AnalyseTrace(input), AnalyseTrace(input, kept));
    }
}

// A layer prepared the way an engine run prepares it.
struct PreparedLayer {
    // A null workspace makes the layer use arrays of its own; otherwise it borrows the
    // workspace's. The input must yield at least one section, since front() is read below.
    PreparedLayer(const EngineInput& input, CAnalysisWorkspace* workspace)
    {
        MakeTraceRecord(input, record);
        const auto sections = MakeCharacteristics(input);
        const double v = HalfGroupVelocity(sections);
        layer = std::make_unique<CTraceLayerForAnalysis>(record, false, workspace);
        // Attenuation per metre times metres per second of trace time gives dB per second: 0.0002
        // dB/m at about 1.02e8 m/s is some 20,400 dB/s.
        layer->Prepare(sections.front().MinimumFiberAttenuation * v, sections.front().MaximumFiberAttenuation * v,
                       sections.front().TypicalFiberAttenuation * v);
    }

    // Declared before the layer built on it, so that it is destroyed after the layer.
    CTraceRecord record;
    std::unique_ptr<CTraceLayerForAnalysis> layer;
};

// The arrays a workspace lends still hold the previous trace: nothing of it may show through,
// whether the next trace is shorter or longer.
TEST(AnalysisWorkspace, ALayerOnLentArraysReadsLikeALayerOnItsOwn)
{
    const EngineInput longTrace = ShippedLinkInput("span-25km", 100e-9, 5e-9, 65536);
    const EngineInput shortTrace = ShippedLinkInput("patch-cord", 10e-9, 2.5e-9, 4096);
    const EngineInput otherLink = ShippedLinkInput("span-80km", 1e-6, 100e-9, 4096);
    const EngineInput mappedTrace = ShippedLinkInput("span-80km", 300e-9, 2.5e-9, 300000);
    struct Case {
        // References, so the long traces are not copied into the table; the inputs above outlive
        // it.
        const EngineInput& previous;
        const EngineInput& next;
        const char* why;
    };
    const Case cases[] = {
        {longTrace, shortTrace, "a shorter trace after a longer one"},
        {shortTrace, longTrace, "a longer trace after a shorter one"},
        {otherLink, shortTrace, "another link of the same length"},
        {mappedTrace, longTrace, "a trace of heap arrays after one of mapped arrays"},
        {longTrace, mappedTrace, "a trace of mapped arrays after one of heap arrays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new workspace for each case, so that only the case's own previous trace can have left
        // values in it.
        CAnalysisWorkspace workspace;
        {
            // Every array written, the linear envelope at every index too.
            const PreparedLayer previous(c.previous, &workspace);
            // Called for what it writes into the lent array; the returned value is not needed. The
            // closing brace then ends the previous layer before the next one borrows the same
            // workspace.
            for (int i = 0; i < previous.layer->SampleCount(); ++i)
                previous.layer->LinearEnvelope(i);
        }
        const PreparedLayer own(c.next, nullptr);
        const PreparedLayer lent(c.next, &workspace);
        const CTraceLayerForAnalysis& a = *own.layer;
        const CTraceLayerForAnalysis& b = *lent.layer;
        ASSERT_EQ(a.SampleCount(), b.SampleCount());
        EXPECT_EQ(a.m_EndIndex, b.m_EndIndex);
        for (int i = 0; i < a.SampleCount(); ++i) {
            // ASSERT rather than EXPECT, so a mismatch ends the test at its first index instead of
            // reporting up to 300000 of them. Equality is exact, because both layers do the same
            // arithmetic on the same samples.
            ASSERT_EQ(a.Level(i), b.Level(i)) << "index " << i;
            ASSERT_EQ(a.Envelope(i), b.Envelope(i)) << "index " << i;
            ASSERT_EQ(a.LinearEnvelope(i), b.LinearEnvelope(i)) << "index " << i;
        }
    }
}

TEST(TraceLayer, MeanLevelIsTheMeanOfTheLevelsToTheBit)
{
    const PreparedLayer prepared(ShippedLinkInput("span-25km", 100e-9, 5e-9, 65536), nullptr);
    const CTraceLayerForAnalysis& layer = *prepared.layer;
    struct Case {
        int from;
        int count;
        const char* why;
    };
    // The windows include both ends of the trace: 65000 + 536 is 65536, so the last case ends on
    // index 65535.
    const Case cases[] = {
        {0, 1, "one level"},
        {10, 28, "a lag at the launch"},
        {30000, 575, "a window on the fibre"},
        {0, 65536, "the longest window the prefix sums hold"},
        {65000, 536, "up to the last level"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layer.MeanLevel(c.from, c.count), MeanValue(layer.Levels() + c.from, c.count)) << c.why;
}

TEST(EngineRun, FixCursorBLeavesSubCursorBOnCursorB)
{
    EngineInput input = Span25km();
    CTraceRecord record;
    MakeTraceRecord(input, record);
    const auto sections = MakeCharacteristics(input);
    CEventListMng events;
    CSignalProcessing engine;
    // The engine is handed plain pointers, so the record, the list and the sections must live as
    // long as it uses them, and all three are set before Run.
    engine.SetTrace(&record);
    engine.SetEvents(&events);
    engine.SetFiberCharacteristics(&sections);
    engine.Run();
    // Without this a run that found next to nothing would pass, as the loop below would have
    // little to check.
    ASSERT_GT(events.Count(), 2);
    engine.FixCursorB();
    for (int i = 0; i < events.Count(); ++i) {
        const CPhysicalEvent* event = events.PhysicalAt(i);
        // After a run on its own, every entry must be a physical event; fibre sections between
        // events would fail here.
        ASSERT_NE(event, nullptr);
        if (event->m_Type == Reflection || event->m_Type == NegativeSplice || event->m_Type == PositiveSplice) {
            EXPECT_EQ(event->m_SubCursorB, event->m_CursorB) << "event " << i;
            EXPECT_GE(event->m_CursorB, event->m_CursorA) << "event " << i;
        }
    }
}

} // namespace
} // namespace DuveSignalProcessing::testing
