/*
 * Builds the documents that the converter's tests save, load and compare. Object trees grow from
 * the inside out: a trace gets samples, settings, records and an event table, then goes into a
 * trace collection, a fibre, a fibre collection and at last a store. Sample indices tie a trace
 * together, since cursors, positions, section lengths and the steps in the raw levels are worked
 * out from them. The SOR builders bypass the object model and write their blocks field by field.
 * The functions at the end read a document back, as its first trace or pair, or as plain values
 * that tests can compare.
 */
#include "DocumentBuilder.h"

#include "platform/physics/Units.h"
#include "files/SorCodec/tests/IndependentSorWriter.h"
#include "files/TraceTranscoder/ComCalls.h"

#include <cmath>
#include <cstdint>
#include <string>

using namespace transcoder;

namespace transcoder_test {
namespace {

// Kept in rising index order, because putEvents subtracts neighbouring indices to size the
// sections between them. The indices 500 and 1200 are also where buildTrace raises the raw
// samples, so moving an event means moving its step too. The launch status 0x48 contains the bit 8
// that the round-trip test takes as the launch-level mark.
constexpr BuiltEvent kEvents[] = {
    {Reflection, 0x48, 0, 0.0, -50.0},
    {NegativeSplice, 0, 500, 0.25, kNotSet},
    {Reflection, 0, 1200, 0.4, -45.5},
    {EndOfAnalysis, 132, 1800, 0.0, -14.2},
};

// Halved because the sampled time covers the way out and back. Index 500 gives 500 * 1e-8 s * c /
// 2.9354, about 510.65 m. There is no offset, so the function also turns a difference of indices
// into a length. The index 1.4677 is the one addRecordsOfTrace stores as the fibre's Ior; change
// both together.
double distanceOf(LONG index)
{
    return index * kSamplingPeriod * physics::kSpeedOfLight / (2 * 1.4677);
}

// Gives the trace three acquisition records, one per gain mode 0 to 2. The averages (4096, 4097,
// 4098) and used ends (1e-5, 2e-5, 3e-5) differ from record to record, so a lost or swapped record
// shows up. The exact wavelength lies 1.5 nm above the nominal one, which tells those two fields
// apart as well.
void addRecords(ISinglePulseTrace* trace, double wavelength)
{
    auto records = Create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    for (int gain = 0; gain < 3; ++gain) {
        auto record = Create<IAcquisitionData>(CLSID_AcquisitionData);
        put(record.get(), &IAcquisitionData::put_GainMode, static_cast<EGainMode>(gain));
        put(record.get(), &IAcquisitionData::put_NominalWavelength, wavelength);
        put(record.get(), &IAcquisitionData::put_ExactWavelength, wavelength + 1.5e-9);
        put(record.get(), &IAcquisitionData::put_NumberOfAverages, 4096 + gain);
        put(record.get(), &IAcquisitionData::put_UsedPortionEnd, 1e-5 * (gain + 1));
        call(records.get(), &IAcquisitionDataCollection::Add, record.get());
    }
    put(trace, &ISinglePulseTrace::put_AcquisitionDatas, records.get());
}

// Attaches the descriptive records: module, job, software context and a single fibre section. Each
// is filled first and set on the trace afterwards. The texts all differ, so a value that comes
// back in the wrong field is noticed.
void addRecordsOfTrace(ISinglePulseTrace* trace)
{
    auto module = Create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
    put(module.get(), &IModuleInformation::put_ModelName, Bstr(u"ORCA-8000"));
    put(module.get(), &IModuleInformation::put_ModelType, Bstr(u"SM 1310/1550"));
    put(module.get(), &IModuleInformation::put_SerialNumber, Bstr(u"SN-4711"));
    put(module.get(), &IModuleInformation::put_FiberCode, FiberB);
    put(module.get(), &IModuleOrcaInformation::put_ModelNumber, 200);
    put(trace, &ITrace::put_ModuleInformation, module.get());

    auto job = Create<IJobInformation>(CLSID_JobInformation);
    put(job.get(), &IJobInformation::put_Identifier, Bstr(u"JOB-7"));
    put(job.get(), &IJobInformation::put_UserNameA, Bstr(u"Alice"));
    put(job.get(), &IJobInformation::put_CompanyName, Bstr(u"Fibre Works"));
    put(trace, &ITrace::put_JobInformation, job.get());

    auto context = Create<ISoftwareContext>(CLSID_SoftwareContext);
    put(context.get(), &ISoftwareContext::put_InstrumentVersion, Bstr(u"InstrumentOrca.dll 2.1.0.5"));
    put(trace, &ITrace::put_SoftwareContext, context.get());

    auto sections = Create<IPhysicalFiberSectionCharacteristicsCollection>(
        CLSID_PhysicalFiberSectionCharacteristicsCollection);
    // Created through the newer interface because the fibre code is set there; the collection's
    // Add takes the base interface, hence the cast below.
    auto section = Create<IPhysicalFiberSectionCharacteristics2>(CLSID_PhysicalFiberSectionCharacteristics);
    put(section.get(), &IPhysicalFiberSectionCharacteristics::put_Ior, 1.4677);
    put(section.get(), &IPhysicalFiberSectionCharacteristics::put_Rbs, -79.4);
    put(section.get(), &IPhysicalFiberSectionCharacteristics::put_HelixFactor, 0.0);
    put(section.get(), &IPhysicalFiberSectionCharacteristics2::put_FiberCode, FiberB);
    call(sections.get(), &IPhysicalFiberSectionCharacteristicsCollection::Add,
        static_cast<IPhysicalFiberSectionCharacteristics*>(section.get()));
    put(trace, &ITrace::put_PhysicalFiberCharacteristics, sections.get());
}

} // namespace

// Fills a new table with events and sections in turn and sets it on the trace. N events give 2N -
// 1 items, so the four of kEvents become seven, with events at even places and sections at odd
// ones. An empty span sets an empty table.
void putEvents(ITrace* trace, std::span<const BuiltEvent> events)
{
    auto table = Create<IEventCollection>(CLSID_EventCollection);
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& wanted = events[i];
        auto event = Create<IPhysicalEvent2>(CLSID_PhysicalEvent);
        put(event.get(), &IPhysicalEvent::put_Type, wanted.type);
        put(event.get(), &IPhysicalEvent::put_Status, wanted.status);
        // The cursors are fixed distances from the event's sample: an event at 500 gets 500, 500,
        // 508 and 512. Callers that place an event near the end of the samples should allow for
        // the 12 beyond it.
        put(event.get(), &IPhysicalEvent::put_SubCursorA, wanted.index);
        put(event.get(), &IPhysicalEvent::put_CursorA, wanted.index);
        put(event.get(), &IPhysicalEvent::put_CursorB, wanted.index + 8);
        put(event.get(), &IPhysicalEvent::put_SubCursorB, wanted.index + 12);
        put(event.get(), &IPhysicalEvent::put_Loss, wanted.loss);
        put(event.get(), &IPhysicalEvent::put_Reflectance, wanted.reflectance);
        // Falls with the index from 20.0 at the launch to 11.0 at sample 1800; it is not computed
        // from the raw samples.
        put(event.get(), &IPhysicalEvent::put_CurveLevel, 20.0 - wanted.index * 0.005);
        put(event.get(), &IEvent::put_Position, distanceOf(wanted.index));
        call(table.get(), &IEventCollection::Add, static_cast<IEvent*>(event.get()));
        // The last event has no successor, so stopping here keeps events[i + 1] in range and ends
        // the table on an event.
        if (i + 1 == events.size())
            break;
        auto section = Create<IFiberSection>(CLSID_FiberSection);
        put(section.get(), &IFiberSection::put_CursorA, wanted.index);
        put(section.get(), &IFiberSection::put_CursorB, events[i + 1].index);
        // Loss grows by 0.00035 per sample, so the section from 0 to 500 gets 0.175 and the one
        // from 1200 to 1800 gets 0.21.
        put(section.get(), &IFiberSection::put_Loss, (events[i + 1].index - wanted.index) * 0.00035);
        put(section.get(), &IEvent::put_Position, distanceOf(wanted.index));
        put(section.get(), &IEvent::put_Length, distanceOf(events[i + 1].index - wanted.index));
        call(table.get(), &IEventCollection::Add, static_cast<IEvent*>(section.get()));
    }
    put(trace, &ITrace::put_EventTable, table.get());
}

