/*
 * Copies the event table of one held trace onto another by a round trip through a memory stream,
 * then has a measurements object recompute its values on the receiving trace. Both traces are kept
 * as ISinglePulseTrace, whichever of the two pointer forms they were set through. Both must be set
 * before ValidateTraces or Analyse is called. Analyse repeats the same check itself, so calling
 * ValidateTraces first is optional.
 */
#include "analysis/EventSolver/EventTableDuplicatorObj.h"

#include "analysis/EventSolver/DataObjects.h"
#include "platform/com/MemoryStream.h"

namespace event_solver {

namespace {

// Serves both pointer forms of the getters: the held trace is queried for the form asked for, and
// detach passes that reference on to the caller, who has to release it.
template <class I>
void GetTrace(const ComPtr<ISinglePulseTrace>& held, I** value)
{
    CheckOut(value);
    *value = Query<I>(held.get()).detach();
}

// A new object of the table's own class, loaded from the table's stream form: shares nothing.
ComPtr<IEventCollection> CopyOfTable(IEventCollection* table)
{
    auto persist = Query<IPersistStreamInit>(table);
    if (!persist)
        RaiseError(E_NOINTERFACE);
    auto stream = createMemoryStream();
    throwIfFailed(persist->Save(stream.get(), FALSE), persist.get());
    // Save leaves the stream positioned behind the data it wrote, so without going back to the
    // start Load would find nothing to read.
    throwIfFailed(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), stream.get());
    CLSID clsid{};
    throwIfFailed(persist->GetClassID(&clsid), persist.get());
    auto copy = Create<IEventCollection>(clsid);
    auto loader = Require<IPersistStreamInit>(copy.get());
    throwIfFailed(loader->Load(stream.get()), loader.get());
    return copy;
}

} // namespace

HRESULT CEventTableDuplicatorObj::get_Reference(ITrace** value)
{
    return methodFrame(this, IID_IEventTableDuplicator, [&] { GetTrace(m_Reference, value); });
}

HRESULT CEventTableDuplicatorObj::put_Reference(ITrace* value)
{
    // An object without ISinglePulseTrace is stored as empty. The setter does not report that;
    // Validate does, as a missing trace.
    return methodFrame(this, IID_IEventTableDuplicator, [&] { m_Reference = Query<ISinglePulseTrace>(value); });
}

HRESULT CEventTableDuplicatorObj::get_Reference(IDispatch** value)
{
    return methodFrame(this, IID_IEventTableDuplicator, [&] { GetTrace(m_Reference, value); });
}

HRESULT CEventTableDuplicatorObj::put_Reference(IDispatch* value)
{
    return methodFrame(this, IID_IEventTableDuplicator,
        [&] { m_Reference = Query<ISinglePulseTrace>(Query<ITrace>(value).get()); });
}

HRESULT CEventTableDuplicatorObj::get_Current(ITrace** value)
{
    return methodFrame(this, IID_IEventTableDuplicator, [&] { GetTrace(m_Current, value); });
}

HRESULT CEventTableDuplicatorObj::put_Current(ITrace* value)
{
    return methodFrame(this, IID_IEventTableDuplicator, [&] { m_Current = Query<ISinglePulseTrace>(value); });
}

HRESULT CEventTableDuplicatorObj::get_Current(IDispatch** value)
{
    return methodFrame(this, IID_IEventTableDuplicator, [&] { GetTrace(m_Current, value); });
}

HRESULT CEventTableDuplicatorObj::put_Current(IDispatch* value)
{
    return methodFrame(this, IID_IEventTableDuplicator,
        [&] { m_Current = Query<ISinglePulseTrace>(Query<ITrace>(value).get()); });
}

void CEventTableDuplicatorObj::Validate()
{
    if (!m_Reference)
        RaiseError(E_NO_REFERENCE_TRACE);
    if (!m_Current)
        RaiseError(E_NO_CURRENT_TRACE);
    // Only a current trace shorter than the reference is refused. With 1000 reference samples,
    // 1000 or 1200 current samples pass and 999 raise E_DIFFERENT_RANGE.
    if (get(m_Current.get(), &ISinglePulseTrace::get_NumberOfSamples) <
        get(m_Reference.get(), &ISinglePulseTrace::get_NumberOfSamples))
        RaiseError(E_DIFFERENT_RANGE);
}

HRESULT CEventTableDuplicatorObj::ValidateTraces()
{
    return methodFrame(this, IID_IEventTableDuplicator, [&] { Validate(); });
}

// A reference without a table, or a table that cannot be copied, fails the call: reporting
// success with nothing copied would leave the client believing the tables are the same.
HRESULT CEventTableDuplicatorObj::Analyse()
{
    return methodFrame(this, IID_IEventTableDuplicator, [&] {
        Validate();
        auto table = get(m_Reference.get(), &ITrace::get_EventTable);
        if (!table)
            RaiseError(E_REFERENCE_NOT_ANALYSED);
        // The copy is complete before it is handed over, so a table that fails to save or load
        // leaves the current trace with the table it had.
        put(m_Current.get(), &ITrace::put_EventTable, CopyOfTable(table.get()).get());
        ComPtr<ITraceMeasurements> measurements;
        if (FAILED(CoCreateInstance(CLSID_TraceMeasurements, nullptr, CLSCTX_ALL, IID_ITraceMeasurements,
                measurements.putVoid())))
            RaiseError(E_POINTER);
        put(measurements.get(), &ITraceMeasurements::put_Trace, static_cast<ITrace*>(m_Current.get()));
        throwIfFailed(measurements->RecalculateValues(), measurements.get());
    });
}

} // namespace event_solver
