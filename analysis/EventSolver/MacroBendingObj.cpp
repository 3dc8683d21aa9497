/*
 * Runs the engine's macro-bend search over the held traces, and computes the loss difference of a
 * pair of events directly from trace measurements. Analyse converts each trace with its fibre
 * characteristics and event table, hands them to the search together, and turns the finds into a
 * new collection that get_EventTable returns. ComputeDeltaLoss uses neither the held traces nor
 * that collection, so it can be called at any time. Its helpers carry cursor places from one trace
 * to the other as distances, and NaN stands for a loss that could not be determined.
 */
#include "analysis/EventSolver/MacroBendingObj.h"

#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/EngineEventObjects.h"
#include "analysis/EventSolver/EventTableConversion.h"
#include "analysis/EventSolver/TraceConversion.h"
#include "analysis/EventSolver/engine/MacroBending.h"

#include <cmath>
#include <limits>
#include <vector>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

// NaN passes through subtraction, so a loss missing on one side makes the whole difference NaN
// without a test of its own. It compares unequal to itself, so callers have to test for it with
// isnan.
constexpr double kNoLoss = std::numeric_limits<double>::quiet_NaN();

// One trace of the search, converted for the engine.
struct MacroBendingInput {
    dsp::CTraceRecord record;
    dsp::CPhysicalFiberSectionCharacteristicsList characteristics;
    dsp::CEventListMng events;
};

ComPtr<ITraceMeasurements> MeasurementsOn(ITrace* trace)
{
    auto measurements = Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    put(measurements.get(), &ITraceMeasurements::put_Trace, trace);
    return measurements;
}

double Distance(ITraceMeasurements* m, LONG index)
{
    double value = 0.0;
    throwIfFailed(m->IndexToDistance(index, &value), m);
    return value;
}

// Sample indices of an event, valid only on the trace the event belongs to. They have to be turned
// into distances before they are used on another trace.
struct Cursors {
    LONG subA = 0, a = 0, b = 0, subB = 0;
};

Cursors CursorsOf(IPhysicalEvent* e)
{
    return {get(e, &IPhysicalEvent::get_SubCursorA), get(e, &IPhysicalEvent::get_CursorA),
        get(e, &IPhysicalEvent::get_CursorB), get(e, &IPhysicalEvent::get_SubCursorB)};
}

// The four-cursor loss on `on` at the places the cursors mark on `from`.
double SpliceLossAt(ITraceMeasurements* on, ITraceMeasurements* from, const Cursors& c)
{
    // Distances are taken from one trace and measured on the other because the same index may lie
    // elsewhere there. If cursor A is at distance 1000 on `from`, the loss on `on` is also taken
    // at 1000, whatever its index there.
    double value = kNoLoss;
    throwIfFailed(on->SpliceLoss(Distance(from, c.subA), Distance(from, c.a), Distance(from, c.b), Distance(from, c.subB),
                      &value), on);
    return value;
}

// The event's loss, or, for a fibre end without one, its four-cursor loss on its own trace.
double OwnLoss(IPhysicalEvent* e, ITraceMeasurements* m)
{
    const double loss = get(e, &IPhysicalEvent::get_Loss);
    // A stored loss is preferred. An event with no loss that is not a fibre end returns NaN here
    // and is not measured.
    if (!std::isnan(loss) || !(get(e, &IPhysicalEvent::get_Status) & EndOfFiber))
        return loss;
    return SpliceLossAt(m, m, CursorsOf(e));
}

// Whether the event's cursors A and B lie inside the other trace.
bool InsideOther(IPhysicalEvent* e, ITraceMeasurements* own, ITraceMeasurements* other, ITrace* otherTrace)
{
    const LONG n = get(Require<ISinglePulseTrace>(otherTrace).get(), &ISinglePulseTrace::get_NumberOfSamples);
    // The last sample has index n - 1, and a cursor exactly on it already counts as outside. If
    // the other trace ends at 5000, cursors at 4980 and 4990 are inside, while 4990 and 5000 are
    // not. The sub-cursors are not tested.
    const double end = Distance(other, n - 1);
    const Cursors c = CursorsOf(e);
    return Distance(own, c.a) < end && Distance(own, c.b) < end;
}

bool HasBits(IPhysicalEvent* e, LONG bits)
{
    // One matching bit is enough when several are passed, and a missing event has none.
    return e && (get(e, &IPhysicalEvent::get_Status) & bits) != 0;
}