// Calls with the same wavelength give separate objects with equal contents, which
// buildBidirectionalTrace relies on. The wavelength reaches both the acquisition settings and the
// acquisition records, so the two agree.
ComPtr<ISinglePulseTrace> buildTrace(double wavelength)
{
    auto trace = Create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    std::vector<std::uint16_t> raw(kSampleCount);
    // A ramp of 7 per sample with steps at the splice and the second reflection: sample 499 is
    // 5493 and sample 500 is 5750. The last sample, 1999, is 2000 + 13993 + 650 = 16643, well
    // within 16 bits; a steeper ramp or more samples must stay below 65536 or the cast wraps.
    for (int i = 0; i < kSampleCount; ++i)
        raw[static_cast<size_t>(i)] = static_cast<std::uint16_t>(2000 + i * 7 + (i >= 500 ? 250 : 0) + (i >= 1200 ? 400 : 0));
    put(require<IRawSamples>(trace).get(), &IRawSamples::put_RawSamples,
        SafeArrayValue::fromSpan(std::span<const std::uint16_t>(raw)).get());
    // The same constant distanceOf uses, so event positions agree with the trace's own time scale.
    put(trace.get(), &ISinglePulseTrace::put_SamplingPeriod, kSamplingPeriod);
    put(trace.get(), &ITrace::put_Comment, Bstr(u"north duct"));
    put(trace.get(), &ITrace::put_DisplayRange, 30.0);
    put(trace.get(), &ITrace::put_RmsNoise, 22.5);
    put(trace.get(), &ITrace::put_SpansLoss, 1.25);
    put(trace.get(), &ITrace::put_TotalOrl, 38.0);
    put(trace.get(), &ITrace::put_Date, 40000.5);
    put(require<ITrace2>(trace).get(), &ITrace2::put_RbsInternalModuleFiber, -79.1);
    auto settings = require<IAcquisitionSettings>(trace);
    put(settings.get(), &IAcquisitionSettings::put_Wavelength, wavelength);
    put(settings.get(), &IAcquisitionSettings::put_Range, 2000.0);
    put(settings.get(), &IAcquisitionSettings::put_Pulse, 1e-7);
    put(settings.get(), &IAcquisitionSettings::put_Duration, 15);
    put(settings.get(), &IAcquisitionSettings::put_Offset, 0);
    auto thresholds = require<IEventDetectionThresholds>(trace);
    put(thresholds.get(), &IEventDetectionThresholds::put_SpliceLoss, 0.05);
    put(thresholds.get(), &IEventDetectionThresholds::put_Reflectance, -65.0);
    put(thresholds.get(), &IEventDetectionThresholds::put_EndOfFiber, 3.0);
    addRecords(trace.get(), wavelength);
    addRecordsOfTrace(trace.get());
    putEvents(trace.get(), kEvents);
    return trace;
}

