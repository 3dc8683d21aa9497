/*
 * Edits the event table of a trace: inserts or deletes an event, or moves the spans. Setting the
 * trace converts its samples and fibre characteristics once, and later edits reuse them. Each edit
 * reads the trace's current table into the shared event list, lets a temporary event manager
 * change that list, and writes a new table with fresh link values back. An engine failure is
 * raised before the write, so the trace then keeps its old table.
 */
#include "analysis/EventSolver/EventManagement.h"

#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/EventTableConversion.h"
#include "analysis/EventSolver/TraceConversion.h"
#include "analysis/EventSolver/engine/EngineCodes.h"
#include "analysis/EventSolver/engine/EventManager.h"
#include "analysis/EventSolver/engine/TraceMeasurementsBridge.h"

#include <cmath>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

// NaN compares unequal to 0, so without this an unset position would pass for a given one.
double ZeroIfNan(double value)
{
    return std::isnan(value) ? 0.0 : value;
}

} // namespace

HRESULT CEventManagement::get_Trace(ITrace** value)
{
    return methodFrame(this, IID_IEventManagement, [&] {
        CheckOut(value);
        m_Trace.copyTo(value);
    });
}

HRESULT CEventManagement::put_Trace(ITrace* value)
{
    return methodFrame(this, IID_IEventManagement, [&] {
        // Null detaches the object: the list is emptied and the trace released, after which edits
        // fail with E_NO_TRACE.
        if (!value) {
            m_EventList.RemoveAll();
            m_Trace = nullptr;
            return;
        }
        auto table = get(value, &ITrace::get_EventTable);
        if (!table)
            RaiseError(E_NO_EVENT_TABLE);
        auto pulse = Require<ISinglePulseTrace>(value);
        // The conversion works on local copies, so if it throws, the record and characteristics of
        // the trace held so far stay as they were.
        dsp::CTraceRecord record;
        ConvertTraceToRecord(pulse.get(), record);
        auto characteristics = m_FiberCharacteristics;
        ConvertFiberCharacteristics(
            get(value, &ITrace::get_PhysicalFiberCharacteristics).get(), characteristics);
        CompleteForEngines(pulse.get(), record, characteristics);
        m_TraceRecord = std::move(record);
        m_FiberCharacteristics = std::move(characteristics);
        ReadTable(table.get());
        // Assigned last, so a trace that could not be read is not taken on.
        m_Trace = value;
    });
}

HRESULT CEventManagement::get_Trace(IDispatch** value)
{
    return methodFrame(this, IID_IEventManagement, [&] {
        CheckOut(value);
        *value = m_Trace ? Query<IDispatch>(m_Trace.get()).detach() : nullptr;
    });
}

HRESULT CEventManagement::put_Trace(IDispatch* value)
{
    return put_Trace(comQuery<ITrace>(value).get());
}

ComPtr<IEventCollection> CEventManagement::RequireTable()
{
    if (!m_Trace)
        RaiseError(E_NO_TRACE);
    // Fetched from the trace on each call, because each edit puts a new table object there and
    // other code may replace it too.
    auto table = get(m_Trace.get(), &ITrace::get_EventTable);
    if (!table)
        RaiseError(E_NO_EVENT_TABLE);
    return table;
}

void CEventManagement::ReadTable(IEventCollection* table)
{
    ConvertEventTableToList(table, m_EventList);
}

// Measures from the edited list, so the list must be final before this is called.
void CEventManagement::WriteTable(OrlKind orl)
{
    put(m_Trace.get(), &ITrace::put_EventTable, ConvertListToEventTable(m_EventList).get());
    dsp::CTraceMeasurementsBridge measurements;
    measurements.SetTrace(&m_TraceRecord);
    measurements.SetCharacteristics(&m_FiberCharacteristics);
    put(m_Trace.get(), &ITrace::put_SpansLoss, measurements.SpansLoss(m_EventList, true, true));
    put(m_Trace.get(), &ITrace::put_SpansLength, measurements.SpansLength(m_EventList));
    // The trace's TotalOrl property receives either figure: the whole-trace value after an insert
    // or delete, the value between the spans after the spans are placed.
    const double value =
        orl == OrlKind::Total ? measurements.TotalOrl(m_EventList) : measurements.SpansOrl(m_EventList);
    put(m_Trace.get(), &ITrace::put_TotalOrl, value);
}

