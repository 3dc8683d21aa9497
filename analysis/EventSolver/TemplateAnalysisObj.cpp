/*
 * Carries the events of an analysed reference trace over to a current trace. Analyse checks both
 * traces, converts them into engine records, fibre lists and event lists, moves the current spans
 * to the reference's on request, runs the bridge, and writes the resulting event table, job
 * information and comment into the current trace. The trace setters do no conversion;
 * ReadReference and ReadCurrent do it on demand and hand the bridge pointers to members. Helpers
 * report failure by raising, so they belong inside a method frame. A reference has to be set
 * before the tolerance is set or its default is asked for.
 */
#include "analysis/EventSolver/TemplateAnalysisObj.h"

#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/EventTableConversion.h"
#include "analysis/EventSolver/TraceConversion.h"
#include "analysis/EventSolver/engine/EventManager.h"

#include <cmath>
#include <limits>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

// Validate writes the lower bound as 0.25, the inverse of this value, so the two must change
// together.
constexpr double kPulseRatio = 4.0;
// Absolute margin in seconds, so that a pulse lying exactly on a bound is not refused because of
// floating-point rounding.
constexpr double kPulseSlack = 1e-15; // s

// Distances are taken from the first event, not from a span start, so they can be applied to a
// trace whose span start lies elsewhere.
struct SpanOffsets {
    double a = 0.0; // from the first event to the span start
    double b = 0.0; // from the first event to the span end
};

// Positions count from the span start, so the negated position of the first event is its distance
// to that start. With the first event at -50 and the span end at 1000, a is 50 and b is 1050.
SpanOffsets SpanOffsetsOf(ITrace* trace)
{
    auto table = get(trace, &ITrace::get_EventTable);
    if (!table || get(table.get(), &IEventCollection::get_Count) == 0)
        RaiseError(E_SPANS_NOT_FOUND);
    auto end = get(table.get(), &IEventCollection::get_SpanEndEvent);
    if (!end)
        RaiseError(E_SPANS_NOT_FOUND);
    auto first = Require<IPhysicalEvent>(get(table.get(), &IEventCollection::get_Item, 0).get());
    SpanOffsets offsets;
    offsets.a = -get(first.get(), &IEvent::get_Position);
    offsets.b = get(end.get(), &IEvent::get_Position) + offsets.a;
    return offsets;
}

// The missing code covers an absent table alone: the reference then reports
// E_REFERENCE_NOT_ANALYSED, the current trace the same error as for too few events. Two events
// fail, three pass.
void CheckTable(IEventCollection* table, HRESULT missing)
{
    if (!table)
        RaiseError(missing);
    if (get(table, &IEventCollection::get_Count) < 3)
        RaiseError(E_NOT_ENOUGH_EVENTS);
}

void CheckSpans(IEventCollection* table)
{
    if (!get(table, &IEventCollection::get_SpanStartEvent) ||
        !get(table, &IEventCollection::get_SpanEndEvent))
        RaiseError(E_SPANS_NOT_FOUND);
}

// Any code other than FiberA and FiberB counts as not single-mode, so two traces with different
// codes outside that pair still match in Validate.
bool IsSingleMode(ITrace* trace)
{
    auto module = get(trace, &ITrace::get_ModuleInformation);
    const auto code = get(Deref(module.get()), &IModuleInformation::get_FiberCode);
    return code == FiberA || code == FiberB;
}

// CompleteForEngines comes last because it fills in what the two conversions left empty; run
// earlier, it would take a fibre list not yet read for a missing one.
void ReadTrace(ITrace* trace, dsp::CTraceRecord& record, dsp::CPhysicalFiberSectionCharacteristicsList& list)
{
    auto pulse = Require<ISinglePulseTrace>(trace);
    ConvertTraceToRecord(pulse.get(), record);
    ConvertFiberCharacteristics(get(trace, &ITrace::get_PhysicalFiberCharacteristics).get(), list);
    CompleteForEngines(pulse.get(), record, list);
}

