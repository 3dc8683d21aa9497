/*
 * Keeps a list of trace records beside the fibre's own trace collection, with one record marked as
 * current. SetFiber fills the list from the fibre; AddTrace and RemoveTrace can carry a change
 * through to the fibre as well. Removal uses one index for both lists, so they must hold the
 * traces in the same order.
 */
#include "app/Duve/core/CFiberInfo.h"

#include "platform/server/ObjectCalls.h"

using object_calls::Create;

void CFiberInfo::SetFiber(IFiber* fiber)
{
    m_spFiber = fiber;
    if (!fiber)
        return;
    ComPtr<ITraceCollection> traces;
    throwIfFailed(fiber->get_Traces(traces.put()), fiber);
    if (!traces)
        return;
    LONG count = 0;
    throwIfFailed(traces->get_Count(&count), traces.get());
    for (LONG i = 0; i < count; ++i) {
        ComPtr<ITrace> trace;
        throwIfFailed(traces->get_Item(i, trace.put()), traces.get());
        // False because the trace already sits in the fibre's collection; true would add it a
        // second time while the loop reads it.
        AddTrace(trace.get(), false);
    }
}

// A new record takes its view from the last record, or from the view source when it is the first,
// so traces added later look like those before them. The flag is not inherited: it is set to 0.
// The new trace becomes current, and the returned pointer belongs to the list.
CTraceInfo* CFiberInfo::AddTrace(ITrace* trace, bool addToFiber)
{
    auto record = std::make_shared<CTraceInfo>();
    if (!m_traces.empty()) {
        record->CopyViewState(*m_traces.back());
        record->SetFlag(0);
    } else if (m_pViewSource) {
        record->SetViewState(*m_pViewSource, nullptr, true);
    }
    record->SetTrace(trace);
    if (addToFiber && m_spFiber) {
        ComPtr<ITraceCollection> traces;
        throwIfFailed(m_spFiber->get_Traces(traces.put()), m_spFiber.get());
        if (!traces) {
            // A fibre may have no collection, as after RemoveTrace takes the last trace, so one is
            // made and attached before adding.
            traces = Create<ITraceCollection>(CLSID_TraceCollection);
            throwIfFailed(m_spFiber->put_Traces(traces.get()), m_spFiber.get());
        }
        throwIfFailed(traces->Add(trace), traces.get());
    }
    m_traces.push_back(std::move(record));
    m_nCurrentTrace = GetTraceCount() - 1;
    return m_traces.back().get();
}

void CFiberInfo::RemoveTrace(int index)
{
    if (index < 0 || index >= GetTraceCount())
        return;
    m_traces.erase(m_traces.begin() + index);
    // With m_bUpdateFiber at 0 only the record goes and the fibre keeps its trace.
    if (m_bUpdateFiber && m_spFiber) {
        ComPtr<ITraceCollection> traces;
        throwIfFailed(m_spFiber->get_Traces(traces.put()), m_spFiber.get());
        if (traces) {
            throwIfFailed(traces->RemoveAt(index), traces.get());
            LONG count = 0;
            throwIfFailed(traces->get_Count(&count), traces.get());
            if (count == 0)
                throwIfFailed(m_spFiber->put_Traces(nullptr), m_spFiber.get());
        }
    }
    // The first trace becomes current whichever one was removed, even if the current one is still
    // in the list.
    m_nCurrentTrace = 0;
}

CTraceInfo* CFiberInfo::GetTraceInfo(int index) const
{
    if (index < 0 || index >= GetTraceCount())
        return nullptr;
    return m_traces[static_cast<std::size_t>(index)].get();
}

// An index out of range is ignored and the current trace stays.
void CFiberInfo::SetCurrentTrace(int index)
{
    if (index >= 0 && index < GetTraceCount())
        m_nCurrentTrace = index;
}

CTraceInfo* CFiberInfo::NextTrace()
{
    if (m_traces.empty())
        return nullptr;
    // Wraps at the end: with three traces, 2 is followed by 0. The empty list is turned away above
    // because the remainder would divide by zero.
    m_nCurrentTrace = (m_nCurrentTrace + 1) % GetTraceCount();
    return GetCurrentTraceInfo();
}

CTraceInfo* CFiberInfo::PreviousTrace()
{
    if (m_traces.empty())
        return nullptr;
    // Wraps at the start: with three traces, 0 goes back to 2.
    m_nCurrentTrace = m_nCurrentTrace <= 0 ? GetTraceCount() - 1 : m_nCurrentTrace - 1;
    return GetCurrentTraceInfo();
}

void CFiberInfo::SetTraceFlag(BYTE flag)
{
    for (auto& trace : m_traces)
        trace->SetFlag(flag);
}
