// Analysis of a held trace, its event table, its analysis parameters and the measurements between
// cursors, all through the analysis server's objects.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "instrument/InstrumentOrca/SafeArrayAccessor.h"
#include "platform/com/ComError.h"
#include "platform/com/VariantValue.h"

namespace instrument_orca {

namespace {

// Both limits belong to the range: between 1.0 and 2.0, the value 2.0 passes and 2.1 is refused.
// Keep the negated form, because testing value < minimum || value > maximum would let a NaN
// through.
bool outsideTraceRange(double value, double minimum, double maximum)
{
    // Not a number is outside every range.
    return !(value >= minimum && value <= maximum);
}

} // namespace

// Runs the analysis through a fresh analysis object, which must be given the trace before Analyse
// is called. Nothing is returned or announced from here; callers fetch results afterwards through
// get_EventCount and get_Event.
HRESULT CInstrumentOrca::StartAnalysis(LONG TraceIndex)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        auto trace = GetResultTrace(TraceIndex);
        auto analysis = createOrRaise<IEventAnalysis>(CLSID_EventAnalysis);
        throwIfFailed(analysis->put_Trace(trace), analysis.get());
        throwIfFailed(analysis->Analyse(), analysis.get());
    });
}

HRESULT CInstrumentOrca::get_EventCount(LONG TraceIndex, LONG* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        auto table = GetResultEventTable(TraceIndex);
        // Counted into a local, so the caller's variable is written once the table has answered
        // and not before.
        LONG count = 0;
        throwIfFailed(table->get_Count(&count), table.get());
        // Physical events and sections alternate: half the items, rounded down.
        *pVal = count > 1 ? count / 2 : 0;
    });
}

// Takes the distance at index 1 as the step between neighbouring points, which holds as long as
// index 0 lies at distance 0.
HRESULT CInstrumentOrca::get_DataSpacing(LONG TraceIndex, double* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        auto trace = GetResultTrace(TraceIndex);
        // One measurements object serves all the held traces, so the trace has to be selected
        // again before each use; otherwise the answer would belong to whichever trace an earlier
        // call left there.
        throwIfFailed(m_TraceMeasurements->put_Trace(trace), m_TraceMeasurements.get());
        throwIfFailed(m_TraceMeasurements->IndexToDistance(1, pVal), m_TraceMeasurements.get());
    });
}

// Returns one event as five variants in a fixed order: position, type, loss, reflectance,
// cumulative loss. EventIndex starts at 1 and counts physical events alone. In a table of event,
// section, event, index 2 therefore finds the item at position 2, and index 0 finds nothing.
HRESULT CInstrumentOrca::get_Event(LONG TraceIndex, LONG EventIndex, SAFEARRAY** pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        auto trace = GetResultTrace(TraceIndex);
        ComPtr<IEventCollection> table;
        throwIfFailed(trace->get_EventTable(table.put()), trace.get());
        // A trace without an event table has not been analysed yet, which gets its own error
        // instead of a bad-index one.
        if (!table)
            raiseError(kNotAnalysed);
        ComPtr<IPhysicalEvent> found;
        LONG physical = 0;
        LONG count = 0;
        throwIfFailed(table->get_Count(&count), table.get());
        for (LONG i = 0; i < count; ++i) {
            ComPtr<IEvent> item;
            throwIfFailed(table->get_Item(i, item.put()), table.get());
            // Sections share the table with the events but do not answer to IPhysicalEvent, so the
            // query doubles as the filter.
            auto event = comQuery<IPhysicalEvent>(item.get());
            if (!event)
                continue;
            // The loop runs on after a match on purpose: physical then ends as the total number of
            // physical events, which the bad-index error below reports.
            if (++physical == EventIndex)
                found = event;
        }
        if (!found)
            raiseError(kBadEventIndex, int(physical));
        double position = 0.0;
        EEventType type = PositiveSplice;
        double loss = 0.0;
        double reflectance = 0.0;
        double cumulative = 0.0;
        throwIfFailed(found->get_Position(&position), found.get());
        throwIfFailed(found->get_Type(&type), found.get());
        throwIfFailed(found->get_Loss(&loss), found.get());
        throwIfFailed(found->get_Reflectance(&reflectance), found.get());
        // The cumulative loss is not stored in the event; it is computed by the measurements
        // object, which needs the event's own trace selected first.
        throwIfFailed(m_TraceMeasurements->put_Trace(trace), m_TraceMeasurements.get());
        throwIfFailed(m_TraceMeasurements->CumulativeLoss(found, &cumulative), m_TraceMeasurements.get());
        CSafeArrayAccessor record;
        // The accessor owns the array while it is being filled. Ownership passes to the caller at
        // detach, the last step, so an exception on the way leaves pVal unwritten.
        record.createVector(5, 0);
        record.putElement(0, *Variant(position).get());
        // The enum is cast to a 32-bit integer so that the variant carries a plain number that
        // automation clients can read.
        record.putElement(1, *Variant(static_cast<std::int32_t>(type)).get());
        record.putElement(2, *Variant(loss).get());
        record.putElement(3, *Variant(reflectance).get());
        record.putElement(4, *Variant(cumulative).get());
        *pVal = record.detach();
    });
}

