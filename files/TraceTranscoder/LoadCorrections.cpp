/*
 * Fills in or recomputes values of a loaded document: fibre codes of sections, backscatter of the
 * internal fibre, and positions of event cursors. Each public function walks the document and
 * leaves out branches whose collections are absent. Plain traces get absolute cursor positions
 * from one DerivedValues, bound to each trace in turn, while bidirectional traces use two at once
 * and count from the launch level of each direction. The functions write straight into the
 * document's objects and then call clearModified at the level they worked on.
 */
#include "files/TraceTranscoder/LoadCorrections.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/DerivedValues.h"
#include "files/TraceTranscoder/FiberDefaults.h"
#include "files/TraceTranscoder/ObjectCopy.h"
#include "files/TraceTranscoder/TranscoderErrors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace transcoder {
namespace {

// Walks every trace of every fibre of the document, in order.
void forEachTrace(ITraceStore* document, const std::function<void(IFiber*, ITrace*)>& visit)
{
    // A document of bidirectional fibres only has no fibre collection.
    auto fibers = get(document, &ITraceStore::get_Fibers);
    if (!fibers)
        return;
    for (LONG f = 0; f < countOf(fibers); ++f) {
        auto fiber = itemOf(fibers, f);
        auto traces = get(fiber.get(), &IFiber::get_Traces);
        if (!traces)
            continue;
        // Both pointers are lent for the call only: the trace's ComPtr is a temporary that ends
        // with it, so a visitor that wants to keep the trace needs a reference of its own.
        for (LONG t = 0; t < countOf(traces); ++t)
            visit(fiber.get(), itemOf(traces, t).get());
    }
}

bool isOldInstrument(const std::array<int, 4>& version)
{
    for (int number : version) {
        if (number == -1)
            return false;
    }
    return version[0] <= 1 && version[1] <= 14 && version[2] <= 2 && version[3] <= 82;
}

void fixTraceSections(ITrace* trace, EFiberCode code)
{
    auto sections = get(trace, &ITrace::get_PhysicalFiberCharacteristics);
    if (!sections)
        return;
    const bool old = isOldInstrument(ReadInstrumentVersion(trace));
    for (LONG i = 0; i < countOf(sections); ++i) {
        auto section = itemOf(sections, i).as<IPhysicalFiberSectionCharacteristics2>();
        if (!section)
            continue;
        // A code already set is kept, except from an old instrument, whose codes are replaced even
        // when present; -1 stands for a code not set.
        if (get(section.get(), &IPhysicalFiberSectionCharacteristics2::get_FiberCode) != -1 && !old)
            continue;
        put(section.get(), &IPhysicalFiberSectionCharacteristics2::put_FiberCode, code);
        clearModified(section.get());
    }
}

// Fills the value only where it is NaN or 0 and keeps any other. The default depends on
// wavelength, fibre code and model; the code comes from the module, or without one from the first
// section, and if neither is there an error is raised.
void fixTraceBackscatter(ITrace* trace)
{
    auto trace2 = comQuery<ITrace2>(trace);
    if (!trace2)
        return;
    const double rbs = get(trace2.get(), &ITrace2::get_RbsInternalModuleFiber);
    if (!std::isnan(rbs) && rbs != 0.0)
        return;
    // Stays in force when there is no module or the module has no model number to ask for.
    int model = 155;
    EFiberCode code = FiberB;
    if (auto module = get(trace, &ITrace::get_ModuleInformation)) {
        code = get(module.get(), &IModuleInformation::get_FiberCode);
        if (auto orca = module.as<IModuleOrcaInformation>())
            model = get(orca.get(), &IModuleOrcaInformation::get_ModelNumber);
    } else {
        auto sections = get(trace, &ITrace::get_PhysicalFiberCharacteristics);
        ComPtr<IPhysicalFiberSectionCharacteristics2> first;
        if (sections && countOf(sections) > 0)
            first = itemOf(sections, 0).as<IPhysicalFiberSectionCharacteristics2>();
        if (!first)
            raiseTranscoderError(E_NO_FIBER_CODE);
        code = get(first.get(), &IPhysicalFiberSectionCharacteristics2::get_FiberCode);
    }
    auto settings = require<IAcquisitionSettings>(ComPtr<ITrace>(trace));
    const double wavelength = get(settings.get(), &IAcquisitionSettings::get_Wavelength);
    put(trace2.get(), &ITrace2::put_RbsInternalModuleFiber, DefaultBackscatterFor(wavelength, code, model));
    clearModified(trace);
}

// A trace without events has no cursor to place: binding the measurements would convert its
// samples for nothing, a good part of loading a long trace.
void updateTracePositions(ITrace* trace, DerivedValues& measurements)
{
    auto events = get(trace, &ITrace::get_EventTable);
    if (!events || countOf(events) == 0)
        return;
    // Binding comes before the first conversion, since indexToDistance works on the trace last
    // set.
    measurements.setTrace(trace);
    auto distance = [&](LONG index) { return measurements.indexToDistance(index); };
    for (LONG i = 0; i < countOf(events); ++i) {
        auto item = itemOf(events, i);
        // An item is either an event with four cursors or a section with two; one that offers
        // neither of the newer interfaces has no place for these positions and is passed over.
        if (auto event = item.as<IPhysicalEvent2>()) {
            put(event.get(), &IPhysicalEvent2::put_CursorAPosition, distance(get(event.get(), &IPhysicalEvent::get_CursorA)));
            put(event.get(), &IPhysicalEvent2::put_CursorBPosition, distance(get(event.get(), &IPhysicalEvent::get_CursorB)));
            put(event.get(), &IPhysicalEvent2::put_SubCursorAPosition,
                distance(get(event.get(), &IPhysicalEvent::get_SubCursorA)));
            put(event.get(), &IPhysicalEvent2::put_SubCursorBPosition,
                distance(get(event.get(), &IPhysicalEvent::get_SubCursorB)));
        } else if (auto section = item.as<IFiberSection2>()) {
            put(section.get(), &IFiberSection2::put_CursorAPosition, distance(get(section.get(), &IFiberSection::get_CursorA)));
            put(section.get(), &IFiberSection2::put_CursorBPosition, distance(get(section.get(), &IFiberSection::get_CursorB)));
        }
    }
}

// One direction of a bidirectional trace: its measurements and the launch level they count from.
struct Side {
    // Held by reference, so the DerivedValues must stay bound to this side's trace for as long as
    // the Side is used.
    DerivedValues& measurements;
    double launch = 0.0;

