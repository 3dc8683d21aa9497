/*
 * Builds the records of a pair from a bidirectional fibre and keeps them in step with it.
 * SetBidirectionalFiber reads the two directions first, then passes each trace to AddEntry.
 * RemoveEntry works on both sides, the entry list and the fibre's own collection, so the two must
 * run in the same order. A failing object call throws through throwIfFailed.
 */
#include "app/Duve/core/CBidirInfo.h"

#include "platform/server/ObjectCalls.h"

CBidirInfo::~CBidirInfo()
{
    m_fiberAB.reset();
    m_fiberBA.reset();
    while (!m_entries.empty())
        m_entries.pop_back();
}

void CBidirInfo::SetBidirectionalFiber(IBidirectionalFiber* fiber)
{
    m_spFiber = fiber;
    if (!fiber)
        return;
    ComPtr<IFiber> ab;
    throwIfFailed(fiber->get_FiberAB(ab.put()), fiber);
    // A null direction still gets a CFiberInfo, one without a fibre; only RemoveFiberAB leaves the
    // record pointer itself null.
    SetFiberAB(ab.get());
    ComPtr<IFiber> ba;
    throwIfFailed(fiber->get_FiberBA(ba.put()), fiber);
    SetFiberBA(ba.get());
    ComPtr<IBidirectionalTraceCollection> traces;
    throwIfFailed(fiber->get_BidirectionalTraces(traces.put()), fiber);
    if (!traces)
        return;
    LONG count = 0;
    throwIfFailed(traces->get_Count(&count), traces.get());
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IBidirectionalTrace> trace;
        throwIfFailed(traces->get_Item(i, trace.put()), traces.get());
        AddEntry(trace.get());
    }
}

void CBidirInfo::SetFiberAB(IFiber* fiber)
{
    m_fiberAB = std::make_unique<CFiberInfo>();
    m_fiberAB->SetFiber(fiber);
}

void CBidirInfo::SetFiberBA(IFiber* fiber)
{
    m_fiberBA = std::make_unique<CFiberInfo>();
    m_fiberBA->SetFiber(fiber);
}

// Adds a record only and never writes to the fibre's collection. A null trace still makes an
// entry, with two trace records that hold no trace. The new entry becomes current, so after a load
// the last trace is the current one.
void CBidirInfo::AddEntry(IBidirectionalTrace* trace)
{
    auto entry = std::make_shared<CBidirTraceEntry>();
    entry->trace = trace;
    entry->traceAB = std::make_shared<CTraceInfo>();
    entry->traceBA = std::make_shared<CTraceInfo>();
    if (trace) {
        ComPtr<ITrace> ab;
        throwIfFailed(trace->get_TraceAB(ab.put()), trace);
        entry->traceAB->SetTrace(ab.get());
        ComPtr<ITrace> ba;
        throwIfFailed(trace->get_TraceBA(ba.put()), trace);
        entry->traceBA->SetTrace(ba.get());
    }
    m_entries.push_back(std::move(entry));
    m_nCurrentEntry = GetEntryCount() - 1;
}

void CBidirInfo::RemoveEntry(int index)
{
    if (index < 0 || index >= GetEntryCount())
        return;
    m_entries.erase(m_entries.begin() + index);
    if (m_spFiber) {
        ComPtr<IBidirectionalTraceCollection> traces;
        throwIfFailed(m_spFiber->get_BidirectionalTraces(traces.put()), m_spFiber.get());
        if (traces) {
            throwIfFailed(traces->RemoveAt(index), traces.get());
            LONG count = 0;
            throwIfFailed(traces->get_Count(&count), traces.get());
            // An emptied collection is detached from the fibre rather than left there with no
            // items.
            if (count == 0)
                throwIfFailed(m_spFiber->put_BidirectionalTraces(nullptr), m_spFiber.get());
        }
    }
    // Keeps the same entry current when an earlier one goes: with current 3, removing 1 gives 2.
    // Removing the current entry itself selects 0, for which GetEntry returns null once the list
    // is empty.
    if (m_nCurrentEntry == index)
        m_nCurrentEntry = 0;
    else if (m_nCurrentEntry > index)
        --m_nCurrentEntry;
}

CBidirTraceEntry* CBidirInfo::GetEntry(int index) const
{
    if (index < 0 || index >= GetEntryCount())
        return nullptr;
    return m_entries[static_cast<std::size_t>(index)].get();
}