// ---------------------------------------------------------------- per-trace parameters

// The first fibre section of a trace, whose characteristics the Result properties read and write.
static ComPtr<IPhysicalFiberSectionCharacteristics> firstSection(ITrace* trace)
{
    ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
    throwIfFailed(trace->get_PhysicalFiberCharacteristics(sections.put()), trace);
    // The call can succeed and still leave the collection empty-handed, so the pointer is tested
    // before it is used.
    if (!sections)
        raiseError(E_POINTER);
    ComPtr<IPhysicalFiberSectionCharacteristics> section;
    // The collection counts from 0. Further sections of the trace are neither read nor changed
    // through the Result properties.
    throwIfFailed(sections->get_Item(0, section.put()), sections.get());
    return section;
}

// Reads the value kept with the trace, not the instrument's default for coming analyses. The null
// check stands before the frame, so a null pointer is reported without looking up the trace; the
// Rbs and helix getters below do the same.
HRESULT CInstrumentOrca::get_IorResult(LONG TraceIndex, double* pVal)
{
    if (!pVal)
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_POINTER);
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        auto section = firstSection(GetResultTrace(TraceIndex));
        throwIfFailed(section->get_Ior(pVal), section.get());
    });
}

HRESULT CInstrumentOrca::get_RbsResult(LONG TraceIndex, double* pVal)
{
    if (!pVal)
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_POINTER);
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        auto section = firstSection(GetResultTrace(TraceIndex));
        throwIfFailed(section->get_Rbs(pVal), section.get());
    });
}

HRESULT CInstrumentOrca::get_HelixResult(LONG TraceIndex, double* pVal)
{
    if (!pVal)
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_POINTER);
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        auto section = firstSection(GetResultTrace(TraceIndex));
        throwIfFailed(section->get_HelixFactor(pVal), section.get());
    });
}

// Changes the index in the trace's own section. The order matters: look up the trace, check the
// limits, write, recompute, then queue the event. An exception at one step skips those after it,
// so clients are not told of a change that was refused.
HRESULT CInstrumentOrca::put_IorResult(LONG TraceIndex, double newVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        auto trace = GetResultTrace(TraceIndex);
        auto section = firstSection(trace);
        double minimum = 0.0;
        double maximum = 0.0;
        throwIfFailed(m_DuveValues->get_MinimumIor(&minimum), m_DuveValues.get());
        throwIfFailed(m_DuveValues->get_MaximumIor(&maximum), m_DuveValues.get());
        // Checked before the write, so a refused value leaves the section as it was. The error
        // carries the value and both limits as text.
        if (outsideTraceRange(newVal, minimum, maximum))
            raiseError(kBadIor, formatG(newVal), formatG(minimum), formatG(maximum));
        throwIfFailed(section->put_Ior(newVal), section.get());
        // The recalculation has to follow put_Ior, since it is there to bring the trace's derived
        // values into line with the new index.
        throwIfFailed(m_TraceMeasurements->put_Trace(trace), m_TraceMeasurements.get());
        throwIfFailed(m_TraceMeasurements->RecalculateValues(), m_TraceMeasurements.get());
        // Queued without comparing against the old value, so writing the same index again
        // announces it again.
        events.push_back([=, this] { Fire_AnalysisResultIorChanged(TraceIndex, newVal); });
    });
}

