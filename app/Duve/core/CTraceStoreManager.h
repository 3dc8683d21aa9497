#pragma once
// The main program's catalogue of open and measured documents: documents, their fibres and the
// fibres' trace records, with one current entry at every level. The bidirectional operations are
// stubs here; the bidirectional data manager gives them their meaning.

#include "app/Duve/core/CTraceStoreInfo.h"

#include <functional>

class CBidirInfo;
struct CBidirTraceEntry;

class CTraceStoreManager {
public:
    explicit CTraceStoreManager(int type = 0);
    CTraceStoreManager(const CTraceStoreManager&) = delete;
    CTraceStoreManager& operator=(const CTraceStoreManager&) = delete;

    virtual void Describe() const;
    virtual ~CTraceStoreManager();
    virtual void SetModified(bool modified) { m_bModified = modified ? 1 : 0; }
    virtual bool IsModified() const { return m_bModified != 0; }
    virtual void AddDocument(ITraceStore* document, const CString& name);
    virtual void DeleteDocument(int index);
    virtual void ResetTraceIndexes();
    virtual void DetachDocument(int index);

    // The bidirectional mode's operations (the bidirectional data manager's).
    virtual bool BuildBidirectional(IFiber* fiberAB, IFiber* fiberBA, const CString& name) { return false; }
    virtual CBidirInfo* GetCurrentBidirInfo() { return nullptr; }
    virtual CBidirInfo* GetBidirInfo(int index) { return nullptr; }
    virtual void AddBidirInfo(IBidirectionalFiber* fiber) { }
    virtual int GetBidirInfoCount() { return 0; }
    virtual void SplitBidirInfo(int index) { }
    virtual void SplitCurrentBidirInfo() { }
    virtual CBidirInfo* NextBidirInfo() { return nullptr; }
    virtual CBidirInfo* PreviousBidirInfo() { return nullptr; }
    virtual void AnalyseBidirectionalTrace(IBidirectionalTrace* trace) { }
    virtual void GetSpanMatchRatio(IBidirectionalTrace* trace, int* matches, int* events) { }
    virtual CFiberInfo* GetFiberInfoAB() { return nullptr; }
    virtual void SetFiberAB(IFiber* fiber) { }
    virtual void RemoveFiberAB() { }
    virtual CFiberInfo* GetFiberInfoBA() { return nullptr; }
    virtual void SetFiberBA(IFiber* fiber) { }
    virtual void RemoveFiberBA() { }
    virtual CTraceInfo* GetCurrentTraceInfoAB() { return nullptr; }
    virtual CTraceInfo* GetTraceInfoAB(int index) { return nullptr; }
    virtual void AddTraceAB(ITrace* trace) { }
    virtual void RemoveTraceAB(int index) { }
    virtual void RemoveCurrentTraceAB() { }
    virtual CTraceInfo* GetCurrentTraceInfoBA() { return nullptr; }
    virtual CTraceInfo* GetTraceInfoBA(int index) { return nullptr; }
    virtual void AddTraceBA(ITrace* trace) { }
    virtual void RemoveTraceBA(int index) { }
    virtual void RemoveCurrentTraceBA() { }
    virtual CBidirTraceEntry* GetCurrentBidirEntry() { return nullptr; }
    virtual CBidirTraceEntry* GetBidirEntry(int index) { return nullptr; }
    virtual bool HaveSameFiberCharacteristics() { return false; }

    int GetDataInfoCount() const { return static_cast<int>(m_documents.size()); }
    CTraceStoreInfo* GetDataInfo(int index) const;
    CTraceStoreInfo* GetCurrentDataInfo() const { return GetDataInfo(m_nCurrent); }
    int GetCurrentIndex() const { return m_nCurrent; }
    int SetCurrentIndex(int index);
    int AddDataInfo(CTraceStoreInfo* record);
    void SetDataInfo(int index, CTraceStoreInfo* record);
    void DeleteCurrentDocument() { DeleteDocument(m_nCurrent); }

    CFiberInfo* GetCurrentFiberInfo() const;
    CFiberInfo* GetFiberInfo(int index) const;
    CTraceInfo* GetCurrentTraceInfo() const;
    CTraceInfo* GetTraceInfo(int index) const;

    void AddFiber(IFiber* fiber);
    void AddTrace(ITrace* trace);
    void RemoveCurrentFiber();
    void RemoveCurrentTrace(bool removeEmptiedFiber);

    CFiberInfo* NextFiber();
    CFiberInfo* PreviousFiber();
    CTraceInfo* NextTrace();
    CTraceInfo* PreviousTrace();

    CFiberInfo* FindSelectedFiber() const;
    CTraceStoreInfo* FindSelectedDataInfo() const;
    void SelectFiber(int document, int fiber);
    void ClearFiberSelection();
    CTraceStoreInfo* FindDataInfoByChannel(int channel) const;
    // The index of the open document saved under this path, -1 when none is.
    int FindDocumentByPath(const CString& path) const;

    void SetTraceFlagAll(BYTE flag);
    void ApplyViewStateToAll();
    void ResetViewState();
    CTraceInfo::ViewState& GetSavedViewState() { return m_view; }

    int GetType() const { return m_nType; }
    int GetCurrentChannel() const { return m_nCurrentChannel; }
    void SetCurrentChannel(int channel) { m_nCurrentChannel = channel; }
    BYTE GetStatusFlag() const { return m_bStatus; }
    void SetStatusFlag(BYTE flag) { m_bStatus = flag; }

    // Called after a document was deleted: the main window clears the graph's zoom window and
    // refreshes its data views.
    void SetDocumentDeletedHandler(std::function<void()> handler) { m_onDocumentDeleted = std::move(handler); }

protected:
    void ensureCurrentDocument();
    CTraceStoreInfo* newRecord();

private:
    template <class Visit>
    void forEachTrace(Visit visit) const;

    BYTE m_bModified = 0;
    CTraceInfo::ViewState m_view;
    std::vector<CTraceStoreInfo*> m_documents;
    int m_nCurrent = 0;
    int m_nType = 0;
    int m_nCurrentChannel = -1;
    BYTE m_bStatus = 0;
    std::function<void()> m_onDocumentDeleted;
};
