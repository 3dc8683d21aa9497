/*
 * Owns the records of a pair and hands them out as plain pointers, which stay valid only while the
 * pair keeps the record: replacing or removing a fibre, or removing an entry, ends their life. The
 * current entry is held as an index, so lookups go through the range check of GetEntry.
 */
#pragma once
// One bidirectional pair of a document: the bidirectional fibre, the fibre records of both
// directions and one entry per bidirectional trace.

#include "app/Duve/core/CBidirTraceEntry.h"
#include "app/Duve/core/CFiberInfo.h"

class CBidirInfo : public std::enable_shared_from_this<CBidirInfo> {
public:
    CBidirInfo() = default;
    virtual ~CBidirInfo();
    CBidirInfo(const CBidirInfo&) = delete;
    CBidirInfo& operator=(const CBidirInfo&) = delete;

    void SetBidirectionalFiber(IBidirectionalFiber* fiber);
    void SetFiberAB(IFiber* fiber);
    void SetFiberBA(IFiber* fiber);
    // Drops the record only; the bidirectional fibre is not changed, and GetFiberAB returns null
    // until SetFiberAB is called again.
    void RemoveFiberAB() { m_fiberAB.reset(); }
    void RemoveFiberBA() { m_fiberBA.reset(); }
    void AddEntry(IBidirectionalTrace* trace);
    void RemoveEntry(int index);
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    CBidirTraceEntry* GetEntry(int index) const;
    CBidirTraceEntry* GetCurrentBidirTrace() const { return GetEntry(m_nCurrentEntry); }
    int GetCurrentEntryIndex() const { return m_nCurrentEntry; }
    IBidirectionalFiber* GetBidirectionalFiber() const { return m_spFiber.get(); }
    CFiberInfo* GetFiberAB() const { return m_fiberAB.get(); }
    CFiberInfo* GetFiberBA() const { return m_fiberBA.get(); }

    BYTE m_bReevaluate = 1;

private:
    ComPtr<IBidirectionalFiber> m_spFiber;
    std::vector<std::shared_ptr<CBidirTraceEntry>> m_entries;
    std::unique_ptr<CFiberInfo> m_fiberAB;
    std::unique_ptr<CFiberInfo> m_fiberBA;
    // May be 0 with no entries; GetCurrentBidirTrace then returns null.
    int m_nCurrentEntry = 0;
};
