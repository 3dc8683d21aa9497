#include "TraceTestSupport.h"

#include "platform/com/SafeArrayValue.h"

#include <cstring>

namespace trace_store_test {
namespace {

ComPtr<IEventCollection> analysedEvents(double fiberLength)
{
    auto events = create<IEventCollection>(CLSID_EventCollection);
    auto launch = create<IPhysicalEvent2>(CLSID_PhysicalEvent);
    launch->put_Status(LaunchLevel | SpanStart);
    launch->put_Type(Reflection);
    launch->put_Reflectance(-45.5);
    launch->put_CursorAPosition(0.0);
    events->Add(comQuery<IEvent>(launch.get()));

    auto section = create<IFiberSection2>(CLSID_FiberSection);
    section->put_Position(0.0);
    section->put_Length(fiberLength);
    section->put_Loss(0.2 * fiberLength / 1000.0);
    section->put_CursorBPosition(fiberLength);
    events->Add(comQuery<IEvent>(section.get()));

    auto splice = create<IPhysicalEvent2>(CLSID_PhysicalEvent);
    splice->put_Position(fiberLength / 2);
    splice->put_Loss(0.08);
    splice->put_Comment(Bstr(u"splice tray 3"));
    comQuery<IEventProbability>(splice.get())->put_DetectionProbability(0.97);
    comQuery<IEventState>(splice.get())->put_EventChanged(VARIANT_TRUE);
    auto subEvents = create<ISubEventCollection>(CLSID_SubEventCollection);
    auto subEvent = create<ISubEvent2>(CLSID_SubEvent);
    subEvent->put_Position(fiberLength / 2 + 1.5);
    subEvents->Add(subEvent);
    splice->put_SubEvents(subEvents);
    events->Add(comQuery<IEvent>(splice.get()));

    auto end = create<IPhysicalEvent2>(CLSID_PhysicalEvent);
    end->put_Position(fiberLength);
    end->put_Type(Reflection);
    end->put_Status(EndOfFiber | SpanEnd);
    events->Add(comQuery<IEvent>(end.get()));
    return events;
}

ComPtr<IAcquisitionDataCollection> acquisitionRecords()
{
    auto records = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    for (EGainMode gain : {NormalGain, HighGain}) {
        auto record = create<IAcquisitionData4>(CLSID_AcquisitionData);
        record->put_GainMode(gain);
        record->put_BaseClockPeriod(8e-9);
        record->put_NumberOfPhases(4);
        std::vector<float> samples(64);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 1000.0f / static_cast<float>(i + 1);
        SafeArrayValue summed = SafeArrayValue::fromSpan<float>(samples);
        record->put_SummedSamples(summed.get());
        record->put_SummedOffsetSamples(summed.get());
        auto patch = create<IAdcPatch2>(CLSID_AdcPatch);
        patch->put_AdcModel(Bstr(u"AD9235"));
        record->put_AdcPatch(patch);
        auto times = create<IMinimumRecoveryTimeCollection>(CLSID_MinimumRecoveryTimeCollection);
        for (double peak : {10.0, 20.0}) {
            auto point = create<IMinimumRecoveryTime>(CLSID_MinimumRecoveryTime);
            point->put_PeakToRbs(peak);
            point->put_MinimumRecoveryTime(peak * 1e-7);
            times->Add(point);
        }
        record->put_MinimumRecoveryTimeList(times);
        auto tailing = create<ITailingCorrection>(CLSID_TailingCorrection);
        tailing->put_OffsetCorrection(0.02);
        record->put_TailingCorrection(tailing);
        records->Add(record);
    }
    return records;
}

ComPtr<ISinglePulseTrace2> measuredTrace(double wavelength, double fiberLength)
{
    auto trace = traceAt(wavelength);
    std::vector<double> levels(500);
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = 40.0 - 0.01 * static_cast<double>(i);
    SAFEARRAY* array = doubleArray(levels);
    trace->put_Samples(array);
    SafeArrayDestroy(array);
    trace->put_EventTable(analysedEvents(fiberLength));
    trace->put_AcquisitionDatas(acquisitionRecords());
    auto job = create<IJobInformation>(CLSID_JobInformation);
    job->put_CustomerName(Bstr(u"Régie des fibres"));
    trace->put_JobInformation(job);
    if (auto module = create<IModuleInformation>(CLSID_ModuleOrcaInformation))
        trace->put_ModuleInformation(module);
    return trace;
}

// Two fibres, each with its traces at two wavelengths.
ComPtr<ITraceStore> realisticDocument()
{
    auto document = create<ITraceStore>(CLSID_TraceStore);
    auto fibers = create<IFiberCollection>(CLSID_FiberCollection);
    for (double length : {12500.0, 48000.0}) {
        auto fiber = create<IFiber>(CLSID_Fiber);
        fiber->put_Cable(Bstr(u"C-12"));
        auto traces = create<ITraceCollection>(CLSID_TraceCollection);
        for (double wavelength : {1310e-9, 1550e-9})
            traces->Add(comQuery<ITrace>(measuredTrace(wavelength, length).get()));
        fiber->put_Traces(traces);
        fibers->Add(fiber);
    }
    document->put_Fibers(fibers);
    return document;
}

TEST(RealisticDocument, SurvivesAStreamRoundTripByteForByte)
{
    auto document = realisticDocument();
    const auto image = saveImage(document);
    ASSERT_GT(image.size(), 10000u);
    ULARGE_INTEGER size{};
    ASSERT_EQ(comQuery<IPersistStreamInit>(document.get())->GetSizeMax(&size), S_OK);
    EXPECT_EQ(size.QuadPart, image.size());
    auto copy = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    EXPECT_EQ(saveImage(copy), image);
    EXPECT_EQ(isDirty(copy), S_FALSE);
}

TEST(RealisticDocument, SurvivesABagRoundTripValueForValue)
{
    auto document = realisticDocument();
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(document, bag), S_OK);
    auto copy = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(loadFromBag(copy, bag), S_OK);
    EXPECT_EQ(saveImage(copy), saveImage(document));
}

TEST(RealisticDocument, ACopyIsIndependentOfItsOriginal)
{
    auto document = realisticDocument();
    auto copy = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(loadImage(copy, saveImage(document)), S_OK);
    ComPtr<IFiberCollection> fibers;
    copy->get_Fibers(fibers.put());
    fibers->Clear();
    auto original = saveImage(document);
    auto again = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(loadImage(again, original), S_OK);
    EXPECT_EQ(saveImage(again), original);
}

// Every prefix of a real image is refused with an error and nothing else.
TEST(RealisticDocument, EveryTruncationFailsCleanly)
{
    auto document = create<ITraceStore>(CLSID_TraceStore);
    auto fibers = create<IFiberCollection>(CLSID_FiberCollection);
    auto fiber = create<IFiber>(CLSID_Fiber);
    auto traces = create<ITraceCollection>(CLSID_TraceCollection);
    auto trace = traceAt(1550e-9);
    trace->put_EventTable(analysedEvents(1000.0));
    auto records = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    record->put_AdcPatch(create<IAdcPatch>(CLSID_AdcPatch));
    records->Add(record);
    trace->put_AcquisitionDatas(records);
    traces->Add(comQuery<ITrace>(trace.get()));
    fiber->put_Traces(traces);
    fibers->Add(fiber);
    document->put_Fibers(fibers);
    const auto image = saveImage(document);
    for (size_t size = 0; size < image.size(); ++size) {
        auto copy = create<IUnknown>(CLSID_TraceStore);
        const HRESULT hr = loadImage(copy, std::span(image).first(size));
        EXPECT_TRUE(FAILED(hr)) << size;
    }
}

TEST(RealisticDocument, AnUnknownClassInsideTheImageIsReportedByItsCreationFailure)
{
    auto events = create<IEventCollection>(CLSID_EventCollection);
    events->Add(create<IEvent>(CLSID_FiberSection));
    auto image = saveImage(events);
    const GUID unknown = makeGuid("{0BADF00D-0000-4000-8000-000000000001}");
    std::memcpy(image.data() + 24, &unknown, sizeof unknown);
    auto table = create<IEventCollection>(CLSID_EventCollection);
    EXPECT_EQ(loadImage(table, image), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(takeError().source, "{0BADF00D-0000-4000-8000-000000000001}");
}

} // namespace
} // namespace trace_store_test