// Follows the same steps as put_IorResult, with the helix factor's limits. As there, the limits
// depend neither on the wavelength nor on the fibre.
HRESULT CInstrumentOrca::put_HelixResult(LONG TraceIndex, double newVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        auto trace = GetResultTrace(TraceIndex);
        auto section = firstSection(trace);
        double minimum = 0.0;
        double maximum = 0.0;
        throwIfFailed(m_DuveValues->get_MinimumHelixFactor(&minimum), m_DuveValues.get());
        throwIfFailed(m_DuveValues->get_MaximumHelixFactor(&maximum), m_DuveValues.get());
        if (outsideTraceRange(newVal, minimum, maximum))
            raiseError(kBadHelix, formatG(newVal), formatG(minimum), formatG(maximum));
        throwIfFailed(section->put_HelixFactor(newVal), section.get());
        throwIfFailed(m_TraceMeasurements->put_Trace(trace), m_TraceMeasurements.get());
        throwIfFailed(m_TraceMeasurements->RecalculateValues(), m_TraceMeasurements.get());
        events.push_back([=, this] { Fire_AnalysisResultHelixChanged(TraceIndex, newVal); });
    });
}

// Unlike the index and the helix factor, backscatter has limits that depend on wavelength and
// fibre code, so both are gathered before the value can be judged.
HRESULT CInstrumentOrca::put_RbsResult(LONG TraceIndex, double newVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        auto fiber = GetFirstFiber();
        auto trace = GetResultTrace(TraceIndex);
        auto section = firstSection(trace);
        // The wavelength comes from the settings recorded with the trace, not from the
        // instrument's present configuration, which may have moved on since the trace was taken.
        auto settings = comQuery<IAcquisitionSettings>(trace.get());
        if (!settings)
            raiseError(E_POINTER);
        // The starting value is a placeholder that get_FiberCode overwrites; if that call fails,
        // the exception leaves before the code is used.
        EFiberCode fiberCode = FiberB;
        double wavelength = 0.0;
        throwIfFailed(fiber->get_FiberCode(&fiberCode), fiber.get());
        throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
        double minimum = 0.0;
        double maximum = 0.0;
        // Both limits are asked with the same wavelength and code, so that they describe one
        // range.
        throwIfFailed(m_DuveValues->get_MinimumNormalizedRbs(wavelength, fiberCode, &minimum), m_DuveValues.get());
        throwIfFailed(m_DuveValues->get_MaximumNormalizedRbs(wavelength, fiberCode, &maximum), m_DuveValues.get());
        if (outsideTraceRange(newVal, minimum, maximum))
            raiseError(kBadRbs, formatG(newVal), formatG(minimum), formatG(maximum));
        throwIfFailed(section->put_Rbs(newVal), section.get());
        throwIfFailed(m_TraceMeasurements->put_Trace(trace), m_TraceMeasurements.get());
        throwIfFailed(m_TraceMeasurements->RecalculateValues(), m_TraceMeasurements.get());
        events.push_back([=, this] { Fire_AnalysisResultRbsChanged(TraceIndex, newVal); });
    });
}

// The three detection thresholds of a trace: which limits, which field, which error and event.
struct ThresholdRow {
    // The two limit getters belong to the shared values object, while read and write below belong
    // to the trace, so a row ties together members of two interfaces.
    HRESULT (IEventDetectionThresholdsValues::*minimum)(double*);
    HRESULT (IEventDetectionThresholdsValues::*maximum)(double*);
    HRESULT (IEventDetectionThresholds::*read)(double*);
    HRESULT (IEventDetectionThresholds::*write)(double);
    // Raised together with the refused value and both limits, so the message behind it has to
    // accept three texts.
    HRESULT error;
};

// The minimum and maximum getters have the same type, so the compiler does not notice when they
// are swapped; with swapped limits the range test would refuse even the values between them.
static const ThresholdRow kSpliceLossRow{&IEventDetectionThresholdsValues::get_MinimumSpliceLoss,
    &IEventDetectionThresholdsValues::get_MaximumSpliceLoss, &IEventDetectionThresholds::get_SpliceLoss,
    &IEventDetectionThresholds::put_SpliceLoss, kBadSpliceLossThreshold};