// An empty wavelength list still sets a trace collection, just one without traces;
// buildBidirectionalDocument uses that for its two directions. Traces keep the order of the list.
ComPtr<IFiber> buildFiber(const std::vector<double>& wavelengths, const char* identifier)
{
    auto fiber = Create<IFiber>(CLSID_Fiber);
    put(fiber.get(), &IFiber::put_Identifier, Bstr::fromUtf8(identifier));
    put(fiber.get(), &IFiber::put_Cable, Bstr(u"CBL-12"));
    put(fiber.get(), &IFiber::put_CableManufacturer, Bstr(u"Acme"));
    put(fiber.get(), &IFiber::put_LocationA, Bstr(u"Exchange"));
    put(fiber.get(), &IFiber::put_LocationB, Bstr(u"Cabinet 4"));
    put(fiber.get(), &IFiber::put_FiberCode, FiberB);
    auto traces = Create<ITraceCollection>(CLSID_TraceCollection);
    for (double wavelength : wavelengths)
        call(traces.get(), &ITraceCollection::Add, static_cast<ITrace*>(buildTrace(wavelength).get()));
    put(fiber.get(), &IFiber::put_Traces, traces.get());
    return fiber;
}

ComPtr<ITraceStore> buildDocument(const std::vector<std::vector<double>>& fibres)
{
    auto document = Create<ITraceStore>(CLSID_TraceStore);
    auto collection = Create<IFiberCollection>(CLSID_FiberCollection);
    // Fibres are named by their place, counting from 1: {{1310e-9, 1550e-9}, {1625e-9}} gives F1
    // with two traces and F2 with one.
    int number = 1;
    for (const auto& wavelengths : fibres)
        call(collection.get(), &IFiberCollection::Add, buildFiber(wavelengths, ("F" + std::to_string(number++)).c_str()).get());
    put(document.get(), &ITraceStore::put_Fibers, collection.get());
    put(document.get(), &ITraceStore::put_SaveSoftwareVersion, Bstr(u"Duve 3.2"));
    return document;
}