    // With a launch level at 50.0, an index lying at 1250.0 gives 1200.0.
    double at(LONG index) { return measurements.indexToDistance(index) - launch; }
};

// Without an event table or a launch event the answer is 0.0, and positions then count from the
// start of the trace.
double launchLevelPosition(ITrace* trace)
{
    auto events = get(trace, &ITrace::get_EventTable);
    if (!events)
        return 0.0;
    auto launch = get(events.get(), &IEventCollection::get_LaunchLevelEvent);
    return launch ? get(launch.get(), &IEvent::get_Position) : 0.0;
}

// The B side keeps its sub-cursor A unbounded, as files written so depend on it.
void placePhysicalEvent(IPhysicalEvent* event, Side& side, bool boundSubCursorA)
{
    // The position belongs to the basic interface and is written for every event; the four cursor
    // positions need the newer one.
    put(event, &IEvent::put_Position, side.at(get(event, &IPhysicalEvent::get_CursorA)));
    auto event2 = comQuery<IPhysicalEvent2>(event);
    if (!event2)
        return;
    const LONG subCursorA = get(event, &IPhysicalEvent::get_SubCursorA);
    put(event2.get(), &IPhysicalEvent2::put_SubCursorAPosition, side.at(boundSubCursorA ? std::max<LONG>(subCursorA, 0) : subCursorA));
    put(event2.get(), &IPhysicalEvent2::put_CursorAPosition, side.at(get(event, &IPhysicalEvent::get_CursorA)));
    put(event2.get(), &IPhysicalEvent2::put_CursorBPosition, side.at(get(event, &IPhysicalEvent::get_CursorB)));
    put(event2.get(), &IPhysicalEvent2::put_SubCursorBPosition, side.at(get(event, &IPhysicalEvent::get_SubCursorB)));
}

// The length is the distance of the cursor span less the launch level, a quirk kept because
// stored bidirectional files hold lengths computed so.
void placeFiberSection(IFiberSection* section, Side& side, bool orderCursors)
{
    LONG a = get(section, &IFiberSection::get_CursorA);
    LONG b = get(section, &IFiberSection::get_CursorB);
    // Swapping serves the position and the length only: cursors 3000/1000 give the position of
    // 1000 and a span of 2000 instead of -2000. The cursor positions below are still written from
    // the cursors as stored.
    if (orderCursors && a > b)
        std::swap(a, b);
    put(section, &IEvent::put_Position, side.at(a));
    put(section, &IEvent::put_Length, side.at(b - a));
    if (auto section2 = comQuery<IFiberSection2>(section)) {
        put(section2.get(), &IFiberSection2::put_CursorAPosition, side.at(get(section, &IFiberSection::get_CursorA)));
        put(section2.get(), &IFiberSection2::put_CursorBPosition, side.at(get(section, &IFiberSection::get_CursorB)));
    }
}

// Places a pair only when both directions exist and are of the same kind, two events or two
// sections. A mixed pair is left as it was, neither side being touched.
void placeBidirectionalEvent(IBidirectionalEvent* item, Side& ab, Side& ba)
{
    auto eventAB = get(item, &IBidirectionalEvent::get_EventAB);
    auto eventBA = get(item, &IBidirectionalEvent::get_EventBA);
    if (!eventAB || !eventBA)
        return;
    auto physicalAB = eventAB.as<IPhysicalEvent>();
    auto physicalBA = eventBA.as<IPhysicalEvent>();
    if (physicalAB && physicalBA) {
        placePhysicalEvent(physicalAB.get(), ab, true);
        placePhysicalEvent(physicalBA.get(), ba, false);
        return;
    }
    auto sectionAB = eventAB.as<IFiberSection>();
    auto sectionBA = eventBA.as<IFiberSection>();
    if (!sectionAB || !sectionBA)
        return;
    placeFiberSection(sectionAB.get(), ab, false);
    placeFiberSection(sectionBA.get(), ba, true);
}

// Both directions are bound before the loop because each pair needs both. The launch levels are
// read once here, before any position is rewritten, so the origin cannot shift while events are
// being placed.
void placeBidirectionalTrace(IBidirectionalTrace* trace, DerivedValues& measuresAB, DerivedValues& measuresBA)
{
    auto traceAB = get(trace, &IBidirectionalTrace::get_TraceAB);
    auto traceBA = get(trace, &IBidirectionalTrace::get_TraceBA);
    if (!traceAB || !traceBA)
        return;
    measuresAB.setTrace(traceAB.get());
    measuresBA.setTrace(traceBA.get());
    Side ab { measuresAB, launchLevelPosition(traceAB.get()) };
    Side ba { measuresBA, launchLevelPosition(traceBA.get()) };
    auto events = get(trace, &IBidirectionalTrace::get_EventTable);
    if (!events)
        return;
    for (LONG i = 0; i < countOf(events); ++i)
        placeBidirectionalEvent(itemOf(events, i).get(), ab, ba);
}

} // namespace

