/*
 * Builds trace documents in memory through COM interfaces, for tests that need one with filled-in
 * content. A trace is put together first, from its samples, its events and the property objects
 * attached to it; it then goes into a trace collection, a fibre, a fibre collection and last the
 * document. Reading a trace back walks the same chain from the top. The servers have to be
 * registered before a document is built, because its objects are created by class id. Wavelength,
 * sample count and the presence of a job vary with the spec; the rest is fixed.
 */
#include "app/Duve/files/tests/TraceDocuments.h"

#include "app/Duve/results/tests/ResultFixtures.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

namespace file_flows_test {

namespace {

template <class I>
ComPtr<I> make(REFCLSID clsid)
{
    ComPtr<I> object;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns one. A failed creation is recorded and the function still
    // returns.
    EXPECT_EQ(createInstance(clsid, object), S_OK);
    return object;
}

ComPtr<ITrace> makeTrace(const TraceSpec& spec)
{
    using results_test::EventRow;
    const std::vector<EventRow> rows {
        { NegativeSplice, SpanStart | LaunchLevel, 0.0, 0.0, 0.0, 0, 2 },
        { Reflection, Saturated, 1000.0, 0.5, -20.0, 100, 110 },
        { NegativeSplice, AddedByUser, 2000.0, 0.25, 0.0, 200, 205 },
        { EndOfAnalysis, SpanEnd, 3000.0, 0.0, -40.0, 300, 310 },
    };
    auto trace = results_test::MakeTrace(rows, spec.nanometres * 1e-9);
    results_test::AddSamples(trace.get(), spec.samples);
    // The pulse, settings and thresholds pointers are further interfaces of this same trace, so
    // what is put through them needs no attaching. Module, job, records and sections are objects
    // of their own and reach the trace through the put call that follows their filling.
    auto pulse = trace.as<ISinglePulseTrace>();
    pulse->put_SamplingPeriod(1e-7);
    auto settings = trace.as<IAcquisitionSettings>();
    settings->put_Range(20000.0);
    settings->put_Pulse(100e-9);
    settings->put_Duration(90);
    auto module = make<IModuleInformation>(CLSID_ModuleOrcaInformation);
    module->put_ModelName(Bstr(u"OR-7"));
    module->put_SerialNumber(Bstr(u"SN42"));
    module->put_FiberCode(FiberB);
    trace->put_ModuleInformation(module.get());
    if (spec.withJob) {
        auto job = make<IJobInformation>(CLSID_JobInformation);
        job->put_Identifier(Bstr(u"JOB-1"));
        job->put_UserNameA(Bstr(u"Ann"));
        job->put_UserNameB(Bstr(u"Bob"));
        trace->put_JobInformation(job.get());
    }
    // 2026-03-04 05:06 UTC
    trace->put_Date(dateFromUnixTime(1772600760.0));
    auto records = make<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    auto record = make<IAcquisitionData>(CLSID_AcquisitionData);
    // Metres again, from the same product MakeTrace was given: 1550 becomes 1.55e-6. Trace,
    // nominal and exact wavelength must stay equal.
    record->put_NominalWavelength(spec.nanometres * 1e-9);
    record->put_ExactWavelength(spec.nanometres * 1e-9);
    record->put_NumberOfAverages(4096);
    records->Add(record.get());
    pulse->put_AcquisitionDatas(records.get());
    auto sections = make<IPhysicalFiberSectionCharacteristicsCollection>(CLSID_PhysicalFiberSectionCharacteristicsCollection);
    auto section = make<IPhysicalFiberSectionCharacteristics2>(CLSID_PhysicalFiberSectionCharacteristics);
    section->put_Ior(1.4677);
    section->put_Rbs(-79.4);
    section->put_HelixFactor(1.5);
    section->put_FiberCode(FiberB);
    sections->Add(section.get());
    trace->put_PhysicalFiberCharacteristics(sections.get());
    auto thresholds = trace.as<IEventDetectionThresholds>();
    thresholds->put_SpliceLoss(0.05);
    thresholds->put_Reflectance(-65.0);
    thresholds->put_EndOfFiber(3.0);
    auto context = make<ISoftwareContext>(CLSID_SoftwareContext);
    trace->put_SoftwareContext(context.get());
    return trace;
}

} // namespace

ComPtr<ITraceStore> MakeDocument(const std::vector<TraceSpec>& traces)
{
    auto document = make<ITraceStore>(CLSID_TraceStore);
    auto fibers = make<IFiberCollection>(CLSID_FiberCollection);
    auto fiber = make<IFiber>(CLSID_Fiber);
    fiber->put_Cable(Bstr(u"C-12"));
    fiber->put_Identifier(Bstr(u"F-7"));
    fiber->put_Type(Bstr(u"SMF-28"));
    // Filled before it is put on the fibre, in the order of the specs. An empty list gives a fibre
    // with an empty collection.
    auto collection = make<ITraceCollection>(CLSID_TraceCollection);
    for (const auto& spec : traces)
        collection->Add(makeTrace(spec).get());
    fiber->put_Traces(collection.get());
    fibers->Add(fiber.get());
    document->put_Fibers(fibers.get());
    return document;
}

ComPtr<ITrace> TraceOf(ITraceStore* document, int fiber, int trace)
{
    ComPtr<IFiberCollection> fibers;
    document->get_Fibers(fibers.put());
    ComPtr<IFiber> item;
    fibers->get_Item(fiber, item.put());
    ComPtr<ITraceCollection> traces;
    item->get_Traces(traces.put());
    ComPtr<ITrace> result;
    traces->get_Item(trace, result.put());
    return result;
}

void RegisterServers()
{
    duve::testing::registerBuiltServers({ "LegacySolver", "EventSolver", "TraceStore", "HiveFile", "TraceTranscoder", "SorCodec" });
}

} // namespace file_flows_test