bool IsEndOrContinuous(IPhysicalEvent* e)
{
    if (!e)
        return false;
    const auto type = get(e, &IPhysicalEvent::get_Type);
    return type == EndOfAnalysis || type == ContinuousFiber;
}

} // namespace

HRESULT CMacroBendingObj::get_Traces(ITraceCollection** value)
{
    return methodFrame(this, IID_IMacroBending, [&] {
        CheckOut(value);
        m_Traces.copyTo(value);
    });
}

HRESULT CMacroBendingObj::put_Traces(ITraceCollection* value)
{
    return methodFrame(this, IID_IMacroBending, [&] { m_Traces = value; });
}

HRESULT CMacroBendingObj::get_Traces(IDispatch** value)
{
    return methodFrame(this, IID_IMacroBending, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_Traces.get()).detach();
    });
}

HRESULT CMacroBendingObj::put_Traces(IDispatch* value)
{
    return methodFrame(this, IID_IMacroBending, [&] { m_Traces = Query<ITraceCollection>(value); });
}

HRESULT CMacroBendingObj::get_IncludeSpanStart(VARIANT_BOOL* value)
{
    return methodFrame(this, IID_IMacroBending, [&] {
        CheckOut(value);
        *value = ToVariantBool(m_IncludeSpanStart);
    });
}

HRESULT CMacroBendingObj::put_IncludeSpanStart(VARIANT_BOOL value)
{
    // Any nonzero value counts as true, not just VARIANT_TRUE.
    return methodFrame(this, IID_IMacroBending, [&] { m_IncludeSpanStart = value != 0; });
}

HRESULT CMacroBendingObj::get_IncludeSpanEnd(VARIANT_BOOL* value)
{
    return methodFrame(this, IID_IMacroBending, [&] {
        CheckOut(value);
        *value = ToVariantBool(m_IncludeSpanEnd);
    });
}

HRESULT CMacroBendingObj::put_IncludeSpanEnd(VARIANT_BOOL value)
{
    return methodFrame(this, IID_IMacroBending, [&] { m_IncludeSpanEnd = value != 0; });
}

HRESULT CMacroBendingObj::Analyse(double threshold)
{
    return methodFrame(this, IID_IMacroBending, [&] {
        if (!m_Traces)
            RaiseError(E_NO_TRACE);
        const LONG n = get(m_Traces.get(), &ITraceCollection::get_Count);
        // The search is given addresses inside these inputs. Each input therefore has its own
        // allocation, which stays put when the vector grows, and the vector is declared before the
        // search so that it is destroyed after it.
        std::vector<std::unique_ptr<MacroBendingInput>> inputs;
        dsp::CMacroBending search;
        for (LONG i = 0; i < n; ++i) {
            auto trace = get(m_Traces.get(), &ITraceCollection::get_Item, i);
            auto pulse = Require<ISinglePulseTrace>(trace.get());
            auto& input = *inputs.emplace_back(std::make_unique<MacroBendingInput>());
            ConvertTraceToRecord(pulse.get(), input.record);
            ConvertFiberCharacteristics(
                get(pulse.get(), &ITrace::get_PhysicalFiberCharacteristics).get(), input.characteristics);
            // Works on the record and the characteristics together, so it has to follow both
            // conversions and come before the search receives them.
            CompleteForEngines(pulse.get(), input.record, input.characteristics);
            ConvertEventTableToList(get(pulse.get(), &ITrace::get_EventTable).get(), input.events);
            search.AddTrace(&input.record, &input.events, &input.characteristics);
        }
        search.FindMacroBends(threshold, m_IncludeSpanStart, m_IncludeSpanEnd);
        // A failure before this point leaves the previous result readable. From here on the old
        // table is gone, so if the new collection cannot be created, get_EventTable has no stale
        // result to give. Creating a new collection also leaves one a client still holds
        // unchanged.
        m_EventTable = nullptr;
        m_EventTable = Create<IMacroBendingEventCollection>(CLSID_MacroBendingEventCollection);
        for (const auto& found : search.Events()) {
            auto item = Create<IMacroBendingEvent>(CLSID_MacroBendingEvent);
            put(item.get(), &IMacroBendingEvent::put_Event1, ConvertEngineItem(*found->m_Event1).get());
            put(item.get(), &IMacroBendingEvent::put_Event2, ConvertEngineItem(*found->m_Event2).get());
            put(item.get(), &IMacroBendingEvent::put_ExistingEvent1, ToVariantBool(found->m_Event1Added));
            put(item.get(), &IMacroBendingEvent::put_ExistingEvent2, ToVariantBool(found->m_Event2Added));
            put(item.get(), &IMacroBendingEvent::put_Loss, found->m_DeltaLoss);
            put(item.get(), &IMacroBendingEvent::put_Position, found->m_Position);
            throwIfFailed(m_EventTable->Add(item.get()), m_EventTable.get());
        }
    });
}

