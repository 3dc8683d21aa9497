/*
 * Prepares two one-directional trace documents for pairing by finding the wavelengths they share
 * and removing the traces and fibres that don't belong to the pair. Nearly everything works on the
 * document's first fibre, reached through one helper that answers a null document or an empty
 * fibre collection with a null pointer. Counting a null collection gives 0, so the loops need no
 * checks of their own. Failed calls on the object model are thrown as errors, and the removals
 * change the document passed in.
 */
#include "app/Duve/files/BidirPairing.h"

#include "platform/server/ObjectCalls.h"

#include <cmath>

using object_calls::Require;

namespace bidir_pairing {

namespace {

ComPtr<ITraceCollection> firstTraces(ITraceStore* document)
{
    if (!document)
        return {};
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(document->get_Fibers(fibers.put()), document);
    LONG count = 0;
    if (fibers)
        throwIfFailed(fibers->get_Count(&count), fibers.get());
    if (count == 0)
        return {};
    ComPtr<IFiber> fiber;
    throwIfFailed(fibers->get_Item(0, fiber.put()), fibers.get());
    ComPtr<ITraceCollection> traces;
    if (fiber)
        throwIfFailed(fiber->get_Traces(traces.put()), fiber.get());
    return traces;
}

LONG countOf(ITraceCollection* traces)
{
    LONG count = 0;
    if (traces)
        throwIfFailed(traces->get_Count(&count), traces);
    return count;
}

// A null trace is thrown as an error although the call itself succeeded, so callers can use the
// result without a check.
ComPtr<ITrace> traceAt(ITraceCollection* traces, LONG index)
{
    ComPtr<ITrace> trace;
    throwIfFailed(traces->get_Item(index, trace.put()), traces);
    if (!trace)
        throwIfFailed(E_POINTER);
    return trace;
}

double nanometres(ITrace* trace)
{
    auto settings = Require<IAcquisitionSettings>(trace);
    double metres = 0.0;
    throwIfFailed(settings->get_Wavelength(&metres), settings.get());
    // The object model gives metres: 1.55e-6 becomes 1550.
    return metres * 1e9;
}

} // namespace

std::vector<double> WavelengthsNm(ITraceStore* document)
{
    std::vector<double> out;
    auto traces = firstTraces(document);
    for (LONG i = 0; i < countOf(traces.get()); ++i)
        out.push_back(nanometres(traceAt(traces.get(), i).get()));
    return out;
}

std::vector<double> CommonWavelengths(const std::vector<double>& ab, const std::vector<double>& ba)
{
    std::vector<double> common;
    // The values kept are those of ba, in the order of ab: {1310, 1550} against {1550.4, 1310.2}
    // gives {1310.2, 1550.4}. A ba value close to two ab values is listed twice, which does no
    // harm when the list is used as a filter.
    for (double a : ab)
        for (double w : ba)
            if (a - 1 <= w && w <= a + 1)
                common.push_back(w);
    return common;
}

void KeepMatchingTraces(ITraceStore* document, const std::vector<double>& common)
{
    auto traces = firstTraces(document);
    // Goes from the end so that a removal doesn't shift the traces still to be visited. With an
    // empty common list every trace is removed.
    for (LONG i = countOf(traces.get()) - 1; i >= 0; --i) {
        const double w = nanometres(traceAt(traces.get(), i).get());
        bool matches = false;
        for (double c : common)
            matches = matches || std::fabs(w - c) < 1.0;
        if (!matches)
            throwIfFailed(traces->RemoveAt(i), traces.get());
    }
}

void KeepFirstFiber(ITraceStore* document)
{
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(document->get_Fibers(fibers.put()), document);
    LONG count = 0;
    if (fibers)
        throwIfFailed(fibers->get_Count(&count), fibers.get());
    // Stops at 1, so index 0 is never removed, and a document with one fibre or none is left as it
    // was. The document itself must not be null here.
    for (LONG i = count - 1; i >= 1; --i)
        throwIfFailed(fibers->RemoveAt(i), fibers.get());
}

bool TracesHaveEvents(ITraceStore* document)
{
    auto traces = firstTraces(document);
    for (LONG i = 0; i < countOf(traces.get()); ++i) {
        auto trace = traceAt(traces.get(), i);
        ComPtr<IEventCollection> events;
        throwIfFailed(trace->get_EventTable(events.put()), trace.get());
        LONG count = 0;
        if (events)
            throwIfFailed(events->get_Count(&count), events.get());
        // A missing event table leaves the count at 0 and fails like an empty one. With no traces
        // at all the loop doesn't run and the answer is true, so HasTraces has to be asked
        // separately.
        if (count <= 1)
            return false;
    }
    return true;
}

bool IsBidirectional(ITraceStore* document)
{
    ComPtr<IBidirectionalFiberCollection> pairs;
    throwIfFailed(document->get_BidirectionalFibers(pairs.put()), document);
    LONG count = 0;
    if (pairs)
        throwIfFailed(pairs->get_Count(&count), pairs.get());
    return count > 0;
}

bool HasTraces(ITraceStore* document)
{
    return firstTraces(document) != nullptr;
}

} // namespace bidir_pairing
