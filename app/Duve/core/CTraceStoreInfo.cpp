/*
 * Keeps the fibre and pair records of one document next to the document's own COM collections,
 * with a current index into each list. Adding makes the new record current; removing puts the
 * index back to 0. The getters answer null for an index out of range, so the index may stay 0
 * while a list is empty. The Next and Previous methods go round at the ends of their list.
 */
#include "app/Duve/core/CTraceStoreInfo.h"

#include "app/Duve/core/CBidirInfo.h"
#include "platform/server/ObjectCalls.h"

using object_calls::Create;

CTraceStoreInfo::CTraceStoreInfo() = default;

CTraceStoreInfo::~CTraceStoreInfo() = default;

CFiberInfo* CTraceStoreInfo::AddFiber(IFiber* fiber, bool addToDocument)
{
    auto record = std::make_unique<CFiberInfo>();
    record->SetViewSource(m_pViewSource);
    record->SetFiber(fiber);
    m_fibers.push_back(std::move(record));
    m_nCurrentFiber = GetFiberCount() - 1;
    // A fibre that was read from the document is added with addToDocument false, or the document
    // would hold it twice.
    if (addToDocument && m_spDocument) {
        ComPtr<IFiberCollection> fibers;
        throwIfFailed(m_spDocument->get_Fibers(fibers.put()), m_spDocument.get());
        // A document can come without a collection; one is created and attached before the fibre
        // goes in.
        if (!fibers) {
            fibers = Create<IFiberCollection>(CLSID_FiberCollection);
            throwIfFailed(m_spDocument->put_Fibers(fibers.get()), m_spDocument.get());
        }
        throwIfFailed(fibers->Add(fiber), fibers.get());
    }
    // The record is a heap object of its own, so this pointer stays good when the vector grows,
    // until the record is removed.
    return m_fibers.back().get();
}

void CTraceStoreInfo::RemoveFiber(int index)
{
    if (index < 0 || index >= GetFiberCount())
        return;
    // The same index is used for the record and for the document's fibre, so both lists must keep
    // the same order.
    m_fibers.erase(m_fibers.begin() + index);
    if (m_bUpdateDocument && m_spDocument) {
        ComPtr<IFiberCollection> fibers;
        throwIfFailed(m_spDocument->get_Fibers(fibers.put()), m_spDocument.get());
        if (fibers) {
            throwIfFailed(fibers->RemoveAt(index), fibers.get());
            LONG count = 0;
            throwIfFailed(fibers->get_Count(&count), fibers.get());
            // An emptied collection is taken off the document; AddFiber creates a new one when it
            // needs it.
            if (count == 0)
                throwIfFailed(m_spDocument->put_Fibers(nullptr), m_spDocument.get());
        }
    }
    m_nCurrentFiber = 0;
}

CFiberInfo* CTraceStoreInfo::GetFiberInfo(int index) const
{
    if (index < 0 || index >= GetFiberCount())
        return nullptr;
    return m_fibers[static_cast<std::size_t>(index)].get();
}

void CTraceStoreInfo::SetCurrentFiber(int index)
{
    // An index out of range leaves the current fibre as it was.
    if (index >= 0 && index < GetFiberCount())
        m_nCurrentFiber = index;
}

CFiberInfo* CTraceStoreInfo::NextFiber()
{
    if (m_fibers.empty())
        return nullptr;
    // With three fibres, index 2 goes to 3 % 3 = 0. The test for an empty list above also keeps
    // the modulo from dividing by zero.
    m_nCurrentFiber = (m_nCurrentFiber + 1) % GetFiberCount();
    return GetCurrentFiberInfo();
}

CFiberInfo* CTraceStoreInfo::PreviousFiber()
{
    if (m_fibers.empty())
        return nullptr;
    // With three fibres, index 0 goes to 2.
    m_nCurrentFiber = m_nCurrentFiber <= 0 ? GetFiberCount() - 1 : m_nCurrentFiber - 1;
    return GetCurrentFiberInfo();
}

CBidirInfo* CTraceStoreInfo::AddBidirInfo(IBidirectionalFiber* fiber, bool addToDocument)
{
    auto record = std::make_shared<CBidirInfo>();
    record->SetBidirectionalFiber(fiber);
    m_pairs.push_back(std::move(record));
    m_nCurrentPair = GetBidirInfoCount() - 1;
    if (addToDocument && m_spDocument) {
        ComPtr<IBidirectionalFiberCollection> fibers;
        throwIfFailed(m_spDocument->get_BidirectionalFibers(fibers.put()), m_spDocument.get());
        if (!fibers) {
            fibers = Create<IBidirectionalFiberCollection>(CLSID_BidirectionalFiberCollection);
            throwIfFailed(m_spDocument->put_BidirectionalFibers(fibers.get()), m_spDocument.get());
        }
        throwIfFailed(fibers->Add(fiber), fibers.get());
    }
    return m_pairs.back().get();
}

void CTraceStoreInfo::RemoveBidirInfo(int index)
{
    if (index < 0 || index >= GetBidirInfoCount())
        return;
    // Only the record goes; the document's collection of bidirectional fibres is not touched.
    m_pairs.erase(m_pairs.begin() + index);
    m_nCurrentPair = 0;
}

CBidirInfo* CTraceStoreInfo::GetBidirInfo(int index) const
{
    if (index < 0 || index >= GetBidirInfoCount())
        return nullptr;
    return m_pairs[static_cast<std::size_t>(index)].get();
}

CBidirInfo* CTraceStoreInfo::NextBidirInfo()
{
    if (m_pairs.empty())
        return nullptr;
    m_nCurrentPair = (m_nCurrentPair + 1) % GetBidirInfoCount();
    return GetCurrentBidirInfo();
}

CBidirInfo* CTraceStoreInfo::PreviousBidirInfo()
{
    if (m_pairs.empty())
        return nullptr;
    m_nCurrentPair = m_nCurrentPair <= 0 ? GetBidirInfoCount() - 1 : m_nCurrentPair - 1;
    return GetCurrentBidirInfo();
}