// Does nothing when either trace has no job information; the current trace is not given a new
// object.
void CopyJobInformation(ITrace* reference, ITrace* current)
{
    auto from = get(reference, &ITrace::get_JobInformation);
    auto to = get(current, &ITrace::get_JobInformation);
    if (!from || !to)
        return;
    using J = IJobInformation;
    const std::pair<HRESULT (J::*)(BSTR*), HRESULT (J::*)(BSTR)> fields[] = {
        {&J::get_UserNameA, &J::put_UserNameA}, {&J::get_UserNameB, &J::put_UserNameB},
        {&J::get_Identifier, &J::put_Identifier}, {&J::get_CompanyName, &J::put_CompanyName},
        {&J::get_CustomerName, &J::put_CustomerName}, {&J::get_MaintenanceReason, &J::put_MaintenanceReason}};
    // Empty texts are copied as well, so a blank reference field overwrites a filled one. Another
    // field needs just one more getter and setter pair in the table.
    for (const auto& [getter, setter] : fields) {
        Bstr text = get(from.get(), getter);
        put(to.get(), setter, text.get());
    }
}

} // namespace

HRESULT CTemplateAnalysisObj::get_Reference(ITrace** value)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] {
        CheckOut(value);
        m_Reference.copyTo(value);
    });
}

// The pointer is stored before the checks, so a null argument clears the held reference although
// the call reports E_POINTER.
void CTemplateAnalysisObj::SetReference(ITrace* trace)
{
    m_Reference = trace;
    if (!trace)
        RaiseError(E_POINTER);
    auto table = get(trace, &ITrace::get_EventTable);
    if (!table)
        RaiseError(E_POINTER);
    const LONG n = get(table.get(), &IEventCollection::get_Count);
    // The items are fetched and dropped; nothing is kept from this loop. An empty table passes
    // here, as the minimum of three events is a matter for Validate.
    for (LONG i = 0; i < n; ++i)
        get(table.get(), &IEventCollection::get_Item, i);
    // ConvertFiberCharacteristics leaves the list alone when a trace has no collection, so without
    // this the new reference would inherit the fibre sections of the previous one.
    m_ReferenceCharacteristics.clear();
}

HRESULT CTemplateAnalysisObj::put_Reference(ITrace* value)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] { SetReference(value); });
}

// The detached pointer passes its reference to the caller, who has to release it.
HRESULT CTemplateAnalysisObj::get_Reference(IDispatch** value)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_Reference.get()).detach();
    });
}

HRESULT CTemplateAnalysisObj::put_Reference(IDispatch* value)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] { SetReference(Query<ITrace>(value).get()); });
}

HRESULT CTemplateAnalysisObj::get_Current(ITrace** value)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] {
        CheckOut(value);
        m_Current.copyTo(value);
    });
}

// Null is accepted here, unlike for the reference, and is reported by Validate as
// E_NO_CURRENT_TRACE. The fibre list is cleared for the same reason as in SetReference.
HRESULT CTemplateAnalysisObj::put_Current(ITrace* value)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] {
        m_Current = value;
        m_CurrentCharacteristics.clear();
    });
}

HRESULT CTemplateAnalysisObj::get_Current(IDispatch** value)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_Current.get()).detach();
    });
}

// An object that does not offer ITrace is stored as null, which drops the current trace held
// before.
HRESULT CTemplateAnalysisObj::put_Current(IDispatch* value)
{
    return put_Current(Query<ITrace>(value).get());
}

// The order of the checks decides which error a caller sees when several apply: missing traces,
// pulses, reference table, current table, fibre modes.
void CTemplateAnalysisObj::Validate()
{
    if (!m_Reference)
        RaiseError(E_NO_REFERENCE_TRACE);
    if (!m_Current)
        RaiseError(E_NO_CURRENT_TRACE);
    const double pr = get(Require<IAcquisitionSettings>(m_Reference.get()).get(), &IAcquisitionSettings::get_Pulse);
    const double pc = get(Require<IAcquisitionSettings>(m_Current.get()).get(), &IAcquisitionSettings::get_Pulse);
    // With a reference pulse of 100 ns, current pulses from 25 ns to 400 ns pass, both ends
    // included. Turning the flag off skips just this test.
    if (m_PulseValidating && (pc < 0.25 * pr - kPulseSlack || pc > kPulseRatio * pr + kPulseSlack))
        RaiseError(E_INCOMPATIBLE_PULSE);
    auto reference = get(m_Reference.get(), &ITrace::get_EventTable);
    CheckTable(reference.get(), E_REFERENCE_NOT_ANALYSED);
    CheckSpans(reference.get());
    auto current = get(m_Current.get(), &ITrace::get_EventTable);
    CheckTable(current.get(), E_NOT_ENOUGH_EVENTS);
    CheckSpans(current.get());
    if (IsSingleMode(m_Reference.get()) != IsSingleMode(m_Current.get()))
        RaiseError(E_MIXED_FIBER_MODES);
}

