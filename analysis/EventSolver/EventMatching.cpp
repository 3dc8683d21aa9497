/*
 * Compares two events, each passed with its trace as a loosely typed COM pointer, and derives a
 * default tolerance from a trace's pulse and first fibre section. For a comparison, each argument
 * is sorted into its single or bidirectional form and validated before it is reduced to an engine
 * event or a position. The engine decides a match from the two events alone; the traces serve only
 * to check the arguments. The IDispatch overloads forward to the IUnknown ones, so the logic
 * exists once.
 */
#include "analysis/EventSolver/EventMatching.h"

#include "platform/physics/Units.h"
#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/EventTableConversion.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/MatchEventDistance.h"

#include <cmath>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

constexpr double kToleranceMargin = 20.0;     // m beyond what the pulse covers

// A trace or an event argument, as whichever of its two kinds it answers.
struct TraceArgument {
    // Both interfaces are queried and both answers kept, so an object that answers neither is told
    // apart by valid() and one that answers both keeps both pointers.
    explicit TraceArgument(IUnknown* object)
        : single(Query<ITrace>(object)), bidirectional(Query<IBidirectionalTrace>(object)) { }
    bool valid() const { return single || bidirectional; }
    ComPtr<ITrace> single;
    ComPtr<IBidirectionalTrace> bidirectional;
};

struct EventArgument {
    explicit EventArgument(IUnknown* object)
        : single(Query<IPhysicalEvent>(object)), bidirectional(Query<IBidirectionalPhysicalEvent>(object)) { }
    bool valid() const { return single || bidirectional; }

    // The event itself, or the A->B event of a bidirectional one.
    std::unique_ptr<dsp::CPhysicalEvent> ToEngine() const
    {
        // The single form wins when an object answers both interfaces; Position() makes the same
        // choice.
        if (single)
            return ConvertEventToEngine(single.get());
        auto ab = get(bidirectional.get(), &IBidirectionalEvent::get_EventAB);
        return ConvertEventToEngine(Require<IPhysicalEvent>(ab.get()).get());
    }

    double Position() const
    {
        if (single)
            return get(single.get(), &IEvent::get_Position);
        // The distance uses the mean position of a bidirectional event, while ToEngine hands over
        // its A->B event, so the two methods can work from different positions of the same event.
        return get(bidirectional.get(), &IBidirectionalEvent::get_MeanPosition);
    }

    ComPtr<IPhysicalEvent> single;
    ComPtr<IBidirectionalPhysicalEvent> bidirectional;
};

// Requires the event to be of the same kind as its trace. A single trace with a purely
// bidirectional event raises needsPhysical; a purely bidirectional trace with a single event
// raises needsBidirectional.
void CheckPair(const TraceArgument& trace, const EventArgument& event, HRESULT needsPhysical, HRESULT needsBidirectional)
{
    if (trace.single && !event.single)
        RaiseError(needsPhysical);
    // A trace that answers both interfaces has already been held to the single rule, so it is
    // excluded here and does not need a bidirectional event as well.
    if (!trace.single && trace.bidirectional && !event.bidirectional)
        RaiseError(needsBidirectional);
}

} // namespace

HRESULT CEventMatching::MatchEvent(IUnknown* referenceTrace, IUnknown* referenceEvent, IUnknown* currentTrace,
    IUnknown* currentEvent, double tolerance, VARIANT_BOOL checkCursorAliasing, VARIANT_BOOL* value)
{
    return methodFrame(this, IID_IEventMatching, [&] {
        const TraceArgument refTrace(referenceTrace);
        const EventArgument refEvent(referenceEvent);
        const TraceArgument curTrace(currentTrace);
        const EventArgument curEvent(currentEvent);
        CheckOut(value);
        // The checks run in argument order, so with several bad arguments the caller gets the code
        // of the first one.
        if (!refTrace.valid())
            RaiseError(E_INVALID_REFERENCE_TRACE);
        if (!refEvent.valid())
            RaiseError(E_INVALID_REFERENCE_EVENT);
        if (!curTrace.valid())
            RaiseError(E_INVALID_CURRENT_TRACE);
        if (!curEvent.valid())
            RaiseError(E_INVALID_CURRENT_EVENT);
        // The pairs are checked only once all four arguments are known to be valid, so an error
        // here means a mismatch of kinds and not a missing object.
        CheckPair(refTrace, refEvent, E_REFERENCE_NEEDS_PHYSICAL_EVENT, E_REFERENCE_NEEDS_BIDIR_EVENT);
        CheckPair(curTrace, curEvent, E_CURRENT_NEEDS_PHYSICAL_EVENT, E_CURRENT_NEEDS_BIDIR_EVENT);
        const auto reference = refEvent.ToEngine();
        const auto current = curEvent.ToEngine();
        // VARIANT_TRUE is -1, so the flag is tested against 0 and not against 1.
        const int result =
            dsp::CMatchEventDistance().MatchEvents(reference.get(), current.get(), tolerance, checkCursorAliasing != 0);
        // These two results report a missing event and become errors; of the remaining results,
        // kMatch alone gives true.
        if (result == dsp::CMatchEventDistance::kNoReference)
            RaiseError(E_INVALID_REFERENCE_EVENT);
        if (result == dsp::CMatchEventDistance::kNoCurrent)
            RaiseError(E_INVALID_CURRENT_EVENT);
        *value = ToVariantBool(result == dsp::CMatchEventDistance::kMatch);
    });
}