static const ThresholdRow kReflectanceRow{&IEventDetectionThresholdsValues::get_MinimumReflectance,
    &IEventDetectionThresholdsValues::get_MaximumReflectance, &IEventDetectionThresholds::get_Reflectance,
    &IEventDetectionThresholds::put_Reflectance, kBadReflectanceThreshold};
static const ThresholdRow kEndOfFiberRow{&IEventDetectionThresholdsValues::get_MinimumEndOfFiber,
    &IEventDetectionThresholdsValues::get_MaximumEndOfFiber, &IEventDetectionThresholds::get_EndOfFiber,
    &IEventDetectionThresholds::put_EndOfFiber, kBadEndOfFiberThreshold};

// Shared body of the three threshold getters; the row decides which member is called.
HRESULT CInstrumentOrca::readTraceThreshold(const ThresholdRow& row, LONG TraceIndex, double* pVal)
{
    if (!pVal)
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_POINTER);
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        // The temporary trace pointer ends with this statement. The queried interface holds a
        // reference of its own, as QueryInterface requires, so the object stays alive for the call
        // below.
        auto thresholds = comQuery<IEventDetectionThresholds>(GetResultTrace(TraceIndex).get());
        if (!thresholds)
            raiseError(E_POINTER);
        // The inner parentheses are needed, because a function call binds more tightly than the .*
        // operator.
        throwIfFailed(((*thresholds).*row.read)(pVal), thresholds.get());
    });
}

// Shared body of the three threshold setters. The row supplies limits, setter and error, and fire
// names the event to send, so a new threshold needs a row, a fire method and two short members.
HRESULT CInstrumentOrca::writeTraceThreshold(const ThresholdRow& row, LONG TraceIndex, double newVal,
    void (CInstrumentOrca::*fire)(LONG, double))
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        auto trace = GetResultTrace(TraceIndex);
        auto thresholds = comQuery<IEventDetectionThresholds>(trace.get());
        // The limits come from the same values object as those for index and backscatter, but
        // through a second interface that has to be queried for.
        auto limits = comQuery<IEventDetectionThresholdsValues>(m_DuveValues.get());
        if (!limits)
            raiseError(E_POINTER);
        double minimum = 0.0;
        double maximum = 0.0;
        throwIfFailed(((*limits).*row.minimum)(&minimum), limits.get());
        throwIfFailed(((*limits).*row.maximum)(&maximum), limits.get());
        if (outsideTraceRange(newVal, minimum, maximum))
            raiseError(row.error, formatG(newVal), formatG(minimum), formatG(maximum));
        // Tested after the range, so a value outside the limits gets the range error even when the
        // trace offers no thresholds.
        if (!thresholds)
            raiseError(E_POINTER);
        throwIfFailed(((*thresholds).*row.write)(newVal), thresholds.get());
        throwIfFailed(m_TraceMeasurements->put_Trace(trace), m_TraceMeasurements.get());
        throwIfFailed(m_TraceMeasurements->RecalculateValues(), m_TraceMeasurements.get());
        // The index, the value and the member pointer are copied into the queued call, so it does
        // not depend on the row or on this lambda's locals.
        events.push_back([=, this] { (this->*fire)(TraceIndex, newVal); });
    });
}

// This method and the two after it give writeTraceThreshold members of one signature to point to,
// each passing its arguments on to its own event.
void CInstrumentOrca::fireSpliceLossResult(LONG traceIndex, double value)
{
    Fire_AnalysisResultSpliceLossThresholdChanged(traceIndex, value);
}

void CInstrumentOrca::fireReflectanceResult(LONG traceIndex, double value)
{
    Fire_AnalysisResultReflectanceThresholdChanged(traceIndex, value);
}

void CInstrumentOrca::fireEndOfFiberResult(LONG traceIndex, double value)
{
    Fire_AnalysisResultEndOfFiberThresholdChanged(traceIndex, value);
}

HRESULT CInstrumentOrca::get_SpliceLossThresholdResult(LONG TraceIndex, double* pVal)
{
    return readTraceThreshold(kSpliceLossRow, TraceIndex, pVal);
}

HRESULT CInstrumentOrca::put_SpliceLossThresholdResult(LONG TraceIndex, double newVal)
{
    return writeTraceThreshold(kSpliceLossRow, TraceIndex, newVal, &CInstrumentOrca::fireSpliceLossResult);
}