// Placed by its positions when it has any (checked against the trace's length from the launch
// level), else by its indexes counted from the span start.
void CEventManagement::PlaceInsertedEvent(IPhysicalEvent* source, IEventCollection* table, dsp::CPhysicalEvent& event)
{
    dsp::CTraceMeasurementsBridge measurements;
    measurements.SetTrace(&m_TraceRecord);
    measurements.SetCharacteristics(&m_FiberCharacteristics);
    const auto distance = [&](int index) { return measurements.IndexToDistance(index); };
    // One nonzero position is enough to choose placement by position. If all four are 0 or NaN, or
    // the source lacks IPhysicalEvent2, the indexes decide.
    const bool byPosition = Query<IPhysicalEvent2>(source) &&
        (ZeroIfNan(event.m_SubCursorAPosition) != 0.0 || ZeroIfNan(event.m_CursorAPosition) != 0.0 ||
            ZeroIfNan(event.m_CursorBPosition) != 0.0 || ZeroIfNan(event.m_SubCursorBPosition) != 0.0);
    if (byPosition) {
        auto launch = get(table, &IEventCollection::get_LaunchLevelEvent);
        const double l = get(Deref(launch.get()), &IEvent::get_Position);
        const double d = distance(m_TraceRecord.SampleCount() - 1);
        // Both ends are allowed: with the launch level at 10 and a trace length of 50, positions
        // 10 to 60 pass. The test is written as a negation so that a NaN position is refused as
        // well.
        if (!(event.m_Position >= l && event.m_Position <= l + d))
            RaiseError(E_EVENT_BEYOND_TRACE);
        return;
    }
    auto start = get(table, &IEventCollection::get_SpanStartEvent);
    // The span start is the zero point. With it at sample 1000, a cursor A at 1200 is placed at
    // the distance of 200 samples, and an event before the start gets a negative count.
    const LONG s = get(Deref(start.get()), &IPhysicalEvent::get_CursorA);
    event.m_SubCursorAPosition = distance(event.m_SubCursorA - s);
    event.m_SubCursorBPosition = distance(event.m_SubCursorB - s);
    event.m_Position = event.m_CursorAPosition = distance(event.m_CursorA - s);
    event.m_CursorBPosition = distance(event.m_CursorB - s);
}

HRESULT CEventManagement::InsertEvent(IPhysicalEvent* source, VARIANT_BOOL fixSubCursor)
{
    return methodFrame(this, IID_IEventManagement, [&] {
        if (!source)
            RaiseError(E_INVALIDARG);
        auto table = RequireTable();
        auto event = ConvertEventToEngine(source);
        // Runs before the manager takes the event, which is moved away below and must not be used
        // afterwards.
        PlaceInsertedEvent(source, table.get(), *event);
        ReadTable(table.get());
        dsp::CEventManager manager(m_EventList, m_TraceRecord, m_FiberCharacteristics);
        // A negative result means that nothing was inserted; raising here skips WriteTable.
        if (manager.InsertEvent(std::move(event), fixSubCursor != 0, true) < 0)
            RaiseEngineResult(dsp::kCannotInsertEvent);
        WriteTable(OrlKind::Total);
    });
}

HRESULT CEventManagement::InsertEvent(IDispatch* event, VARIANT_BOOL fixSubCursor)
{
    return InsertEvent(comQuery<IPhysicalEvent>(event).get(), fixSubCursor);
}

HRESULT CEventManagement::DeleteEvent(LONG index)
{
    return methodFrame(this, IID_IEventManagement, [&] {
        auto table = RequireTable();
        if (index < 0 || index >= m_EventList.Count())
            RaiseError(E_INVALIDARG);
        ReadTable(table.get());
        dsp::CEventManager manager(m_EventList, m_TraceRecord, m_FiberCharacteristics);
        RaiseEngineResult(manager.DeleteEvent(index));
        WriteTable(OrlKind::Total);
    });
}

void CEventManagement::PlaceSpans(double start, double end, bool addAfterEndOfFiber)
{
    auto table = RequireTable();
    ReadTable(table.get());
    dsp::CEventManager manager(m_EventList, m_TraceRecord, m_FiberCharacteristics);
    // The manager lives for this one call, so the tolerance has to be handed over each time,
    // before SetSpans uses it.
    manager.m_SpanTolerance = m_Tolerance;
    const int result = manager.SetSpans(start, end, addAfterEndOfFiber);
    // Only the variant that may add an event past the end of fibre measures all events again. The
    // result of SetSpans is kept meanwhile and raised afterwards, still ahead of the write.
    if (addAfterEndOfFiber)
        manager.RecomputeAll();
    RaiseEngineResult(result);
    WriteTable(OrlKind::Spans);
}

HRESULT CEventManagement::SetSpans(double start, double end)
{
    return methodFrame(this, IID_IEventManagement, [&] { PlaceSpans(start, end, false); });
}

// The analysis calls this to put the old table's spans into its new one, right after setting the
// trace. Any nonzero flag counts as true.
HRESULT CEventManagement::SetSpans2(double start, double end, VARIANT_BOOL addAfterEndOfFiber)
{
    return methodFrame(this, IID_IEventManagement, [&] { PlaceSpans(start, end, addAfterEndOfFiber != 0); });
}

// The default spans are the analysis's to place; a reset here changes nothing, as clients expect.
HRESULT CEventManagement::ResetSpans()
{
    ObjectLock::Guard guard(objectLock());
    return S_OK;
}

HRESULT CEventManagement::get_Tolerance(double* value)
{
    return methodFrame(this, IID_IEventManagement, [&] {
        CheckOut(value);
        *value = m_Tolerance;
    });
}

HRESULT CEventManagement::put_Tolerance(double value)
{
    ObjectLock::Guard guard(objectLock());
    // Stored without a range check. It takes effect the next time spans are placed; spans already
    // in the table do not move.
    m_Tolerance = value;
    return S_OK;
}

} // namespace event_solver
