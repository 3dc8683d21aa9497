#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "platform/testing/TestPaths.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/tests/SolverTestSupport.h"
#include "platform/simulation/ShippedLinks.h"

#include <cmath>
#include <string>
#include <utility>

using namespace transcoder;
using namespace transcoder_test;

namespace {

class AnalysedLoadTest : public ConverterTest {
protected:
    ComPtr<ITraceStore> load(const std::filesystem::path& path)
    {
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_OK) << takeThreadError().description;
        return document;
    }

    // The analysis server's own answers for the trace, asked directly.
    static ComPtr<ITraceMeasurements> measurementsOf(ITrace* trace)
    {
        auto measurements = Create<ITraceMeasurements>(CLSID_TraceMeasurements);
        put(measurements.get(), &ITraceMeasurements::put_Trace, trace);
        return measurements;
    }

    static double distance(ITraceMeasurements* measurements, LONG index)
    {
        return get(measurements, &ITraceMeasurements::IndexToDistance, index);
    }
};

TEST_F(AnalysedLoadTest, SorLoadFillsSpanTotalsAndCursorPositions)
{
    const auto converted = scratch("context.sor");
    ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(1), S_OK);
    ASSERT_EQ(m_converter->SaveToFile(buildDocument({ { 1550e-9 } }).get(), nameOf(converted), Bellcore, FALSE), S_OK)
        << takeThreadError().description;
    const auto independent = scratch("independent.sor");
    writeWholeFile(independent, independentSorFile());

    for (const auto& path : { converted, independent }) {
        auto document = load(path);
        ASSERT_TRUE(document) << path;
        ComPtr<ITrace> trace = firstTrace(document.get());
        for (auto total : { &ITrace::get_TotalOrl, &ITrace::get_SpansLoss, &ITrace::get_SpansLength })
            EXPECT_FALSE(isNotSet(get(trace.get(), total))) << path;

        auto measurements = measurementsOf(trace.get());
        put(measurements.get(), &ITraceMeasurements::put_IncludeSpanStart, VARIANT_TRUE);
        put(measurements.get(), &ITraceMeasurements::put_IncludeSpanEnd, VARIANT_TRUE);
        EXPECT_DOUBLE_EQ(get(trace.get(), &ITrace::get_SpansLength), get(measurements.get(), &ITraceMeasurements::get_SpansLength))
            << path;
        EXPECT_DOUBLE_EQ(get(trace.get(), &ITrace::get_SpansLoss), get(measurements.get(), &ITraceMeasurements::get_SpansLoss))
            << path;
        EXPECT_GT(get(trace.get(), &ITrace::get_SpansLength), 0.0) << path;

        auto table = get(trace.get(), &ITrace::get_EventTable);
        ASSERT_GT(countOf(table), 0) << path;
        for (LONG i = 0; i < countOf(table); ++i) {
            auto event = itemOf(table, i).as<IPhysicalEvent2>();
            if (!event)
                continue;
            EXPECT_DOUBLE_EQ(get(event.get(), &IPhysicalEvent2::get_CursorAPosition),
                distance(measurements.get(), get(event.get(), &IPhysicalEvent::get_CursorA)))
                << path << " event " << i;
            EXPECT_DOUBLE_EQ(get(event.get(), &IPhysicalEvent2::get_CursorBPosition),
                distance(measurements.get(), get(event.get(), &IPhysicalEvent::get_CursorB)))
                << path << " event " << i;
        }
    }
}

