#pragma once
// The data manager of the bidirectional mode: documents may hold bidirectional pairs, built from
// a fibre measured from each end of a link and analysed together.

#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"

#include <string>

class CBidirDataManager : public CTraceStoreManager {
public:
    CBidirDataManager() : CTraceStoreManager(2) { }
    ~CBidirDataManager() override = default;

    void AddDocument(ITraceStore* document, const CString& name) override;
    void DeleteDocument(int index) override;

    bool BuildBidirectional(IFiber* fiberAB, IFiber* fiberBA, const CString& name) override;
    CBidirInfo* GetCurrentBidirInfo() override;
    CBidirInfo* GetBidirInfo(int index) override;
    void AddBidirInfo(IBidirectionalFiber* fiber) override;
    int GetBidirInfoCount() override;
    void SplitBidirInfo(int index) override;
    void SplitCurrentBidirInfo() override;
    CBidirInfo* NextBidirInfo() override;
    CBidirInfo* PreviousBidirInfo() override;
    void AnalyseBidirectionalTrace(IBidirectionalTrace* trace) override;
    void GetSpanMatchRatio(IBidirectionalTrace* trace, int* matches, int* events) override;
    CFiberInfo* GetFiberInfoAB() override;
    void SetFiberAB(IFiber* fiber) override;
    void RemoveFiberAB() override;
    CFiberInfo* GetFiberInfoBA() override;
    void SetFiberBA(IFiber* fiber) override;
    void RemoveFiberBA() override;
    CTraceInfo* GetCurrentTraceInfoAB() override;
    CTraceInfo* GetTraceInfoAB(int index) override;
    void AddTraceAB(ITrace* trace) override;
    void RemoveTraceAB(int index) override;
    void RemoveCurrentTraceAB() override;
    CTraceInfo* GetCurrentTraceInfoBA() override;
    CTraceInfo* GetTraceInfoBA(int index) override;
    void AddTraceBA(ITrace* trace) override;
    void RemoveTraceBA(int index) override;
    void RemoveCurrentTraceBA() override;
    CBidirTraceEntry* GetCurrentBidirEntry() override;
    CBidirTraceEntry* GetBidirEntry(int index) override;
    bool HaveSameFiberCharacteristics() override;

    // The name of a bidirectional document built from the file `name`: the name without its
    // extension (cut in its last component only), "_<wavelength>" when the fibre holds more than
    // one trace, then ".bdr".
    static std::string DocumentName(const std::string& name, double wavelengthNm, long traceCount);
    // A name that no document of the manager holds yet: "_2", "_3"... before the extension.
    std::string UniqueDocumentName(const std::string& name) const;
    // Told when a built document could not take its name (another document holds it) and took
    // another one: the name wanted, then the name given.
    void SetRenameNotice(std::function<void(const std::string&, const std::string&)> notice)
    {
        m_renameNotice = std::move(notice);
    }

private:
    CBidirInfo* currentPairOrNew();
    CBidirInfo* currentPair();

    std::function<void(const std::string&, const std::string&)> m_renameNotice;
};
