/*
 * Checks that two traces may be combined, has the engine bridge merge their event tables and
 * publishes the result as a COM collection. Setting a trace converts it at once and hands the
 * engine pointers to the converted data, so Analyse and GetMatchRatio need no further conversion.
 * Both of them validate first, reading the trace objects themselves and not the converted copies.
 * Failures are raised inside methodFrame, which each public method uses as its outer layer,
 * directly or through Read.
 */
#include "analysis/EventSolver/BidirectionalAnalysisObj.h"

#include "analysis/EventSolver/BidirectionalEventConversion.h"
#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/EventTableConversion.h"
#include "analysis/EventSolver/TraceConversion.h"

#include <cmath>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

constexpr double kMaximumTolerance = 999.0; // m; advertised, not enforced
// Absorbs rounding between two stored values: pulses of 100 ns and 100.5 ns match, 100 ns and 102
// ns do not.
constexpr double kPulseTolerance = 1e-9;      // s
// One nanometre: 1550 nm against 1550.8 nm passes, against 1552 nm it is refused.
constexpr double kWavelengthTolerance = 1e-9; // m

bool SameWithin(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance; // a NaN fails
}

void CheckTable(ITrace* trace)
{
    auto table = get(trace, &ITrace::get_EventTable);
    // A missing table and an empty one raise the same error; the null test must come first because
    // the count is read through the pointer.
    if (!table || get(table.get(), &IEventCollection::get_Count) <= 0)
        RaiseError(E_NO_EVENT_TABLE);
}

bool IsSingleModeTrace(ITrace* trace)
{
    auto module = get(trace, &ITrace::get_ModuleInformation);
    const auto code = get(Deref(module.get()), &IModuleInformation::get_FiberCode);
    // Any fibre code other than these two makes Validate refuse the pair.
    return code == FiberB || code == FiberA;
}

} // namespace

// Works in two stages: everything that reads the COM objects fills locals first, and only then are
// the members replaced and the engine told. The flag must agree with the direction passed in, true
// with m_AB and false with m_BA, or the engine would get the data under the wrong end.
void CBidirectionalAnalysisObj::SetDirection(Direction& direction, ITrace* trace, bool ab)
{
    auto pulse = Query<ISinglePulseTrace>(trace);
    dsp::CTraceRecord record;
    ConvertTraceToRecord(Deref(pulse.get()), record);
    auto table = get(trace, &ITrace::get_EventTable);
    if (!table)
        RaiseError(E_NO_EVENT_TABLE);
    auto events = std::make_unique<dsp::CEventListMng>();
    ConvertEventTableToList(table.get(), *events);
    // A copy, so that a conversion failing halfway leaves the list in force unchanged.
    auto characteristics = direction.characteristics;
    ConvertFiberCharacteristics(get(trace, &ITrace::get_PhysicalFiberCharacteristics).get(), characteristics);
    CompleteForEngines(pulse.get(), record, characteristics);
    // Moving into the existing members keeps their addresses, so pointers the engine already holds
    // to them stay valid and see the new content.
    direction.record = std::move(record);
    direction.characteristics = std::move(characteristics);
    direction.trace = trace;
    if (ab) {
        m_Bridge.SetTraceAB(&direction.record);
        // The input events are handed over with their ownership, while the output list stays a
        // member here and is passed by pointer.
        m_Bridge.SetEventsAB(std::move(events), &direction.output);
        m_Bridge.SetFiberCharacteristicsAB(&direction.characteristics);
    } else {
        m_Bridge.SetTraceBA(&direction.record);
        m_Bridge.SetEventsBA(std::move(events), &direction.output);
        m_Bridge.SetFiberCharacteristicsBA(&direction.characteristics);
    }
}

HRESULT CBidirectionalAnalysisObj::get_TraceAB(ITrace** value)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] {
        CheckOut(value);
        m_AB.trace.copyTo(value);
    });
}

HRESULT CBidirectionalAnalysisObj::put_TraceAB(ITrace* value)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] { SetDirection(m_AB, value, true); });
}

HRESULT CBidirectionalAnalysisObj::get_TraceAB(IDispatch** value)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_AB.trace.get()).detach();
    });
}

HRESULT CBidirectionalAnalysisObj::put_TraceAB(IDispatch* value)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] { SetDirection(m_AB, Query<ITrace>(value).get(), true); });
}

HRESULT CBidirectionalAnalysisObj::get_TraceBA(ITrace** value)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] {
        CheckOut(value);
        m_BA.trace.copyTo(value);
    });
}

HRESULT CBidirectionalAnalysisObj::put_TraceBA(ITrace* value)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] { SetDirection(m_BA, value, false); });
}

