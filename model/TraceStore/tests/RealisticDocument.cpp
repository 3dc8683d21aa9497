#include "RealisticDocument.h"
#include "TraceTestSupport.h"

#include "platform/com/SafeArrayValue.h"

#include <cstring>

namespace trace_store_test {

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

namespace {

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

// The merged event table of a pair: the launch as a pair of physical events, the span as a
// pair of sections.
ComPtr<IBidirectionalEventCollection> mergedEvents(double fiberLength)
{
    auto table = create<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection);
    auto launch = create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
    auto launchAB = create<IEvent>(CLSID_PhysicalEvent);
    auto launchBA = create<IEvent>(CLSID_PhysicalEvent);
    launchBA->put_Position(fiberLength);
    launch->put_EventAB(launchAB);
    launch->put_EventBA(launchBA);
    launch->put_Type(Reflection);
    launch->put_Status(LaunchLevel);
    launch->put_MeanLoss(0.12);
    launch->put_HighestReflectance(-44.0);
    launch->put_Comment(Bstr(u"front panel"));
    table->Add(launch);

    auto span = create<IBidirectionalFiberSection>(CLSID_BidirectionalFiberSection);
    auto sectionAB = create<IFiberSection2>(CLSID_FiberSection);
    sectionAB->put_Length(fiberLength);
    auto sectionBA = create<IFiberSection2>(CLSID_FiberSection);
    sectionBA->put_Length(fiberLength);
    span->put_EventAB(comQuery<IEvent>(sectionAB.get()));
    span->put_EventBA(comQuery<IEvent>(sectionBA.get()));
    span->put_MeanPosition(0.0);
    span->put_MeanLength(fiberLength);
    span->put_MeanLoss(0.21 * fiberLength / 1000.0);
    table->Add(span);
    return table;
}

ComPtr<IBidirectionalFiberCollection> bidirectionalPair(IFiber* fiberAB, IFiber* fiberBA, ITrace* traceAB,
    ITrace* traceBA, double fiberLength)
{
    auto trace = create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    trace->put_TraceAB(traceAB);
    trace->put_TraceBA(traceBA);
    trace->put_EventTable(mergedEvents(fiberLength));
    trace->put_Tolerance(2.0);
    trace->put_Date(45123.5);
    auto traces = create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
    traces->Add(trace);

    auto fiber = create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
    fiber->put_FiberAB(fiberAB);
    fiber->put_FiberBA(fiberBA);
    fiber->put_BidirectionalTraces(traces);
    auto pairs = create<IBidirectionalFiberCollection>(CLSID_BidirectionalFiberCollection);
    pairs->Add(fiber);
    return pairs;
}

ComPtr<IEvent> spliceOf(ISinglePulseTrace2* trace)
{
    ComPtr<IEventCollection> events;
    comQuery<ITrace>(trace)->get_EventTable(events.put());
    ComPtr<IEvent> event;
    events->get_Item(2, event.put());
    return event;
}

// A bend shows as a splice whose loss grows with the wavelength.
ComPtr<IMacroBendingEventCollection> macroBends(ISinglePulseTrace2* shortWave, ISinglePulseTrace2* longWave)
{
    auto bend = create<IMacroBendingEvent>(CLSID_MacroBendingEvent);
    bend->put_Event1(spliceOf(shortWave));
    bend->put_Event2(spliceOf(longWave));
    bend->put_ExistingEvent1(VARIANT_TRUE);
    bend->put_ExistingEvent2(VARIANT_TRUE);
    bend->put_Loss(0.35);
    bend->put_Position(6250.0);
    auto bends = create<IMacroBendingEventCollection>(CLSID_MacroBendingEventCollection);
    bends->Add(bend);
    return bends;
}

ComPtr<IReceiveFibersBoxIdentificationParameters> portSignature(double wavelength, double length)
{
    auto signature = create<IReceiveFibersBoxIdentificationParameters>(CLSID_ReceiveFibersBoxIdentificationParameters);
    signature->put_Wavelength(wavelength);
    signature->put_ReflectanceTolerance(2.0);
    signature->put_LossTolerance(0.1);
    ComPtr<IReceiveFibersBoxEventCollection> events;
    signature->get_EventList(events.put());
    auto connector = create<IReceiveFibersBoxEvent>(CLSID_ReceiveFibersBoxEvent);
    connector->put_PositionFromEndOfFiber(length);
    connector->put_Loss(0.4);
    connector->put_Reflectance(-50.0);
    events->Add(connector);
    ComPtr<IReceiveFibersBoxEndOfFiberDescription> end;
    signature->get_EndOfFiberDescription(end.put());
    end->put_Reflectance(-14.7);
    end->put_ABMinDistanceForLoss(30.0);
    return signature;
}

// A box of two ports, each recognised by its signature at two wavelengths.
ComPtr<IReceiveFibersBoxData> receiveFibersBox()
{
    auto box = create<IReceiveFibersBoxData>(CLSID_ReceiveFibersBoxData);
    ComPtr<IReceiveFibersBoxInformation> model;
    box->get_ModelInformation(model.put());
    model->put_ModelName(Bstr(u"RFB-2"));
    model->put_DesignDate(44927.0);
    model->put_FiberCode(FiberC);

    ComPtr<IReceiveFibersBoxPortIdentificationParameters> identification;
    box->get_PortIdentificationParameters(identification.put());
    identification->put_MinDynamicRange(18.0);
    identification->put_MinDuration(20);
    ComPtr<IReceiveFibersBoxWavelengthInfoCollection> wavelengths;
    identification->get_WavelengthInfoList(wavelengths.put());
    for (double wavelength : {1310e-9, 1550e-9}) {
        auto info = create<IReceiveFibersBoxWavelengthInfo>(CLSID_ReceiveFibersBoxWavelengthInfo);
        info->put_Wavelength(wavelength);
        info->put_Ior(1.4677);
        info->put_Rbs(-79.0);
        wavelengths->Add(info);
    }

    ComPtr<IReceiveFibersBoxPortCollection> ports;
    box->get_PortList(ports.put());
    for (LONG identifier : {1, 2}) {
        const double length = 100.0 * identifier;
        auto port = create<IReceiveFibersBoxPort>(CLSID_ReceiveFibersBoxPort);
        port->put_Identifier(identifier);
        port->put_TotalLength(length);
        port->put_TotalLengthTolerance(1.5);
        ComPtr<IReceiveFibersBoxIdentificationParametersCollection> signatures;
        port->get_IdentificationParametersList(signatures.put());
        for (double wavelength : {1310e-9, 1550e-9})
            signatures->Add(portSignature(wavelength, length));
        ports->Add(port);
    }
    return box;
}

} // namespace

