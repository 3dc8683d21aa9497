/*
 * Reads from an opened trace document the curves and texts shown as its preview. PreviewCurvesOf
 * takes either the bidirectional pairs or the first fibre's traces, converts their samples to
 * graph levels, and gives each curve its start and end distance while raising a common level
 * maximum. PreviewInfoOf collects the texts in a fixed order. The two treat errors differently: a
 * failure while collecting curves reaches the caller, whereas the texts catch ComError and return
 * what was filled in before it.
 */
#include "app/Duve/files/PreviewContent.h"

#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/FileFunctions.h"
#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/display/GraphLevels.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/SafeArrayValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using object_calls::Require;

// Named: the unity build puts other files' helpers beside these.
namespace preview_content {

// Callers get a non-null item or an exception: both a missing collection and an item that comes
// back null raise E_POINTER, so results are used without a further check.
template <class Collection, class Item>
ComPtr<Item> itemOf(Collection* collection, LONG index)
{
    if (!collection)
        throwIfFailed(E_POINTER);
    ComPtr<Item> item;
    throwIfFailed(collection->get_Item(index, item.put()), collection);
    if (!item)
        throwIfFailed(E_POINTER);
    return item;
}

// A null collection counts as empty, so loops over it simply do not run.
template <class Collection>
LONG countOf(Collection* collection)
{
    LONG count = 0;
    if (collection)
        throwIfFailed(collection->get_Count(&count), collection);
    return count;
}

ComPtr<IFiber> firstFiber(ITraceStore* document)
{
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(document->get_Fibers(fibers.put()), document);
    return itemOf<IFiberCollection, IFiber>(fibers.get(), 0);
}

// Copies the collection into a vector of owning pointers, so the traces stay alive after the fibre
// and the collection are released.
std::vector<ComPtr<ITrace>> tracesOf(IFiber* fiber)
{
    ComPtr<ITraceCollection> collection;
    throwIfFailed(fiber->get_Traces(collection.put()), fiber);
    if (!collection)
        throwIfFailed(E_POINTER);
    std::vector<ComPtr<ITrace>> traces;
    for (LONG i = 0; i < countOf(collection.get()); ++i)
        traces.push_back(itemOf<ITraceCollection, ITrace>(collection.get(), i));
    return traces;
}

// The distance of sample i: the trace's period, group index and helix factor.
struct DistanceScale {
    // A period of 0 is only a placeholder until scaleOf fills it in.
    double period = 0.0;
    double ior = 1.0;
    double helix = 0.0;
    double at(int index) const { return SampleToDistance(index, period, ior, helix, 0); }
};

// The index and helix factor of the first fibre section serve for the whole trace. A trace without
// any section raises E_POINTER through itemOf.
DistanceScale scaleOf(ITrace* trace)
{
    DistanceScale scale;
    auto pulse = Require<ISinglePulseTrace>(trace);
    throwIfFailed(pulse->get_SamplingPeriod(&scale.period), pulse.get());
    ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
    throwIfFailed(trace->get_PhysicalFiberCharacteristics(sections.put()), trace);
    auto section = itemOf<IPhysicalFiberSectionCharacteristicsCollection, IPhysicalFiberSectionCharacteristics>(
        sections.get(), 0);
    throwIfFailed(section->get_Ior(&scale.ior), section.get());
    throwIfFailed(section->get_HelixFactor(&scale.helix), section.get());
    return scale;
}

// The trace's samples in the engine's 1/1024 dB, as the graph takes them: a trace whose samples
// are in another scale would otherwise be drawn off the pane.
std::vector<std::int32_t> levelsOf(ITrace* trace)
{
    // Samples are read as unsigned 16-bit values; an array that does not convert to them becomes
    // an empty list, which addFirstFiber leaves out.
    auto raw = Require<IRawSamples>(trace);
    SAFEARRAY* array = nullptr;
    throwIfFailed(raw->get_RawSamples(&array), raw.get());
    const auto values = SafeArrayValue(array).toVector<std::uint16_t>().value_or(std::vector<std::uint16_t>{});
    // 1024 steps per dB is assumed for a trace that does not offer ISinglePulseTrace2; otherwise
    // the trace's own factor replaces it.
    double scale = 1024.0;
    if (auto pulse2 = object_calls::Query<ISinglePulseTrace2>(trace))
        throwIfFailed(pulse2->get_ScaleFactor(&scale), pulse2.get());
    return ToGraphLevels(values, static_cast<long>(values.size()), scale, false);
}

// The level range's top: the largest display range of the traces drawn, raised as the graph
// raises it when a trace's levels would lie above it.
void raiseLevel(PreviewCurves& out, ITrace* trace, const std::vector<std::int32_t>& levels)
{
    double range = 0.0;
    throwIfFailed(trace->get_DisplayRange(&range), trace);
    const double top = LevelRangeTop(levels, range);
    // The first trace sets the maximum whatever its value, later ones only raise it. This relies
    // on being called before the trace's curve is added, and before its samples are moved away.
    if (out.curves.empty() || top > out.levelMaximum)
        out.levelMaximum = top;
}

LONG cursorOf(IPhysicalEvent* event)
{
    if (!event)
        throwIfFailed(E_POINTER);
    LONG cursor = 0;
    throwIfFailed(event->get_CursorA(&cursor), event);
    return cursor;
}

ComPtr<IEventCollection> eventsOf(ITrace* trace)
{
    ComPtr<IEventCollection> events;
    throwIfFailed(trace->get_EventTable(events.put()), trace);
    if (!events)
        throwIfFailed(E_POINTER);
    return events;
}

// The limit is tested before the samples are read, so traces beyond the fourth curve cost no
// conversion. Traces without samples do not use up a place.
void addFirstFiber(PreviewCurves& out, ITraceStore* document)
{
    for (const auto& trace : tracesOf(firstFiber(document).get())) {
        if (out.curves.size() == PreviewCurves::kMostCurves)
            return;
        auto samples = levelsOf(trace.get());
        if (samples.empty())
            continue;
        const DistanceScale scale = scaleOf(trace.get());
        // The count is taken before the samples are moved into the curve. The last of n samples
        // has index n - 1, so 1000 samples run from the distance of index 0 to that of index 999.
        const int n = static_cast<int>(samples.size());
        raiseLevel(out, trace.get(), samples);
        out.curves.push_back({std::move(samples), scale.at(0), scale.at(n - 1)});
    }
}

// Draws the first trace pair of each fibre, A->B as it is and B->A reversed and shifted so that
// the two spans line up. Both curves of a pair go in or neither does: the loop needs room for two,
// so with a limit of four it ends after two fibres.
void addPairs(PreviewCurves& out, IBidirectionalFiberCollection* fibers)
{
    for (LONG i = 0; i < countOf(fibers) && out.curves.size() + 2 <= PreviewCurves::kMostCurves; ++i) {
        auto fiber = itemOf<IBidirectionalFiberCollection, IBidirectionalFiber>(fibers, i);
        ComPtr<IBidirectionalTraceCollection> pairs;
        throwIfFailed(fiber->get_BidirectionalTraces(pairs.put()), fiber.get());
        auto pair = itemOf<IBidirectionalTraceCollection, IBidirectionalTrace>(pairs.get(), 0);
        ComPtr<ITrace> ab;
        ComPtr<ITrace> ba;
        throwIfFailed(pair->get_TraceAB(ab.put()), pair.get());
        throwIfFailed(pair->get_TraceBA(ba.put()), pair.get());
        if (!ab || !ba)
            throwIfFailed(E_POINTER);
        ComPtr<IPhysicalEvent> spanStart;
        // The A->B trace gives its span start and the B->A trace its span end, because seen from
        // opposite ends these are the same point of the fibre.
        throwIfFailed(eventsOf(ab.get())->get_SpanStartEvent(spanStart.put()), ab.get());
        ComPtr<IPhysicalEvent> spanEnd;
        throwIfFailed(eventsOf(ba.get())->get_SpanEndEvent(spanEnd.put()), ba.get());
        const LONG s = cursorOf(spanStart.get());
        const LONG e = cursorOf(spanEnd.get());
        auto samplesAB = levelsOf(ab.get());
        auto samplesBA = levelsOf(ba.get());
        const DistanceScale scaleAB = scaleOf(ab.get());
        const DistanceScale scaleBA = scaleOf(ba.get());
        const int nAB = static_cast<int>(samplesAB.size());
        const int nBA = static_cast<int>(samplesBA.size());
        // The span end mirrored into the reversed B->A trace, as a 16-bit index.
        const int m = static_cast<std::uint16_t>(nBA - e - 1);
        raiseLevel(out, ab.get(), samplesAB);
        out.curves.push_back({std::move(samplesAB), scaleAB.at(0), scaleAB.at(nAB - 1)});
        // Reversing moves sample i to nBA - 1 - i, the same mirroring as for m. With 1000 samples
        // and a span end at 899, m is 100 and that sample now stands at index 100.
        std::reverse(samplesBA.begin(), samplesBA.end());
        // Subtracting the shift puts index m of the reversed trace on the A->B span start: if m
        // lies at 500 m and the span start at 300 m, the shift is 200 m and the whole curve moves
        // 200 m to the left. Each trace uses its own scale, as their periods and indices may
        // differ.
        const double shift = scaleBA.at(m) - scaleAB.at(s);
        raiseLevel(out, ba.get(), samplesBA);
        out.curves.push_back({std::move(samplesBA), scaleBA.at(0) - shift, scaleBA.at(nBA - 1) - shift});
    }
}

CString text(UINT id, const char* english) { return CString(ProgramString(id, english)); }

CString bstrText(const Bstr& value) { return CString(value.utf8()); }

// The interface gives metres, so 1.55e-6 becomes 1550.
double wavelengthNm(ITrace* trace)
{
    auto settings = Require<IAcquisitionSettings>(trace);
    double metres = 0.0;
    throwIfFailed(settings->get_Wavelength(&metres), settings.get());
    return metres * 1e9;
}

// Duplicates are found by the rounded text, not the number: 1309.8 and 1310.2 both read "1310 nm"
// and appear once. The order is that of first appearance.
CString wavelengthList(const std::vector<ComPtr<ITrace>>& traces)
{
    std::vector<std::string> seen;
    for (const auto& trace : traces) {
        char value[32];
        std::snprintf(value, sizeof value, "%.0f nm", wavelengthNm(trace.get()));
        if (std::find(seen.begin(), seen.end(), value) == seen.end())
            seen.push_back(value);
    }
    std::string joined;
    for (const auto& each : seen)
        joined += (joined.empty() ? "" : ", ") + each;
    return CString(joined);
}

// The stored date is UTC and is shown as local date and time on two lines.
CString dateText(DATE utc)
{
    // A file without an acquisition date holds 0.
    if (utc <= 0)
        return {};
    return CString(FormatLocalDate(utc) + "\r\n" + FormatLocalTime(utc));
}

// Each text is stored as soon as it is read, so a failure at the ribbon still leaves the cable in
// the caller's info.
void fiberTexts(PreviewInfo& info, IFiber* fiber)
{
    Bstr value;
    throwIfFailed(fiber->get_Cable(value.put()), fiber);
    info.cable = bstrText(value);
    Bstr ribbon;
    throwIfFailed(fiber->get_Ribbon(ribbon.put()), fiber);
    info.subset = bstrText(ribbon);
    Bstr identifier;
    throwIfFailed(fiber->get_Identifier(identifier.put()), fiber);
    info.fiber = bstrText(identifier);
}

} // namespace preview_content

