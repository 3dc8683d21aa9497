/*
 * Matches two bidirectional results through an engine bridge. Setting a side converts the samples
 * of its A->B trace into an engine record, while its event table is read only when Analyse runs,
 * so both sides must be set first. Analyse then hands both event lists, the reference
 * characteristics, the sampling and the tolerance to the bridge and keeps the merged list. The
 * merged table getters convert that list into a data model collection at each call. The bridge is
 * given addresses of members of this object, so an address must be passed again whenever the list
 * behind it is replaced.
 */
#include "analysis/EventSolver/BidirectionalEventMatching.h"

#include "analysis/EventSolver/BidirectionalEventConversion.h"
#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/TraceConversion.h"

#include <cmath>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

// The trace is stored before it is checked: passing null empties the side and raises E_POINTER,
// and ReadSide refuses the side until a trace is set again.
void CBidirectionalEventMatching::SetSide(Side& side, IBidirectionalTrace* trace, bool reference)
{
    side.trace = trace;
    if (!trace)
        RaiseError(E_POINTER);
    auto ab = Require<ISinglePulseTrace>(get(trace, &IBidirectionalTrace::get_TraceAB).get());
    ConvertTraceToRecord(ab.get(), side.record);
    if (reference)
        m_Bridge.SetReferenceTrace(&side.record);
    else
        m_Bridge.SetCurrentTrace(&side.record);
}

HRESULT CBidirectionalEventMatching::get_Reference(IBidirectionalTrace** value)
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] {
        CheckOut(value);
        m_Reference.trace.copyTo(value);
    });
}

HRESULT CBidirectionalEventMatching::put_Reference(IBidirectionalTrace* value)
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] { SetSide(m_Reference, value, true); });
}

HRESULT CBidirectionalEventMatching::get_Reference(IDispatch** value)
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_Reference.trace.get()).detach();
    });
}

// The cast to the typed interface is all that happens here; the checks and the conversion are
// those of the typed setter.
HRESULT CBidirectionalEventMatching::put_Reference(IDispatch* value)
{
    return put_Reference(Query<IBidirectionalTrace>(value).get());
}

HRESULT CBidirectionalEventMatching::get_Current(IBidirectionalTrace** value)
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] {
        CheckOut(value);
        m_Current.trace.copyTo(value);
    });
}

HRESULT CBidirectionalEventMatching::put_Current(IBidirectionalTrace* value)
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] { SetSide(m_Current, value, false); });
}

HRESULT CBidirectionalEventMatching::get_Current(IDispatch** value)
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_Current.trace.get()).detach();
    });
}

HRESULT CBidirectionalEventMatching::put_Current(IDispatch* value)
{
    return put_Current(Query<IBidirectionalTrace>(value).get());
}

// Fills the characteristics and the event list of one side and returns its sampling period T and
// pulse P. T comes from the acquisition data, P from the acquisition settings of the same A->B
// trace.
std::pair<double, double> CBidirectionalEventMatching::ReadSide(Side& side,
    dsp::CPhysicalFiberSectionCharacteristicsList& list)
{
    if (!side.trace)
        RaiseError(E_POINTER);
    auto ab = get(side.trace.get(), &IBidirectionalTrace::get_TraceAB);
    auto pulse = Require<ISinglePulseTrace>(ab.get());
    auto acquisitions = get(pulse.get(), &ISinglePulseTrace::get_AcquisitionDatas);
    // Only the first acquisition is asked for its period, which then serves for the whole side.
    auto first = get(Deref(acquisitions.get()), &IAcquisitionDataCollection::get_Item, 0);
    const double T = get(Deref(first.get()), &IAcquisitionData::get_DeltaT);
    const double P = get(Require<IAcquisitionSettings>(ab.get()).get(), &IAcquisitionSettings::get_Pulse);
    // This has to come before the event conversion, which places the cursors with these
    // characteristics and T.
    ConvertFiberCharacteristics(get(ab.get(), &ITrace::get_PhysicalFiberCharacteristics).get(), list);
    // The list is built aside and moved in at the end, so a conversion that raises leaves the
    // side's previous list in place.
    auto events = std::make_unique<dsp::CEventListMng>();
    ToEngineBidirEventList(get(side.trace.get(), &IBidirectionalTrace::get_EventTable).get(), list, T, *events);
    side.events = std::move(events);
    return {T, P};
}

HRESULT CBidirectionalEventMatching::Analyse()
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] {
        dsp::CPhysicalFiberSectionCharacteristicsList referenceList, currentList;
        // Only the reference side's T and P are kept. The values returned for the current side are
        // dropped, so the whole match runs on the reference sampling.
        const auto [T, P] = ReadSide(m_Reference, referenceList);
        // ReadSide has just replaced the list owned by the side and destroyed the former one, so
        // the bridge needs the new address before Match.
        m_Bridge.SetReferenceEvents(m_Reference.events.get());
        ReadSide(m_Current, currentList);
        m_Bridge.SetCurrentEvents(m_Current.events.get());
        // The bridge receives the address of the member, not of the local list, which ends with
        // this call. The current side's characteristics serve only to build its own events.
        m_Characteristics = std::move(referenceList);
        m_Bridge.SetFiberCharacteristics(&m_Characteristics);
        m_Bridge.SetSampling(T, P);
        // The tolerance is handed over here, so a change made after an analysis has no effect on
        // the merged list until the next one.
        m_Bridge.SetTolerance(m_Tolerance);
        // The result replaces m_Merged only after Match has succeeded; a failed analysis keeps the
        // earlier merged list readable.
        auto merged = std::make_unique<dsp::CEventListMng>();
        RaiseEngineResult(m_Bridge.Match(*merged));
        m_Merged = std::move(merged);
    });
}

// Before any successful analysis the merged table is empty.
ComPtr<IBidirectionalEventCollection> CBidirectionalEventMatching::MergedTable()
{
    const dsp::CEventListMng empty;
    // Each call makes a new collection and keeps it as the latest one, so two reads of the
    // property give separate objects.
    m_MergedEventTable = ToBidirectionalEventCollection(m_Merged ? *m_Merged : empty);
    return m_MergedEventTable;
}

HRESULT CBidirectionalEventMatching::get_MergedEventTable(IBidirectionalEventCollection** value)
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] {
        CheckOut(value);
        MergedTable().copyTo(value);
    });
}

HRESULT CBidirectionalEventMatching::get_MergedEventTable(IDispatch** value)
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(MergedTable().get()).detach();
    });
}

HRESULT CBidirectionalEventMatching::get_Tolerance(double* value)
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] {
        CheckOut(value);
        *value = m_Tolerance;
    });
}

HRESULT CBidirectionalEventMatching::put_Tolerance(double value)
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] {
        // NaN is tested by itself because a comparison such as NaN < 0.0 is false and would let it
        // through. Zero is accepted.
        if (std::isnan(value) || value < 0.0)
            RaiseError(E_INVALIDARG);
        m_Tolerance = value;
    });
}

// This is also the starting value of m_Tolerance in the header; the two have to change together.
HRESULT CBidirectionalEventMatching::get_DefaultTolerance(double* value)
{
    return methodFrame(this, IID_IBidirectionalEventMatching, [&] {
        CheckOut(value);
        *value = 0.0;
    });
}

} // namespace event_solver