HRESULT CTemplateAnalysisObj::ValidateTraces()
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] { Validate(); });
}

// Reads the trace anew at each call, so changes made to it since the last call reach the bridge.
// Also used by the tolerance methods, hence its own null check: Validate has not run there.
void CTemplateAnalysisObj::ReadReference()
{
    if (!m_Reference)
        RaiseError(E_POINTER);
    ReadTrace(m_Reference.get(), m_ReferenceRecord, m_ReferenceCharacteristics);
    m_Bridge.SetReferenceTrace(&m_ReferenceRecord);
    m_Bridge.SetReferenceFiberCharacteristics(&m_ReferenceCharacteristics);
}

void CTemplateAnalysisObj::ReadCurrent()
{
    ReadTrace(m_Current.get(), m_CurrentRecord, m_CurrentCharacteristics);
    m_Bridge.SetCurrentTrace(&m_CurrentRecord);
    m_Bridge.SetCurrentFiberCharacteristics(&m_CurrentCharacteristics);
}

HRESULT CTemplateAnalysisObj::Analyse()
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] {
        Validate();
        ReadReference();
        ReadCurrent();
        // Both offsets are taken before the spans are moved, so they describe the traces as the
        // caller passed them.
        const SpanOffsets current = SpanOffsetsOf(m_Current.get());
        const SpanOffsets reference = SpanOffsetsOf(m_Reference.get());
        ConvertEventTableToList(get(m_Reference.get(), &ITrace::get_EventTable).get(), m_ReferenceEvents);
        // Before any tolerance is in force the span transfer takes its own default window.
        const double window =
            m_Bridge.ToleranceSet() ? m_Bridge.GetTolerance() : std::numeric_limits<double>::quiet_NaN();
        // This step works on the current trace itself, ahead of the engine run. The window is NaN
        // until a tolerance has been set.
        if (m_ApplyReferenceSpans) {
            ComPtr<IEventManagement3> management;
            if (FAILED(CoCreateInstance(CLSID_EventManagement, nullptr, CLSCTX_ALL, IID_IEventManagement3,
                    management.putVoid())))
                RaiseError(E_POINTER);
            put(management.get(), &IEventManagement::put_Trace, m_Current.get());
            put(management.get(), &IEventManagement3::put_Tolerance, window);
            // Subtracting current.a turns distances from the first event into positions on the
            // current trace. With reference offsets 50 and 1050 and the first current event at
            // -20, current.a is 20 and the span goes to 30 and 1030.
            throwIfFailed(management->SetSpans(reference.a - current.a, reference.b - current.a), management.get());
        }
        // The table is fetched again here, after the span step, so that the list holds the moved
        // spans. Converting it earlier would feed the bridge the old ones.
        ConvertEventTableToList(get(m_Current.get(), &ITrace::get_EventTable).get(), m_CurrentEvents);
        m_Bridge.SetReferenceEvents(&m_ReferenceEvents);
        m_Bridge.SetCurrentEvents(&m_CurrentEvents);
        RaiseEngineResult(m_Bridge.Run(m_RemoveUnmatchedEvents, nullptr, m_PulseValidating));
        dsp::CEventManager manager(m_CurrentEvents, m_CurrentRecord, m_CurrentCharacteristics);
        manager.ResetSpans();
        // Read after the run and without the ToleranceSet test, so this is whatever tolerance the
        // bridge holds by then, not the NaN that window may carry.
        manager.m_SpanTolerance = m_Bridge.GetTolerance();
        dsp::MarkDefaultSpans(manager, m_CurrentEvents);
        // These are distances from the first event and need no shift by current.a, unlike the
        // positions given to the event management above.
        const SpanOffsets spans = m_ApplyReferenceSpans ? reference : current;
        RaiseEngineResult(manager.SetSpans(spans.a, spans.b, false));
        // Reached once both engine results have been accepted; a failure in the run or in the span
        // setting leaves the table, job information and comment unwritten.
        put(m_Current.get(), &ITrace::put_EventTable, ConvertListToEventTable(m_CurrentEvents).get());
        CopyJobInformation(m_Reference.get(), m_Current.get());
        Bstr comment = get(m_Reference.get(), &ITrace::get_Comment);
        put(m_Current.get(), &ITrace::put_Comment, comment.get());
    });
}

