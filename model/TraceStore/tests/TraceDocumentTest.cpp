/*
 * Builds a document of two fibres with two traces each, saves it to a stream or to a property bag,
 * loads the result into a fresh object and compares the two. The builders work from the inside
 * out: a child is filled before it is handed to its parent, and the root comes last. Both tests
 * first check that the classes can be created, since the builders use what create returns without
 * looking at it. The comparison is made on stream images written as hex, whichever way the copy
 * was loaded.
 */
#include "TraceTestSupport.h"

namespace trace_store_test {
namespace {

// A trace as an acquisition and its analysis leave it: samples, software context, job
// information, fibre sections, an event with sub-events and the three acquisition records.
ComPtr<ISinglePulseTrace2> acquiredTrace(double wavelength)
{
    auto trace = traceAt(wavelength);
    std::vector<double> levels(200);
    // A straight slope: 30.0 at index 0, falling by 0.05 a sample to 20.05 at index 199.
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = 30.0 - 0.05 * static_cast<double>(i);
    SAFEARRAY* array = doubleArray(levels);
    EXPECT_EQ(trace->put_Samples(array), S_OK);
    // The array still belongs to this function after the put, as COM has it for arguments passed
    // in.
    SafeArrayDestroy(array);
    trace->put_SamplingPeriod(2.5e-9);
    comQuery<IAcquisitionSettings>(trace.get())->put_Pulse(1e-7);
    auto context = create<IGraphicContext2>(CLSID_SoftwareContext);
    context->put_CursorA(1200.0);
    context->put_ManualZoomXMax(5000.0);
    comQuery<ISoftwareContext>(context.get())->put_AcquisitionVersion(Bstr(u"3.2.1"));
    trace->put_SoftwareContext(comQuery<ISoftwareContext>(context.get()).get());
    auto job = create<IJobInformation>(CLSID_JobInformation);
    job->put_Identifier(Bstr(u"job 7"));
    trace->put_JobInformation(job);
    auto sections = create<IPhysicalFiberSectionCharacteristicsCollection>(CLSID_PhysicalFiberSectionCharacteristicsCollection);
    auto section = create<IPhysicalFiberSectionCharacteristics>(CLSID_PhysicalFiberSectionCharacteristics);
    section->put_Ior(1.4677);
    sections->Add(section);
    trace->put_PhysicalFiberCharacteristics(sections);

    auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
    comQuery<IEvent>(event.get())->put_Position(850.0);
    auto subEvents = create<ISubEventCollection>(CLSID_SubEventCollection);
    // One position on either side of the event's 850.0, so that the two sub-events differ from
    // each other and from their event in the saved image.
    for (double position : {849.5, 851.0}) {
        auto subEvent = create<ISubEvent2>(CLSID_SubEvent);
        subEvent->put_Position(position);
        subEvent->put_Loss(0.12);
        subEvents->Add(subEvent);
    }
    event->put_SubEvents(subEvents);
    auto events = create<IEventCollection>(CLSID_EventCollection);
    events->Add(comQuery<IEvent>(event.get()).get());
    trace->put_EventTable(events);

    auto records = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    // The records differ in their gain mode alone; the slope correction is the same in all three.
    for (EGainMode gain : {LowGain, NormalGain, HighGain}) {
        auto record = create<IAcquisitionData4>(CLSID_AcquisitionData);
        record->put_GainMode(gain);
        auto correction = create<ITailingCorrection>(CLSID_TailingCorrection);
        correction->put_SlopeCorrection(-1.5e3);
        record->put_TailingCorrection(correction);
        records->Add(record);
    }
    trace->put_AcquisitionDatas(records);
    return trace;
}

// Every class the document is made of, so that a missing one fails the test instead of crashing it.
bool everyClassCanBeMade()
{
    // A class newly used by the builders belongs in this list too. create reports a failure with
    // EXPECT_EQ and still returns, so the builder would go on to use a null pointer; the
    // ASSERT_TRUE in the tests ends them before that.
    for (REFCLSID clsid : {CLSID_TraceStore, CLSID_FiberCollection, CLSID_Fiber, CLSID_TraceCollection,
             CLSID_SinglePulseTrace, CLSID_SoftwareContext, CLSID_JobInformation,
             CLSID_PhysicalFiberSectionCharacteristicsCollection, CLSID_PhysicalFiberSectionCharacteristics,
             CLSID_PhysicalEvent, CLSID_SubEventCollection, CLSID_SubEvent, CLSID_EventCollection,
             CLSID_AcquisitionDataCollection, CLSID_AcquisitionData, CLSID_TailingCorrection}) {
        ComPtr<IUnknown> object;
        if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid())))
            return false;
    }
    return true;
}

ComPtr<ITraceStore> document()
{
    auto root = create<ITraceStore>(CLSID_TraceStore);
    auto fibers = create<IFiberCollection>(CLSID_FiberCollection);
    for (const char16_t* name : {u"F1", u"F2"}) {
        auto fiber = create<IFiber>(CLSID_Fiber);
        fiber->put_Identifier(Bstr(name));
        auto traces = create<ITraceCollection>(CLSID_TraceCollection);
        // 1310 nm and 1550 nm, given in metres, for both fibres: the document holds four traces.
        for (double wavelength : {1.31e-6, 1.55e-6})
            traces->Add(comQuery<ITrace>(acquiredTrace(wavelength).get()).get());
        fiber->put_Traces(traces);
        fibers->Add(fiber);
    }
    root->put_Fibers(fibers);
    return root;
}

TEST(TraceDocument, RoundTripsThroughAStreamByteForByte)
{
    ASSERT_TRUE(everyClassCanBeMade());
    auto root = document();
    const auto image = saveImage(root);
    auto copy = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    EXPECT_EQ(toHex(saveImage(copy)), toHex(image));
}

TEST(TraceDocument, RoundTripsThroughABagValueForValue)
{
    ASSERT_TRUE(everyClassCanBeMade());
    auto root = document();
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(root, bag), S_OK);
    auto copy = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(loadFromBag(copy, bag), S_OK);
    // The bag's entries are not compared one by one. The copy is saved as a stream image instead,
    // so a value the bag lost shows up here if the stream carries it.
    EXPECT_EQ(toHex(saveImage(copy)), toHex(saveImage(root)));
}

} // namespace
} // namespace trace_store_test