Session realisticSession()
{
    constexpr double kLength = 12500.0;
    Session session;
    session.document = create<ITraceStore>(CLSID_TraceStore);
    auto fibers = create<IFiberCollection>(CLSID_FiberCollection);
    std::vector<ComPtr<IFiber>> directions;
    std::vector<ComPtr<ISinglePulseTrace2>> longWaves;
    for (const char16_t* cable : {u"C-12 A to B", u"C-12 B to A"}) {
        auto fiber = create<IFiber>(CLSID_Fiber);
        fiber->put_Cable(Bstr(cable));
        auto traces = create<ITraceCollection>(CLSID_TraceCollection);
        auto shortWave = measuredTrace(1310e-9, kLength);
        auto longWave = measuredTrace(1550e-9, kLength);
        traces->Add(comQuery<ITrace>(shortWave.get()));
        traces->Add(comQuery<ITrace>(longWave.get()));
        fiber->put_Traces(traces);
        fibers->Add(fiber);
        if (!session.bends)
            session.bends = macroBends(shortWave, longWave);
        directions.push_back(fiber);
        longWaves.push_back(longWave);
    }
    session.document->put_Fibers(fibers);
    session.document->put_BidirectionalFibers(bidirectionalPair(directions[0], directions[1],
        comQuery<ITrace>(longWaves[0].get()), comQuery<ITrace>(longWaves[1].get()), kLength));
    session.document->put_SaveSoftwareVersion(Bstr(u"DUVE 4.2"));
    session.box = receiveFibersBox();
    return session;
}

ComPtr<IUnknown> newOfSameClass(IUnknown* object)
{
    CLSID clsid{};
    EXPECT_EQ(comQuery<IPersistStreamInit>(object)->GetClassID(&clsid), S_OK);
    return create<IUnknown>(clsid);
}

} // namespace trace_store_test