// Each side counts from the launch level of its own trace, read before any position changes.
TEST_F(AnalysedLoadTest, BidirectionalEventsArePlacedFromEachSidesLaunchLevel)
{
    auto original = buildBidirectionalDocument({}, { 1310e-9 });
    auto launchOf = [](ITrace* trace) {
        auto launch = get(get(trace, &ITrace::get_EventTable).get(), &IEventCollection::get_LaunchLevelEvent);
        return launch ? get(launch.get(), &IEvent::get_Position) : 0.0;
    };
    auto originalPair = firstPair(original.get());
    const double launchAB = launchOf(get(originalPair.get(), &IBidirectionalTrace::get_TraceAB).get());
    const double launchBA = launchOf(get(originalPair.get(), &IBidirectionalTrace::get_TraceBA).get());
    const auto path = scratch("pair.bdr");
    ASSERT_EQ(m_converter->SaveToFile(original.get(), nameOf(path), TraceStoreFormat, FALSE), S_OK)
        << takeThreadError().description;

    auto loaded = load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(isDirty(loaded.get()), S_FALSE);
    auto pair = firstPair(loaded.get());
    auto sideAB = measurementsOf(get(pair.get(), &IBidirectionalTrace::get_TraceAB).get());
    auto sideBA = measurementsOf(get(pair.get(), &IBidirectionalTrace::get_TraceBA).get());
    auto table = get(pair.get(), &IBidirectionalTrace::get_EventTable);
    ASSERT_GT(countOf(table), 2);
    for (LONG i = 0; i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        auto eventAB = get(item.get(), &IBidirectionalEvent::get_EventAB);
        auto eventBA = get(item.get(), &IBidirectionalEvent::get_EventBA);
        if (auto physicalAB = eventAB.as<IPhysicalEvent2>()) {
            auto physicalBA = require<IPhysicalEvent2>(eventBA);
            const LONG a = get(physicalAB.get(), &IPhysicalEvent::get_CursorA);
            EXPECT_DOUBLE_EQ(get(physicalAB.get(), &IEvent::get_Position), distance(sideAB.get(), a) - launchAB) << i;
            EXPECT_DOUBLE_EQ(get(physicalBA.get(), &IEvent::get_Position), distance(sideBA.get(), a) - launchBA) << i;
            EXPECT_DOUBLE_EQ(get(physicalAB.get(), &IPhysicalEvent2::get_CursorBPosition),
                distance(sideAB.get(), get(physicalAB.get(), &IPhysicalEvent::get_CursorB)) - launchAB)
                << i;
            continue;
        }
        auto sectionAB = require<IFiberSection>(eventAB);
        auto sectionBA = require<IFiberSection>(eventBA);
        const LONG a = get(sectionAB.get(), &IFiberSection::get_CursorA);
        const LONG b = get(sectionAB.get(), &IFiberSection::get_CursorB);
        // A section's length keeps the launch level subtracted, as stored files have it.
        EXPECT_DOUBLE_EQ(get(sectionAB.get(), &IEvent::get_Length), distance(sideAB.get(), b - a) - launchAB) << i;
        EXPECT_DOUBLE_EQ(get(sectionBA.get(), &IEvent::get_Position), distance(sideBA.get(), a) - launchBA) << i;
    }
}

// The shipped demonstration file: the simulated "span-25km" link, as ./run.sh analyses it.
TEST_F(AnalysedLoadTest, ShippedDemoTraceAnalysesToItsLink)
{
    auto document = load(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor"));
    ASSERT_TRUE(document);
    ESaveFormat format {};
    m_converter->get_Format(&format);
    EXPECT_EQ(format, Bellcore);
    ComPtr<ITrace> trace = firstTrace(document.get());
    auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
    put(analysis.get(), &IEventAnalysis::put_Trace, trace.get());
    call(analysis.get(), &IEventAnalysis::Analyse);

    struct Expected {
        EEventType type;
        double position; // m
        double loss;     // dB, not checked when negative
    };
    // The link's connectors, splices and end; section lengths carry the group index's rounding.
    const Expected link[] = {
        { Reflection, 0.0, -1.0 },
        { NegativeSplice, 4200.0, 0.08 },
        { NegativeSplice, 8250.0, 0.05 },
        { Reflection, 12550.0, 0.45 },
        { NegativeSplice, 16500.0, 0.12 },
        { NegativeSplice, 20750.0, 0.03 },
        { Reflection, 25000.0, -1.0 },
    };
    std::vector<ComPtr<IPhysicalEvent>> events;
    auto table = get(trace.get(), &ITrace::get_EventTable);
    for (LONG i = 0; i < countOf(table); ++i) {
        if (auto event = itemOf(table, i).as<IPhysicalEvent>())
            events.push_back(event);
    }
    ASSERT_EQ(events.size(), std::size(link));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(get(events[i].get(), &IPhysicalEvent::get_Type), link[i].type) << i;
        EXPECT_NEAR(get(events[i].get(), &IEvent::get_Position), link[i].position, 10.0) << i;
        if (link[i].loss >= 0) {
            EXPECT_NEAR(get(events[i].get(), &IPhysicalEvent::get_Loss), link[i].loss, 0.02) << i;
        }
    }
}

