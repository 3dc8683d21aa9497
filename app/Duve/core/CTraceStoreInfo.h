#pragma once
// One document of the data manager: the root data object, its fibre records and, in the
// bidirectional mode, its pair records.

#include "app/Duve/core/CFiberInfo.h"
#include "platform/framework/CString.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

class CBidirInfo;

class CTraceStoreInfo {
public:
    CTraceStoreInfo();
    virtual ~CTraceStoreInfo();
    CTraceStoreInfo(const CTraceStoreInfo&) = delete;
    CTraceStoreInfo& operator=(const CTraceStoreInfo&) = delete;

    void SetViewSource(const CTraceInfo::ViewState* source) { m_pViewSource = source; }
    const CTraceInfo::ViewState* GetViewSource() const { return m_pViewSource; }
    void SetDocument(ITraceStore* document) { m_spDocument = document; }
    ITraceStore* GetDocument() const { return m_spDocument.get(); }

    CFiberInfo* AddFiber(IFiber* fiber, bool addToDocument);
    void RemoveFiber(int index);
    void RemoveCurrentFiber() { RemoveFiber(m_nCurrentFiber); }
    int GetFiberCount() const { return static_cast<int>(m_fibers.size()); }
    CFiberInfo* GetFiberInfo(int index) const;
    CFiberInfo* GetCurrentFiberInfo() const { return GetFiberInfo(m_nCurrentFiber); }
    int GetCurrentFiberIndex() const { return m_nCurrentFiber; }
    void SetCurrentFiber(int index);
    CFiberInfo* GetFirstFiberInfo() const { return GetFiberInfo(0); }
    CFiberInfo* GetLastFiberInfo() const { return GetFiberInfo(GetFiberCount() - 1); }
    CFiberInfo* NextFiber();
    CFiberInfo* PreviousFiber();

    CBidirInfo* AddBidirInfo(IBidirectionalFiber* fiber, bool addToDocument);
    void RemoveBidirInfo(int index);
    int GetBidirInfoCount() const { return static_cast<int>(m_pairs.size()); }
    CBidirInfo* GetBidirInfo(int index) const;
    CBidirInfo* GetCurrentBidirInfo() const { return GetBidirInfo(m_nCurrentPair); }
    int GetCurrentBidirIndex() const { return m_nCurrentPair; }
    CBidirInfo* NextBidirInfo();
    CBidirInfo* PreviousBidirInfo();

    CString m_strPath;
    CString m_strSecond;
    int m_nFormat = 5;
    BYTE m_bUpdateDocument = 1;

    // The working context's file this document was reopened from, with what the document and
    // the file were then: a close that finds both as they were leaves the file as it is.
    struct ContextCopy {
        int fileIndex = -1;
        std::size_t fingerprint = 0;
        std::uintmax_t fileSize = 0;
        std::filesystem::file_time_type written;
    };
    ContextCopy m_contextCopy;

private:
    std::vector<std::unique_ptr<CFiberInfo>> m_fibers;
    std::vector<std::shared_ptr<CBidirInfo>> m_pairs;
    ComPtr<ITraceStore> m_spDocument;
    int m_nCurrentFiber = 0;
    int m_nCurrentPair = 0;
    const CTraceInfo::ViewState* m_pViewSource = nullptr;
};