// Answers -1 for each number it cannot read, and four times -1 if the text does not start with the
// expected module name. "InstrumentOrca.dll 1.14.2" gives 1, 14, 2, -1, which isOldInstrument does
// not count as old.
std::array<int, 4> ReadInstrumentVersion(ITrace* trace)
{
    std::array<int, 4> version { -1, -1, -1, -1 };
    auto context = get(trace, &ITrace::get_SoftwareContext);
    if (!context)
        return version;
    const std::string text = get(context.get(), &ISoftwareContext::get_InstrumentVersion).utf8();
    // The expected name is 18 characters long, which sets the scan width; the 19th byte holds the
    // terminator.
    char word[19] {};
    if (std::sscanf(text.c_str(), "%18s", word) != 1 || std::string_view(word) != "InstrumentOrca.dll")
        return version;
    std::sscanf(text.c_str() + std::string_view(word).size(), " %d.%d.%d.%d", &version[0], &version[1], &version[2],
        &version[3]);
    return version;
}

// Gives each trace's sections the fibre code of the trace's module. A trace without one uses the
// code last in force within the fibre: that of an earlier trace's module, or else the fibre's own.
void FixSectionFiberCodes(ITraceStore* document)
{
    auto fibers = get(document, &ITraceStore::get_Fibers);
    if (!fibers)
        return;
    for (LONG f = 0; f < countOf(fibers); ++f) {
        auto fiber = itemOf(fibers, f);
        EFiberCode code = get(fiber.get(), &IFiber::get_FiberCode);
        auto traces = get(fiber.get(), &IFiber::get_Traces);
        if (!traces)
            continue;
        for (LONG t = 0; t < countOf(traces); ++t) {
            auto trace = itemOf(traces, t);
            if (auto module = get(trace.get(), &ITrace::get_ModuleInformation))
                code = get(module.get(), &IModuleInformation::get_FiberCode);
            fixTraceSections(trace.get(), code);
        }
    }
}

// Where a trace has no module, the code is taken from its first section. Run after
// FixSectionFiberCodes, this finds the code filled in there instead of a -1.
void FixInternalFiberBackscatter(ITraceStore* document)
{
    forEachTrace(document, [](IFiber*, ITrace* trace) { fixTraceBackscatter(trace); });
}

void UpdateBidirectionalPositions(ITraceStore* document)
{
    auto fibers = get(document, &ITraceStore::get_BidirectionalFibers);
    if (!fibers)
        return;
    // Created once and bound anew for each trace. They are separate from the measurements given to
    // UpdateEventPositions, so that object's binding is not disturbed.
    const auto measuresAB = createDerivedValues();
    const auto measuresBA = createDerivedValues();
    if (!measuresAB || !measuresBA)
        return;
    for (LONG f = 0; f < countOf(fibers); ++f) {
        auto traces = get(itemOf(fibers, f).get(), &IBidirectionalFiber::get_BidirectionalTraces);
        if (!traces)
            continue;
        for (LONG t = 0; t < countOf(traces); ++t)
            placeBidirectionalTrace(itemOf(traces, t).get(), *measuresAB, *measuresBA);
    }
    clearModified(fibers.get());
}

// Bidirectional traces are updated even when no measurements are given; only the plain traces need
// them.
void UpdateEventPositions(ITraceStore* document, DerivedValues* measurements)
{
    UpdateBidirectionalPositions(document);
    if (!measurements)
        return;
    forEachTrace(document, [&](IFiber*, ITrace* trace) { updateTracePositions(trace, *measurements); });
    if (auto fibers = get(document, &ITraceStore::get_Fibers))
        clearModified(fibers.get());
}

} // namespace transcoder