// Wraps a trace the caller has prepared, for tests that need values buildTrace does not give.
// Apart from the identifier and the traces no fibre field is set, nor is the store's software
// version, so the result holds less than one from buildDocument.
ComPtr<ITraceStore> documentOf(ISinglePulseTrace* trace)
{
    auto traces = Create<ITraceCollection>(CLSID_TraceCollection);
    call(traces.get(), &ITraceCollection::Add, static_cast<ITrace*>(trace));
    auto fiber = Create<IFiber>(CLSID_Fiber);
    put(fiber.get(), &IFiber::put_Identifier, Bstr(u"F1"));
    put(fiber.get(), &IFiber::put_Traces, traces.get());
    auto fibers = Create<IFiberCollection>(CLSID_FiberCollection);
    call(fibers.get(), &IFiberCollection::Add, fiber.get());
    auto document = Create<ITraceStore>(CLSID_TraceStore);
    put(document.get(), &ITraceStore::put_Fibers, fibers.get());
    return document;
}

ComPtr<IBidirectionalTrace> buildBidirectionalTrace(double wavelength)
{
    auto pair = Create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    // Two separate traces rather than one used twice, because each side gets a launch position of
    // its own below. Their tables come from the same kEvents, so item i has the same kind and
    // cursors on both sides and can be matched by index alone.
    auto traceAB = buildTrace(wavelength);
    auto traceBA = buildTrace(wavelength);
    put(pair.get(), &IBidirectionalTrace::put_TraceAB, static_cast<ITrace*>(traceAB.get()));
    put(pair.get(), &IBidirectionalTrace::put_TraceBA, static_cast<ITrace*>(traceBA.get()));
    put(pair.get(), &IBidirectionalTrace::put_Tolerance, 2.5);
    put(pair.get(), &IBidirectionalTrace::put_Date, 45000.5);
    auto eventsAB = get(static_cast<ITrace*>(traceAB.get()), &ITrace::get_EventTable);
    auto eventsBA = get(static_cast<ITrace*>(traceBA.get()), &ITrace::get_EventTable);
    // Launch levels of their own on each side, so that positions show which one they count from.
    put(get(eventsAB.get(), &IEventCollection::get_LaunchLevelEvent).get(), &IEvent::put_Position, 12.5);
    put(get(eventsBA.get(), &IEventCollection::get_LaunchLevelEvent).get(), &IEvent::put_Position, 30.0);
    auto table = Create<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection);
    // Walks the A->B table and takes the B->A item at the same index, which needs both tables to
    // be equally long. Mean loss, status, position and comment come from i and not from the two
    // events: item 2 gets 0.25, 2, the distance of sample 200 and "pair 2". A reader that
    // recomputed them instead of loading them would be noticed.
    for (LONG i = 0; i < countOf(eventsAB); ++i) {
        auto eventAB = itemOf(eventsAB, i);
        auto eventBA = itemOf(eventsBA, i);
        ComPtr<IBidirectionalEvent> item;
        // The item's kind decides the class of its pair: a physical event answers to
        // IPhysicalEvent, and anything else is taken as a fibre section, which has no mean loss or
        // status to set here.
        if (eventAB.as<IPhysicalEvent>()) {
            auto physical = Create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
            put(physical.get(), &IBidirectionalPhysicalEvent::put_MeanLoss, 0.125 * i);
            put(physical.get(), &IBidirectionalPhysicalEvent::put_Status, i);
            item = physical.as<IBidirectionalEvent>();
        } else {
            item = Create<IBidirectionalEvent>(CLSID_BidirectionalFiberSection);
        }
        put(item.get(), &IBidirectionalEvent::put_EventAB, eventAB.get());
        put(item.get(), &IBidirectionalEvent::put_EventBA, eventBA.get());
        put(item.get(), &IBidirectionalEvent::put_MeanPosition, distanceOf(i * 100));
        put(item.get(), &IBidirectionalEvent::put_Comment, Bstr::fromUtf8("pair " + std::to_string(i)));
        call(table.get(), &IBidirectionalEventCollection::Add, item.get());
    }
    put(pair.get(), &IBidirectionalTrace::put_EventTable, table.get());
    return pair;
}