// A simulated link analysed as the instrument analyses what it measured: the trace's total ORL is
// the instrument's. Every format gives it back, kept or measured again on the trace it reloads,
// which measures the same: the events keep their extent (the fibre end's reaches over its
// reflection) and the trace its receiver's limit (a clipped peak still marks the value). A SOR
// file of the standard blocks alone keeps a bound as its magnitude, which its saturated event
// marks as a bound again (the save wrote 0, and the load measured the ORL anew).
TEST_F(AnalysedLoadTest, EachFormatGivesBackTheInstrumentsTotalOrl)
{
    struct Link {
        const char* name;
        double saturationLevel; // dB
    };
    const Link links[] = {{"span-25km", 56.0}, {"connector-pair", 63.0}};
    struct Format {
        ESaveFormat format;
        const char* extension;
        bool standardBlocksOnly = false;
    };
    const Format formats[] = {{Bellcore, ".sor"}, {Bellcore, ".blocks.sor", true}, {TraceStoreFormat, ".trc"},
        {Qvt250, ".qvt250"}, {Qvt270, ".qvt270"}, {Qvt290, ".qvt290"}};
    for (const auto& link : links) {
        simulation::Acquisition acquisition;
        acquisition.pulseWidth = 100e-9;
        acquisition.samplingPeriod = 10e-9;
        acquisition.sampleCount = 32000;
        acquisition.saturationLevel = link.saturationLevel;
        const auto shipped = simulation::shippedLink(link.name);
        auto trace = event_solver_test::makeTrace(
            event_solver_test::simulatedRecipe(simulation::simulate(shipped, acquisition), shipped));
        ASSERT_EQ(event_solver_test::analyse(trace.get()), S_OK);
        const double instrument = get(static_cast<ITrace*>(trace.get()), &ITrace::get_TotalOrl);
        ASSERT_TRUE(std::isfinite(instrument)) << link.name;
        const auto document = documentOf(trace.get());
        for (const auto& format : formats) {
            SCOPED_TRACE(std::string(link.name) + format.extension);
            const auto path = scratch(std::string(link.name) + format.extension);
            ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(format.standardBlocksOnly), S_OK);
            ASSERT_TRUE(SUCCEEDED(m_converter->SaveToFile(document.get(), nameOf(path), format.format, FALSE)))
                << takeThreadError().description;
            auto loaded = load(path);
            ASSERT_TRUE(loaded);
            ComPtr<ITrace> back = firstTrace(loaded.get());
            EXPECT_NEAR(get(back.get(), &ITrace::get_TotalOrl), instrument, 0.001);
            // Measured again, the standard blocks' trace has other levels than the image's.
            if (!format.standardBlocksOnly) {
                EXPECT_NEAR(get(measurementsOf(back.get()).get(), &ITraceMeasurements::get_TotalOrl), instrument,
                    0.001);
            }
        }
    }
}

// An ORL a SOR file holds is the one its instrument measured: a load keeps it, and so does every
// save after it, whatever the trace would measure now. The files hold the standard blocks alone,
// as another maker's do. The trace's end clips: its ORL is a bound, negative, and stays one.
TEST_F(AnalysedLoadTest, ASorFilesOwnOrlIsKeptThroughOtherFormats)
{
    ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(1), S_OK);
    auto trace = event_solver_test::makeTrace(event_solver_test::spanRecipe());
    ASSERT_EQ(event_solver_test::analyse(trace.get()), S_OK);
    const double measured = get(static_cast<ITrace*>(trace.get()), &ITrace::get_TotalOrl);
    ASSERT_LT(measured, 0.0) << "the trace must measure a bound";
    constexpr double kStored = -30.279;
    ASSERT_GT(std::fabs(measured - kStored), 0.5) << "the trace must measure another value";
    put(static_cast<ITrace*>(trace.get()), &ITrace::put_TotalOrl, kStored);
    ComPtr<ITraceStore> document = documentOf(trace.get());
    const std::pair<ESaveFormat, const char*> chain[] = {{Bellcore, "first.sor"}, {TraceStoreFormat, "then.trc"},
        {Bellcore, "again.sor"}};
    for (const auto& [format, name] : chain) {
        SCOPED_TRACE(name);
        const auto path = scratch(name);
        ASSERT_TRUE(SUCCEEDED(m_converter->SaveToFile(document.get(), nameOf(path), format, FALSE)))
            << takeThreadError().description;
        document = load(path);
        ASSERT_TRUE(document);
        EXPECT_NEAR(get(static_cast<ITrace*>(firstTrace(document.get()).get()), &ITrace::get_TotalOrl), kStored, 1e-6);
    }
}

} // namespace
