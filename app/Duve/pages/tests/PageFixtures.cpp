/*
 * Builds the measured data that page tests run on and answers the settings dialog in place of a
 * user. MeasuredTrace loads a recording through the transcoder and analyses it; EventTable,
 * EventPositions and FirstSection read results from such a trace, and MeasuredPair analyses two of
 * them together. The objects are created by class id, so the test suites call RegisterServers
 * before they ask for a trace.
 */
#include "app/Duve/pages/tests/PageFixtures.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CTraceInfo.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

namespace pages_test {

void RegisterServers()
{
    duve::testing::registerBuiltServers({"TraceStore", "HiveFile", "SorCodec", "TraceTranscoder", "LegacySolver",
        "EventSolver"});
}

// Loads and analyses anew at each call, so a test may change its trace without touching another's.
// The checks are EXPECT because gtest's ASSERT macros need a function that returns void.
ComPtr<ITrace> MeasuredTrace()
{
    ComPtr<ITraceTranscoder> converter;
    EXPECT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
    ComPtr<ITraceStore> document;
    const auto file = duve::testing::sourceDir() / "files/TraceTranscoder/demo/span-25km.sor";
    EXPECT_EQ(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), document.put()), S_OK);
    ComPtr<IFiberCollection> fibers;
    document->get_Fibers(fibers.put());
    ComPtr<IFiber> fiber;
    fibers->get_Item(0, fiber.put());
    ComPtr<ITraceCollection> traces;
    fiber->get_Traces(traces.put());
    ComPtr<ITrace> trace;
    traces->get_Item(0, trace.put());
    ComPtr<IEventAnalysis> analysis;
    EXPECT_EQ(createInstance(CLSID_EventAnalysis, analysis), S_OK);
    // The analysis gets the same trace that is returned, so its results are read from the trace
    // itself, as EventTable does.
    analysis->put_Trace(trace.get());
    EXPECT_EQ(analysis->Analyse(), S_OK);
    return trace;
}

ComPtr<IEventCollection> EventTable(ITrace* trace)
{
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    return table;
}

std::vector<double> EventPositions(ITrace* trace)
{
    std::vector<double> positions;
    auto table = EventTable(trace);
    LONG count = 0;
    table->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> item;
        table->get_Item(i, item.put());
        double position = 0.0;
        item->get_Position(&position);
        positions.push_back(position);
    }
    return positions;
}

ComPtr<IPhysicalFiberSectionCharacteristics> FirstSection(ITrace* trace)
{
    ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
    trace->get_PhysicalFiberCharacteristics(sections.put());
    ComPtr<IPhysicalFiberSectionCharacteristics> section;
    // Without a collection the result is an empty pointer instead of a call through null.
    if (sections)
        sections->get_Item(0, section.put());
    return section;
}

ComPtr<IBidirectionalFiber> MeasuredPair()
{
    ComPtr<IBidirectionalTrace> pair;
    EXPECT_EQ(createInstance(CLSID_BidirectionalTrace, pair), S_OK);
    pair->put_TraceAB(MeasuredTrace().get());
    pair->put_TraceBA(MeasuredTrace().get());
    ComPtr<IBidirectionalAnalysis> analysis;
    EXPECT_EQ(createInstance(CLSID_BidirectionalAnalysis, analysis), S_OK);
    // Read back from the pair, so the analysis works on the objects the pair itself hands out and
    // its event table belongs to them.
    ComPtr<ITrace> ab, ba;
    pair->get_TraceAB(ab.put());
    pair->get_TraceBA(ba.put());
    analysis->put_TraceAB(ab.get());
    analysis->put_TraceBA(ba.get());
    EXPECT_EQ(analysis->Analyse(), S_OK);
    ComPtr<IBidirectionalEventCollection> table;
    analysis->get_BidirectionalEventTable(table.put());
    pair->put_EventTable(table.get());
    double tolerance = 0.0;
    analysis->get_DefaultTolerance(&tolerance);
    pair->put_Tolerance(tolerance);
    ComPtr<IBidirectionalTraceCollection> traces;
    EXPECT_EQ(createInstance(CLSID_BidirectionalTraceCollection, traces), S_OK);
    traces->Add(pair.get());
    ComPtr<IBidirectionalFiber> fiber;
    EXPECT_EQ(createInstance(CLSID_BidirectionalFiber, fiber), S_OK);
    fiber->put_BidirectionalTraces(traces.get());
    return fiber;
}

// Counts the call, even one that is cancelled, and reports the trace's present values in initial
// before edit runs. In the other order initial would already hold the new values, and a comparison
// of before and after would find no change.
int FakeDataHost::EditTraceSettings(CWnd*, CTraceInfo& record, bool useDefaults, TraceSettingsValues& initial)
{
    ++settingsDialogs;
    lastUseDefaults = useDefaults;
    ITrace* trace = record.GetTrace();
    auto section = FirstSection(trace);
    section->get_Ior(&initial.ior);
    section->get_Rbs(&initial.rbs);
    section->get_HelixFactor(&initial.helixFactor);
    auto thresholds = comQuery<IEventDetectionThresholds>(trace);
    thresholds->get_SpliceLoss(&initial.spliceLoss);
    thresholds->get_Reflectance(&initial.reflectance);
    thresholds->get_EndOfFiber(&initial.endOfFiber);
    // A cancelled dialog changes nothing. The test for an empty edit is needed because calling an
    // empty std::function throws.
    if (answer == IDOK && edit)
        edit(trace);
    return answer;
}

} // namespace pages_test