ComPtr<ITraceStore> buildBidirectionalDocument(const std::vector<std::vector<double>>& fibres,
    const std::vector<double>& pairWavelengths)
{
    // With no fibres the store is left bare, with neither a fibre collection nor a software
    // version; buildDocument would set both, the collection being empty. This gives tests a
    // document that holds only pairs.
    auto document = fibres.empty() ? Create<ITraceStore>(CLSID_TraceStore) : buildDocument(fibres);
    auto pairs = Create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
    for (double wavelength : pairWavelengths)
        call(pairs.get(), &IBidirectionalTraceCollection::Add, buildBidirectionalTrace(wavelength).get());
    auto fiber = Create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
    put(fiber.get(), &IBidirectionalFiber::put_BidirectionalTraces, pairs.get());
    // Both directions are fibres without traces; the traces are reached through the pairs. The one
    // bidirectional fibre is added even when there are no pair wavelengths.
    put(fiber.get(), &IBidirectionalFiber::put_FiberAB, buildFiber({}, "AB").get());
    put(fiber.get(), &IBidirectionalFiber::put_FiberBA, buildFiber({}, "BA").get());
    auto collection = Create<IBidirectionalFiberCollection>(CLSID_BidirectionalFiberCollection);
    call(collection.get(), &IBidirectionalFiberCollection::Add, fiber.get());
    put(document.get(), &ITraceStore::put_BidirectionalFibers, collection.get());
    return document;
}

// The document must hold a bidirectional fibre with at least one pair, since item 0 is taken from
// both collections without a check of their counts.
ComPtr<IBidirectionalTrace> firstPair(ITraceStore* document)
{
    auto fiber = itemOf(get(document, &ITraceStore::get_BidirectionalFibers), 0);
    return itemOf(get(fiber.get(), &IBidirectionalFiber::get_BidirectionalTraces), 0);
}

// Each put gives a value and its width in bytes, low byte first, and the order of the calls is the
// layout, so a field added, dropped or resized shifts everything after it. The two comments are
// the only parts whose length depends on the caller.
LittleEndianBytes twoKeyEvents(const char* startComment, const char* endComment)
{
    LittleEndianBytes keyEvents;
    keyEvents.put(2, 2);
    // Negative values are cast to the unsigned type of the field's width, which keeps their two's
    // complement form: -120 becomes 0xFF88 and is written as 88 FF.
    keyEvents.put(1, 2).put(0, 4).put(0, 2).put(static_cast<std::uint16_t>(-120), 2).put(static_cast<std::uint32_t>(-50000), 4);
    keyEvents.chars("1F9999", 6).chars("LS", 2).chars("", 20).cstr(startComment);
    keyEvents.put(2, 2).put(75, 4).put(350, 2).put(500, 2).put(static_cast<std::uint32_t>(-40000), 4);
    keyEvents.chars("1E9999", 6).chars("LS", 2).chars("", 20).cstr(endComment);
    keyEvents.put(800, 4).put(0, 4).put(75, 4).put(30000, 2).put(0, 4).put(75, 4);
    return keyEvents;
}

std::vector<std::uint8_t> independentSorFile()
{
    auto writer = IndependentSorWriter::withRequiredBlocks(200);
    writer.add("KeyEvents", twoKeyEvents("start", "end"));
    LittleEndianBytes points;
    // The point count stands twice, before the values and with the scale of 1000, and both must
    // match the four values that follow.
    points.put(4, 4).put(1, 2).put(4, 4).put(1000, 2).put(60000, 2).put(59000, 2).put(58000, 2).put(57500, 2);
    writer.add("DataPts", points);
    return writer.bytes();
}