HRESULT CEventMatching::ComputeDistance(IUnknown* referenceTrace, IUnknown* referenceEvent, IUnknown* currentTrace,
    IUnknown* currentEvent, double* value)
{
    return methodFrame(this, IID_IEventMatching, [&] {
        const TraceArgument refTrace(referenceTrace);
        const EventArgument refEvent(referenceEvent);
        const TraceArgument curTrace(currentTrace);
        const EventArgument curEvent(currentEvent);
        CheckOut(value);
        // One general code covers all four arguments here, and the kinds of trace and event are
        // not compared. The result is absolute: positions 1200.0 and 1195.5 give 4.5 in either
        // order.
        if (!refTrace.valid() || !refEvent.valid() || !curTrace.valid() || !curEvent.valid())
            RaiseError(E_INVALIDARG);
        *value = std::fabs(refEvent.Position() - curEvent.Position());
    });
}

// The length of fibre the pulse covers on one pass, shortened by the helix, plus a margin.
HRESULT CEventMatching::get_DefaultTolerance(IUnknown* trace, double* value)
{
    // Only a single trace is accepted. With a speed of 1e8 m/s and a pulse of 1e-6 s, the result
    // is 100 + 20 = 120 m.
    return methodFrame(this, IID_IEventMatching, [&] {
        auto single = Query<ITrace>(trace);
        CheckOut(value);
        if (!single)
            RaiseError(E_INVALIDARG);
        auto settings = Require<IAcquisitionSettings>(single.get());
        const double pulse = get(settings.get(), &IAcquisitionSettings::get_Pulse);
        auto pulseTrace = Require<ISinglePulseTrace>(single.get());
        auto sections = get(pulseTrace.get(), &ITrace::get_PhysicalFiberCharacteristics);
        // The count is checked before item 0 is fetched. Only that first section supplies the
        // index and helix factor, even when the trace has more sections.
        if (!sections || get(sections.get(), &IPhysicalFiberSectionCharacteristicsCollection::get_Count) < 1)
            throw ComError(E_POINTER);
        auto first = get(sections.get(), &IPhysicalFiberSectionCharacteristicsCollection::get_Item, 0);
        const double ior = get(Deref(first.get()), &IPhysicalFiberSectionCharacteristics::get_Ior);
        const double helix = get(first.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor);
        *value = pulse * physics::metresPerSecond(ior, helix) + kToleranceMargin;
    });
}

HRESULT CEventMatching::MatchEvent(IDispatch* referenceTrace, IDispatch* referenceEvent, IDispatch* currentTrace,
    IDispatch* currentEvent, double tolerance, VARIANT_BOOL checkCursorAliasing, VARIANT_BOOL* value)
{
    // The casts select the IUnknown overload. Without them the call would resolve to this same
    // overload and recurse without end.
    return MatchEvent(static_cast<IUnknown*>(referenceTrace), static_cast<IUnknown*>(referenceEvent),
        static_cast<IUnknown*>(currentTrace), static_cast<IUnknown*>(currentEvent), tolerance, checkCursorAliasing,
        value);
}

HRESULT CEventMatching::ComputeDistance(IDispatch* referenceTrace, IDispatch* referenceEvent, IDispatch* currentTrace,
    IDispatch* currentEvent, double* value)
{
    return ComputeDistance(static_cast<IUnknown*>(referenceTrace), static_cast<IUnknown*>(referenceEvent),
        static_cast<IUnknown*>(currentTrace), static_cast<IUnknown*>(currentEvent), value);
}

HRESULT CEventMatching::get_DefaultTolerance(IDispatch* trace, double* value)
{
    return get_DefaultTolerance(static_cast<IUnknown*>(trace), value);
}

} // namespace event_solver
