#include "files/TraceTranscoder/SorUserOffset.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/SorUnits.h"

#include <vector>

namespace transcoder {
namespace {

constexpr SHORT kMarkers = 5;

// The time of the table's first event from the front panel, from which the save counted the
// events' times.
std::int64_t firstEventTime(ITrace* trace)
{
    auto table = get(trace, &ITrace::get_EventTable);
    auto sections = get(trace, &ITrace::get_PhysicalFiberCharacteristics);
    if (!table || countOf(table) == 0 || !sections || countOf(sections) == 0)
        return 0;
    auto fibre = itemOf(sections, 0);
    return DistanceToSorTime(get(itemOf(table, 0).get(), &IEvent::get_Position),
        get(fibre.get(), &IPhysicalFiberSectionCharacteristics::get_Ior),
        get(fibre.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor));
}

} // namespace

bool CountKeyEventsFromUserOffset(ISorCodecData* sor, ITrace* trace, LONG userOffset)
{
    auto keyEvents = get(sor, &ISorCodecData::get_KeyEvents);
    if (!keyEvents)
        return true;
    const std::int64_t propagationShift = firstEventTime(trace) - userOffset;
    struct Times {
        std::int64_t propagation;
        std::int64_t markers[kMarkers];
    };
    std::vector<Times> times;
    for (LONG k = 0; k < countOf(keyEvents); ++k) {
        auto event = itemOf(keyEvents, k);
        Times t {get(event.get(), &IKeyEvent::get_PropagationTime) + propagationShift, {}};
        if (t.propagation < 0)
            return false;
        for (SHORT m = 0; m < kMarkers; ++m)
            if ((t.markers[m] = get(event.get(), &IKeyEvent::get_MarkerLocation, m) - std::int64_t(userOffset)) < 0)
                return false;
        times.push_back(t);
    }
    const auto finish = [&](auto getter) { return get(keyEvents.get(), getter) - std::int64_t(userOffset); };
    const auto endToEnd = finish(&IKeyEvents::get_FinishMarkerPositionEndToEnd);
    const auto returnLoss = finish(&IKeyEvents::get_FinishMarkerPositionOpticalReturnLoss);
    if (endToEnd < 0 || returnLoss < 0)
        return false;
    for (LONG k = 0; k < countOf(keyEvents); ++k) {
        auto event = itemOf(keyEvents, k);
        put(event.get(), &IKeyEvent::put_PropagationTime, static_cast<LONG>(times[std::size_t(k)].propagation));
        for (SHORT m = 0; m < kMarkers; ++m)
            call(event.get(), &IKeyEvent::put_MarkerLocation, m, static_cast<LONG>(times[std::size_t(k)].markers[m]));
    }
    put(keyEvents.get(), &IKeyEvents::put_FinishMarkerPositionEndToEnd, static_cast<LONG>(endToEnd));
    put(keyEvents.get(), &IKeyEvents::put_FinishMarkerPositionOpticalReturnLoss, static_cast<LONG>(returnLoss));
    return true;
}

} // namespace transcoder