std::vector<std::uint8_t> otherMakersSorFile()
{
    constexpr std::uint32_t kPoints = 6000;
    // Starts from an empty writer, not from withRequiredBlocks as the small file does, so the
    // general, supplier and fixed parameters are all added here with contents of their own.
    IndependentSorWriter writer(200);
    LittleEndianBytes gen;
    gen.chars("EN", 2).cstr("CABLE-9").cstr("F-17").put(652, 2).put(1550, 2).cstr("North").cstr("South").cstr("");
    gen.chars("BC", 2).put(0, 4).put(0, 4).cstr("OP").cstr("");
    writer.add("GenParams", gen);
    LittleEndianBytes sup;
    sup.cstr("Maker").cstr("OT-5").cstr("MS-1").cstr("OM-2").cstr("OS-3").cstr("7.3").cstr("");
    writer.add("SupParams", sup);
    LittleEndianBytes fxd;
    // The time leaves 11 when divided by 60, so a reader or writer that rounds to whole minutes
    // changes it. The 1550 here repeats the one in GenParams.
    fxd.put(1150538471, 4).chars("mt", 2).put(1550, 2).put(0, 4).put(0, 4);
    // kPoints goes in here and twice more in DataPts; using the one constant keeps the three
    // counts equal.
    fxd.put(1, 2).put(100, 2).put(250000, 4).put(kPoints, 4).put(146770, 4).put(770, 2).put(1256, 4).put(150, 2);
    fxd.put(400000, 4).put(0, 4);
    fxd.put(0, 4).put(65535, 2).put(1000, 2).put(0, 2).put(50, 2).put(65000, 2).put(6000, 2);
    fxd.chars("ST", 2).put(0, 8).put(0, 8);
    writer.add("FxdParams", fxd);
    writer.add("KeyEvents", twoKeyEvents("Link Start", "far end"));
    LittleEndianBytes points;
    points.put(kPoints, 4).put(1, 2).put(kPoints, 4).put(1000, 2);
    // Multiplying before the integer division keeps the slope of 11/6 per point; 11 / 6 alone
    // would be 1. Point 2999 is 35498, and point 3000 is 30000 + 5500 + 350 = 35850, the step
    // being 350 thousandths of a dB. The last point is 41348, which fits the two bytes.
    for (std::uint32_t i = 0; i < kPoints; ++i)
        points.put(30000 + i * 11 / 6 + (i >= 3000 ? 350 : 0), 2);
    writer.add("DataPts", points);
    return writer.bytes();
}

// Needs a fibre with at least one trace in first place; for a document that may hold only pairs,
// check the fibre count first, as leadingTrace does in the round-trip test.
ComPtr<ISinglePulseTrace> firstTrace(ITraceStore* document)
{
    auto fiber = itemOf(get(document, &ITraceStore::get_Fibers), 0);
    return require<ISinglePulseTrace>(itemOf(get(fiber.get(), &IFiber::get_Traces), 0));
}

// Keeps the table's order, so two summaries can be compared entry by entry; a trace from
// buildTrace gives seven entries. A section keeps type, status and loss at 0, and its own loss is
// not copied.
std::vector<EventSummary> summariseEvents(ITrace* trace)
{
    std::vector<EventSummary> items;
    auto table = get(trace, &ITrace::get_EventTable);
    // The table is tested before it is counted, so a trace without one gives an empty list.
    for (LONG i = 0; table && i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        EventSummary summary;
        summary.position = get(item.get(), &IEvent::get_Position);
        summary.length = get(item.get(), &IEvent::get_Length);
        if (auto section = item.as<IFiberSection>()) {
            summary.section = true;
            summary.cursorA = get(section.get(), &IFiberSection::get_CursorA);
            summary.cursorB = get(section.get(), &IFiberSection::get_CursorB);
        } else {
            // Whatever is not a section has to be a physical event; require insists on that, where
            // as above merely asks.
            auto event = require<IPhysicalEvent>(item);
            summary.type = get(event.get(), &IPhysicalEvent::get_Type);
            summary.status = get(event.get(), &IPhysicalEvent::get_Status);
            summary.cursorA = get(event.get(), &IPhysicalEvent::get_CursorA);
            summary.cursorB = get(event.get(), &IPhysicalEvent::get_CursorB);
            summary.loss = get(event.get(), &IPhysicalEvent::get_Loss);
        }
        items.push_back(summary);
    }
    return items;
}

// If the array cannot be read as 16-bit values the result is an empty vector, the same as for a
// trace without samples. Compare sizes before values, or a loop over the shorter list passes
// without checking anything.
std::vector<std::uint16_t> rawSamplesOf(const ComPtr<ISinglePulseTrace>& trace)
{
    return get(require<IRawSamples>(trace).get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>().value_or(
        std::vector<std::uint16_t>());
}

} // namespace transcoder_test