// Pairs take precedence: the first fibre is read only when the document returns no bidirectional
// collection at all. A null document gives no curves.
PreviewCurves PreviewCurvesOf(ITraceStore* document)
{
    PreviewCurves out;
    if (!document)
        return out;
    ComPtr<IBidirectionalFiberCollection> pairs;
    throwIfFailed(document->get_BidirectionalFibers(pairs.put()), document);
    if (pairs)
        preview_content::addPairs(out, pairs.get());
    else
        preview_content::addFirstFiber(out, document);
    return out;
}

// Several formats share the name "DUVE". A format not listed gives an empty text, not an error.
CString FormatNameOf(LONG format)
{
    switch (format) {
    case Qvt290:
    case Qvt270:
    case TraceStoreFormat: return "DUVE";
    case Bellcore: return "Bellcore 200";
    case Qvt250: return "QVT-250";
    case Bellcore100: return "Bellcore 100";
    case BellcoreOthers: return "Bellcore";
    case GNNettest: return "GN Nettest";
    case Tektronix: return "Tektronic";
    case LaserPrecision: return "Laser Precision";
    default: return "";
    }
}

// The order of the assignments decides what survives an error, since the catch below keeps info as
// far as it was filled. Exceptions other than ComError pass through.
PreviewInfo PreviewInfoOf(ITraceStore* document, LONG loadedFormat)
{
    PreviewInfo info;
    if (!document)
        return info;
    try {
        ComPtr<IBidirectionalFiberCollection> pairs;
        throwIfFailed(document->get_BidirectionalFibers(pairs.put()), document);
        // An empty collection is treated like none, so the document is then described by its first
        // fibre.
        if (pairs && preview_content::countOf(pairs.get()) > 0) {
            info.kind = preview_content::text(2007, "Bidirectional");
            // The loaded format is not consulted for a bidirectional document; the name is fixed.
            info.format = "DUVE";
            auto pairFiber = preview_content::itemOf<IBidirectionalFiberCollection, IBidirectionalFiber>(pairs.get(), 0);
            ComPtr<IFiber> fiber;
            throwIfFailed(pairFiber->get_FiberAB(fiber.put()), pairFiber.get());
            if (!fiber)
                throwIfFailed(E_POINTER);
            preview_content::fiberTexts(info, fiber.get());
            ComPtr<IBidirectionalTraceCollection> traces;
            throwIfFailed(pairFiber->get_BidirectionalTraces(traces.put()), pairFiber.get());
            // Only the A->B traces are listed, so the wavelengths shown are those of that
            // direction.
            std::vector<ComPtr<ITrace>> directions;
            for (LONG i = 0; i < preview_content::countOf(traces.get()); ++i) {
                ComPtr<ITrace> ab;
                throwIfFailed(preview_content::itemOf<IBidirectionalTraceCollection, IBidirectionalTrace>(traces.get(), i)->get_TraceAB(ab.put()),
                    traces.get());
                directions.push_back(ab);
            }
            info.wavelengths = preview_content::wavelengthList(directions);
            DATE date = 0;
            throwIfFailed(preview_content::itemOf<IBidirectionalTraceCollection, IBidirectionalTrace>(traces.get(), 0)->get_Date(&date),
                traces.get());
            info.date = preview_content::dateText(date);
            return info;
        }
        info.format = FormatNameOf(loadedFormat);
        auto fiber = preview_content::firstFiber(document);
        const auto traces = preview_content::tracesOf(fiber.get());
        info.kind = traces.size() == 1 ? preview_content::text(2008, "Single Wavelength") : preview_content::text(2009, "Multiple Wavelengths");
        preview_content::fiberTexts(info, fiber.get());
        info.wavelengths = preview_content::wavelengthList(traces);
        // This check guards front() below. The throw ends in the catch of this same function,
        // leaving the date empty and the other texts in place.
        if (traces.empty())
            throwIfFailed(E_POINTER);
        DATE date = 0;
        throwIfFailed(traces.front()->get_Date(&date), traces.front().get());
        info.date = preview_content::dateText(date);
    } catch (const ComError&) {
        // What could be read stays; the rest of the document is not there to show.
    }
    return info;
}