HRESULT CBidirectionalAnalysisObj::get_TraceBA(IDispatch** value)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_BA.trace.get()).detach();
    });
}

HRESULT CBidirectionalAnalysisObj::put_TraceBA(IDispatch* value)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] { SetDirection(m_BA, Query<ITrace>(value).get(), false); });
}

// The order decides which error a client sees when several apply: missing traces, then event
// tables, pulse, wavelength, offset and fibre type. The two trace checks must stay first, as the
// later ones read through those pointers.
void CBidirectionalAnalysisObj::Validate()
{
    if (!m_AB.trace)
        RaiseError(E_NO_TRACE_AB);
    if (!m_BA.trace)
        RaiseError(E_NO_TRACE_BA);
    CheckTable(m_AB.trace.get());
    CheckTable(m_BA.trace.get());
    auto ab = Require<IAcquisitionSettings>(m_AB.trace.get());
    auto ba = Require<IAcquisitionSettings>(m_BA.trace.get());
    // The settings are compared within a tolerance because they are floating-point values; a NaN
    // on either side counts as incompatible.
    if (!SameWithin(get(ab.get(), &IAcquisitionSettings::get_Pulse), get(ba.get(), &IAcquisitionSettings::get_Pulse),
            kPulseTolerance))
        RaiseError(E_INCOMPATIBLE_PULSE);
    if (!SameWithin(get(ab.get(), &IAcquisitionSettings::get_Wavelength),
            get(ba.get(), &IAcquisitionSettings::get_Wavelength), kWavelengthTolerance))
        RaiseError(E_DIFFERENT_WAVELENGTH);
    // Equal offsets are not enough: each trace must have an offset of exactly 0.
    if (get(ab.get(), &IAcquisitionSettings::get_Offset) != 0 || get(ba.get(), &IAcquisitionSettings::get_Offset) != 0)
        RaiseError(E_NO_ACQUISITION_OFFSET);
    if (!IsSingleModeTrace(m_AB.trace.get()) || !IsSingleModeTrace(m_BA.trace.get()))
        RaiseError(E_NOT_SINGLE_MODE);
}

HRESULT CBidirectionalAnalysisObj::ValidateTraces()
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] { Validate(); });
}

HRESULT CBidirectionalAnalysisObj::Analyse()
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] {
        // Repeated even if the client has called ValidateTraces, since the trace objects may have
        // changed since then.
        Validate();
        m_Bridge.SetMergedTable(&m_MergedTable);
        // If this raises, the next line is not reached and the client still reads the collection
        // of the previous analysis.
        RaiseEngineResult(m_Bridge.Run());
        m_BidirectionalEventTable = ToBidirectionalEventCollection(m_MergedTable);
    });
}

HRESULT CBidirectionalAnalysisObj::get_BidirectionalEventTable(IBidirectionalEventCollection** value)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] {
        CheckOut(value);
        m_BidirectionalEventTable.copyTo(value);
    });
}

HRESULT CBidirectionalAnalysisObj::get_BidirectionalEventTable(IDispatch** value)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_BidirectionalEventTable.get()).detach();
    });
}

HRESULT CBidirectionalAnalysisObj::GetMatchRatio(LONG indexAB, LONG indexBA, LONG* matches, LONG* events)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] {
        CheckOut(matches);
        CheckOut(events);
        // The same conditions as for a full analysis apply, but m_BidirectionalEventTable is left
        // alone.
        Validate();
        m_Bridge.SetMergedTable(&m_MergedTable);
        // Results go into locals, so the counts reach the caller only once the engine's result has
        // been accepted.
        int found = 0, total = 0;
        RaiseEngineResult(m_Bridge.GetMatchRatio(indexAB, indexBA, found, total));
        *matches = found;
        *events = total;
    });
}

template <class T>
HRESULT CBidirectionalAnalysisObj::Read(T* value, T result)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] {
        CheckOut(value);
        *value = result;
    });
}

HRESULT CBidirectionalAnalysisObj::get_Tolerance(double* value) { return Read(value, m_Bridge.GetTolerance()); }

HRESULT CBidirectionalAnalysisObj::put_Tolerance(double value)
{
    return methodFrame(this, IID_IBidirectionalAnalysis, [&] {
        // NaN needs its own test because NaN < 0.0 is false. A tolerance of 0.0 is accepted.
        if (std::isnan(value) || value < 0.0)
            RaiseError(E_INVALIDARG);
        m_Bridge.SetTolerance(value);
    });
}

HRESULT CBidirectionalAnalysisObj::get_DefaultTolerance(double* value)
{
    return Read(value, m_Bridge.GetDefaultTolerance());
}

HRESULT CBidirectionalAnalysisObj::get_MaximumTolerance(double* value) { return Read(value, kMaximumTolerance); }

} // namespace event_solver