HRESULT CMacroBendingObj::get_EventTable(IMacroBendingEventCollection** value)
{
    return methodFrame(this, IID_IMacroBending, [&] {
        CheckOut(value);
        m_EventTable.copyTo(value);
    });
}

HRESULT CMacroBendingObj::get_EventTable(IDispatch** value)
{
    return methodFrame(this, IID_IMacroBending, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_EventTable.get()).detach();
    });
}

// The out-pointer is checked before anything is written to it.
HRESULT CMacroBendingObj::ComputeDeltaLoss(ITrace* refTrace, IPhysicalEvent* refEvent, ITrace* curTrace,
    IPhysicalEvent* curEvent, double* loss)
{
    return methodFrame(this, IID_IMacroBending, [&] {
        CheckOut(loss);
        *loss = kNoLoss;
        if (!refTrace || !curTrace)
            RaiseError(E_NO_TRACE);
        if (!refEvent && !curEvent)
            RaiseError(E_NO_EVENT_ARGUMENT);
        auto mr = MeasurementsOn(refTrace);
        auto mc = MeasurementsOn(curTrace);
        double lr = kNoLoss, lc = kNoLoss;
        // With both events present, each loss comes from its own event and trace, and the
        // positions of the two are not compared.
        if (refEvent && curEvent) {
            lr = OwnLoss(refEvent, mr.get());
            lc = OwnLoss(curEvent, mc.get());
        } else if (curEvent) {
            // With one event only, the other trace is measured at that event's cursors. If they
            // lie beyond that trace's end, both losses stay NaN and so does the result.
            if (InsideOther(curEvent, mc.get(), mr.get(), refTrace)) {
                lc = OwnLoss(curEvent, mc.get());
                lr = SpliceLossAt(mr.get(), mc.get(), CursorsOf(curEvent));
            }
        } else if (InsideOther(refEvent, mr.get(), mc.get(), curTrace)) {
            lr = OwnLoss(refEvent, mr.get());
            lc = SpliceLossAt(mc.get(), mr.get(), CursorsOf(refEvent));
        }
        const double refWavelength = get(Require<IAcquisitionSettings>(refTrace).get(), &IAcquisitionSettings::get_Wavelength);
        const double curWavelength = get(Require<IAcquisitionSettings>(curTrace).get(), &IAcquisitionSettings::get_Wavelength);
        // The loss at the shorter wavelength is subtracted from that at the longer one, so a loss
        // growing with wavelength comes out positive whichever trace is the reference. With 0.50
        // at 1625 and 0.20 at 1550 the result is 0.30 in either order. Equal wavelengths give
        // current minus reference.
        double result = refWavelength > curWavelength ? lr - lc : lc - lr;
        // A pair of launch levels or a pair of fibre ends has no loss difference. Both events must
        // carry the same flag; one flagged event alone does not clear the result.
        if (refEvent && curEvent &&
            ((HasBits(refEvent, LaunchLevel) && HasBits(curEvent, LaunchLevel)) ||
                (HasBits(refEvent, EndOfFiber) && HasBits(curEvent, EndOfFiber))))
            result = kNoLoss;
        // Here one event of either type is enough to clear the result, even when the other event
        // is missing.
        if (IsEndOrContinuous(refEvent) || IsEndOrContinuous(curEvent))
            result = kNoLoss;
        *loss = result;
    });
}

HRESULT CMacroBendingObj::ComputeDeltaLoss(IDispatch* refTrace, IDispatch* refEvent, IDispatch* curTrace,
    IDispatch* curEvent, double* loss)
{
    // The typed overload does the checks, so a missing trace or event is reported the same way
    // through both forms.
    return ComputeDeltaLoss(Query<ITrace>(refTrace).get(), Query<IPhysicalEvent>(refEvent).get(),
        Query<ITrace>(curTrace).get(), Query<IPhysicalEvent>(curEvent).get(), loss);
}

} // namespace event_solver