HRESULT CTemplateAnalysisObj::get_Tolerance(double* value)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] {
        CheckOut(value);
        *value = m_Bridge.GetTolerance();
    });
}

// Needs a reference: without one ReadReference raises E_POINTER and the tolerance stays as it was.
HRESULT CTemplateAnalysisObj::put_Tolerance(double value)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] {
        // NaN compares false with every number, so the sign test alone would let it through. Zero
        // is accepted.
        if (std::isnan(value) || value < 0.0)
            RaiseError(E_INVALIDARG);
        ReadReference();
        m_Bridge.SetTolerance(value);
    });
}

HRESULT CTemplateAnalysisObj::get_DefaultTolerance(double* value)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] {
        CheckOut(value);
        // Checked ahead of ReadReference so that the caller gets the specific error and not its
        // E_POINTER.
        if (!m_Reference)
            RaiseError(E_NO_REFERENCE_TRACE);
        ReadReference();
        *value = m_Bridge.GetDefaultTolerance();
    });
}

HRESULT CTemplateAnalysisObj::ReadFlag(VARIANT_BOOL* value, bool flag)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] {
        CheckOut(value);
        *value = ToVariantBool(flag);
    });
}

// Any non-zero value counts as true, so a caller passing 1 gets the same as with VARIANT_TRUE,
// which is -1.
HRESULT CTemplateAnalysisObj::StoreFlag(bool& flag, VARIANT_BOOL value)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] { flag = value != 0; });
}

HRESULT CTemplateAnalysisObj::get_RemoveUnmatchedEvents(VARIANT_BOOL* value) { return ReadFlag(value, m_RemoveUnmatchedEvents); }
HRESULT CTemplateAnalysisObj::put_RemoveUnmatchedEvents(VARIANT_BOOL value) { return StoreFlag(m_RemoveUnmatchedEvents, value); }
HRESULT CTemplateAnalysisObj::get_ApplyReferenceSpans(VARIANT_BOOL* value) { return ReadFlag(value, m_ApplyReferenceSpans); }
HRESULT CTemplateAnalysisObj::put_ApplyReferenceSpans(VARIANT_BOOL value) { return StoreFlag(m_ApplyReferenceSpans, value); }
HRESULT CTemplateAnalysisObj::get_CursorAliasing(VARIANT_BOOL* value) { return ReadFlag(value, m_CursorAliasing); }
HRESULT CTemplateAnalysisObj::put_CursorAliasing(VARIANT_BOOL value) { return StoreFlag(m_CursorAliasing, value); }
HRESULT CTemplateAnalysisObj::get_PulseValidating(VARIANT_BOOL* value) { return ReadFlag(value, m_PulseValidating); }
HRESULT CTemplateAnalysisObj::put_PulseValidating(VARIANT_BOOL value) { return StoreFlag(m_PulseValidating, value); }

HRESULT CTemplateAnalysisObj::CopyFiberInfo(IFiber* reference, IFiber* current)
{
    return methodFrame(this, IID_ITemplateAnalysis, [&] {
        if (!reference || !current)
            RaiseError(E_INVALIDARG);
        using F = IFiber;
        const std::pair<HRESULT (F::*)(BSTR*), HRESULT (F::*)(BSTR)> fields[] = {{&F::get_LocationA, &F::put_LocationA},
            {&F::get_LocationB, &F::put_LocationB}, {&F::get_Cable, &F::put_Cable}, {&F::get_Type, &F::put_Type},
            {&F::get_CableManufacturer, &F::put_CableManufacturer}};
        for (const auto& [getter, setter] : fields) {
            Bstr text = get(reference, getter);
            put(current, setter, text.get());
        }
    });
}

// An object without IFiber turns into null here, which the typed overload answers with
// E_INVALIDARG.
HRESULT CTemplateAnalysisObj::CopyFiberInfo(IDispatch* reference, IDispatch* current)
{
    return CopyFiberInfo(Query<IFiber>(reference).get(), Query<IFiber>(current).get());
}

} // namespace event_solver