HRESULT CInstrumentOrca::get_ReflectanceThresholdResult(LONG TraceIndex, double* pVal)
{
    return readTraceThreshold(kReflectanceRow, TraceIndex, pVal);
}

HRESULT CInstrumentOrca::put_ReflectanceThresholdResult(LONG TraceIndex, double newVal)
{
    return writeTraceThreshold(kReflectanceRow, TraceIndex, newVal, &CInstrumentOrca::fireReflectanceResult);
}

HRESULT CInstrumentOrca::get_EndOfFiberThresholdResult(LONG TraceIndex, double* pVal)
{
    return readTraceThreshold(kEndOfFiberRow, TraceIndex, pVal);
}

HRESULT CInstrumentOrca::put_EndOfFiberThresholdResult(LONG TraceIndex, double newVal)
{
    return writeTraceThreshold(kEndOfFiberRow, TraceIndex, newVal, &CInstrumentOrca::fireEndOfFiberResult);
}

// ---------------------------------------------------------------- measurements between cursors

template <class Measure>
HRESULT CInstrumentOrca::measure(LONG traceIndex, double* pVal, Measure&& measure)
{
    // Common path of all the cursor measurements: it checks the pointer, selects the trace and
    // lets the callable ask for one value. The callable receives a live measurements object and a
    // valid result address, and returns an HRESULT.
    if (!pVal)
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_POINTER);
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        auto trace = GetResultTrace(traceIndex);
        if (!m_TraceMeasurements)
            raiseError(E_POINTER);
        throwIfFailed(m_TraceMeasurements->put_Trace(trace), m_TraceMeasurements.get());
        // Measured into a local, so a failed measurement does not leave a half-valid number in the
        // caller's variable.
        double value = 0.0;
        throwIfFailed(measure(*m_TraceMeasurements, &value), m_TraceMeasurements.get());
        *pVal = value;
    });
}

// The cursors reach the measurements object as given and in the caller's order; they are not
// sorted here.
HRESULT CInstrumentOrca::Attenuation(LONG TraceIndex, double CursorA, double CursorB, double* pVal)
{
    return measure(TraceIndex, pVal, [&](ITraceMeasurements& m, double* v) { return m.Attenuation(CursorA, CursorB, v); });
}

// The order is outer cursor, inner, inner, outer. All four are doubles, so an exchanged pair would
// still compile and give a different loss.
HRESULT CInstrumentOrca::SpliceLoss(LONG TraceIndex, double SubCursorA, double CursorA, double CursorB,
    double SubCursorB, double* pVal)
{
    return measure(TraceIndex, pVal,
        [&](ITraceMeasurements& m, double* v) { return m.SpliceLoss(SubCursorA, CursorA, CursorB, SubCursorB, v); });
}

HRESULT CInstrumentOrca::Loss(LONG TraceIndex, double CursorA, double CursorB, double* pVal)
{
    return measure(TraceIndex, pVal, [&](ITraceMeasurements& m, double* v) { return m.Loss(CursorA, CursorB, v); });
}

// Takes a sub-cursor on the A side alone, so it has three positions where SpliceLoss has four.
HRESULT CInstrumentOrca::Reflectance(LONG TraceIndex, double SubCursorA, double CursorA, double CursorB, double* pVal)
{
    return measure(TraceIndex, pVal,
        [&](ITraceMeasurements& m, double* v) { return m.Reflectance(SubCursorA, CursorA, CursorB, v); });
}

HRESULT CInstrumentOrca::Orl(LONG TraceIndex, double CursorA, double CursorB, double* pVal)
{
    return measure(TraceIndex, pVal, [&](ITraceMeasurements& m, double* v) { return m.Orl(CursorA, CursorB, v); });
}

// Takes no cursors: the value is a property of the selected trace, yet it still goes through
// measure so that the right trace is selected.
HRESULT CInstrumentOrca::TotalOrl(LONG TraceIndex, double* pVal)
{
    return measure(TraceIndex, pVal, [&](ITraceMeasurements& m, double* v) { return m.get_TotalOrl(v); });
}

HRESULT CInstrumentOrca::CurveLevelValue(LONG TraceIndex, double CursorA, double* pVal)
{
    return measure(TraceIndex, pVal, [&](ITraceMeasurements& m, double* v) { return m.CurveLevelValue(CursorA, v); });
}

} // namespace instrument_orca
