/*
 * Owns the records of the open documents through raw pointers and answers which document, fibre
 * and trace are current. The answer is a chain: m_nCurrent picks the document, the document's
 * index picks the fibre, and the fibre picks the trace; a missing link gives null. AddFiber and
 * AddTrace first create the links they lack, while the removals can take an emptied fibre or
 * document along. Records made by newRecord or passed to AddDataInfo point to m_view, so they
 * depend on this object for as long as they use it.
 */
#include "app/Duve/core/CTraceStoreManager.h"

#include "platform/server/ObjectCalls.h"

using object_calls::Create;

CTraceStoreManager::CTraceStoreManager(int type) : m_nType(type) { }

CTraceStoreManager::~CTraceStoreManager()
{
    for (CTraceStoreInfo* record : m_documents)
        delete record;
}

// Visits the traces in document, fibre and trace order. The visitor must not add or remove
// documents, which would invalidate the loop over m_documents.
template <class Visit>
void CTraceStoreManager::forEachTrace(Visit visit) const
{
    for (CTraceStoreInfo* document : m_documents)
        for (int f = 0; f < document->GetFiberCount(); ++f) {
            CFiberInfo* fiber = document->GetFiberInfo(f);
            for (int t = 0; t < fiber->GetTraceCount(); ++t)
                visit(*fiber->GetTraceInfo(t));
        }
}

void CTraceStoreManager::Describe() const
{
    // Nothing to show: the catalogue is inspected through its getters.
}

CTraceStoreInfo* CTraceStoreManager::newRecord()
{
    auto* record = new CTraceStoreInfo();
    record->SetViewSource(&m_view);
    return record;
}

void CTraceStoreManager::AddDocument(ITraceStore* document, const CString& name)
{
    CTraceStoreInfo* record = newRecord();
    record->m_strPath = name;
    record->SetDocument(document);
    // From here the list owns the record. If a call below fails, the record stays in the catalogue
    // with the fibres read so far.
    m_documents.push_back(record);
    m_nCurrent = GetDataInfoCount() - 1;
    // A null document still leaves an empty record, which is now the current one.
    if (!document)
        return;
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(document->get_Fibers(fibers.put()), document);
    if (!fibers)
        return;
    LONG count = 0;
    throwIfFailed(fibers->get_Count(&count), fibers.get());
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IFiber> fiber;
        throwIfFailed(fibers->get_Item(i, fiber.put()), fibers.get());
        // These fibres come from the document's own collection, so they are not added to it again.
        record->AddFiber(fiber.get(), false);
        m_bModified = 1;
    }
}

void CTraceStoreManager::DeleteDocument(int index)
{
    if (index < 0 || index >= GetDataInfoCount())
        return;
    delete m_documents[static_cast<std::size_t>(index)];
    m_documents.erase(m_documents.begin() + index);
    m_nCurrent = 0;
    // -1 is the index a new trace record starts with, so the remaining traces all need a new one
    // after a deletion.
    ResetTraceIndexes();
    // Called last, when the list and the current index already fit together, so the callback can
    // query the manager.
    if (m_onDocumentDeleted)
        m_onDocumentDeleted();
}

void CTraceStoreManager::ResetTraceIndexes()
{
    forEachTrace([](CTraceInfo& trace) { trace.SetIndex(-1); });
}

void CTraceStoreManager::DetachDocument(int index)
{
    if (index < 0 || index >= GetDataInfoCount())
        return;
    // The record is not deleted: whoever detaches it must have its pointer and takes over its
    // ownership.
    m_documents.erase(m_documents.begin() + index);
    m_nCurrent = 0;
}

CTraceStoreInfo* CTraceStoreManager::GetDataInfo(int index) const
{
    if (index < 0 || index >= GetDataInfoCount())
        return nullptr;
    return m_documents[static_cast<std::size_t>(index)];
}

int CTraceStoreManager::SetCurrentIndex(int index)
{
    if (index >= 0 && index < GetDataInfoCount())
        m_nCurrent = index;
    // A refused index shows in the result, which is then the index that was current before.
    return m_nCurrent;
}

int CTraceStoreManager::AddDataInfo(CTraceStoreInfo* record)
{
    // The record may have been made elsewhere, so its view source is turned to this manager's
    // view. The list takes ownership.
    record->SetViewSource(&m_view);
    m_documents.push_back(record);
    m_nCurrent = GetDataInfoCount() - 1;
    return m_nCurrent;
}

void CTraceStoreManager::SetDataInfo(int index, CTraceStoreInfo* record)
{
    if (index >= 0 && index < GetDataInfoCount())
        m_documents[static_cast<std::size_t>(index)] = record;
}

CFiberInfo* CTraceStoreManager::GetCurrentFiberInfo() const
{
    CTraceStoreInfo* document = GetCurrentDataInfo();
    return document ? document->GetCurrentFiberInfo() : nullptr;
}

CFiberInfo* CTraceStoreManager::GetFiberInfo(int index) const
{
    CTraceStoreInfo* document = GetCurrentDataInfo();
    return document ? document->GetFiberInfo(index) : nullptr;
}

CTraceInfo* CTraceStoreManager::GetCurrentTraceInfo() const
{
    CFiberInfo* fiber = GetCurrentFiberInfo();
    return fiber ? fiber->GetCurrentTraceInfo() : nullptr;
}

CTraceInfo* CTraceStoreManager::GetTraceInfo(int index) const
{
    CFiberInfo* fiber = GetCurrentFiberInfo();
    return fiber ? fiber->GetTraceInfo(index) : nullptr;
}

// AddFiber and AddTrace use GetCurrentDataInfo without a null test after this call, so it must
// leave a current document behind.
void CTraceStoreManager::ensureCurrentDocument()
{
    if (GetCurrentDataInfo())
        return;
    ComPtr<ITraceStore> document = Create<ITraceStore>(CLSID_TraceStore);
    AddDocument(document.get(), CString());
}

void CTraceStoreManager::AddFiber(IFiber* fiber)
{
    ensureCurrentDocument();
    GetCurrentDataInfo()->AddFiber(fiber, true);
    m_bModified = 1;
}

void CTraceStoreManager::AddTrace(ITrace* trace)
{
    ensureCurrentDocument();
    if (!GetCurrentFiberInfo()) {
        ComPtr<IFiber> fiber = Create<IFiber>(CLSID_Fiber);
        // The new fibre becomes current, so the lookup below finds it and the trace goes into it.
        AddFiber(fiber.get());
    }
    GetCurrentFiberInfo()->AddTrace(trace, true);
    m_bModified = 1;
}

void CTraceStoreManager::RemoveCurrentFiber()
{
    CTraceStoreInfo* document = GetCurrentDataInfo();
    if (!document)
        return;
    document->RemoveCurrentFiber();
    // The last fibre takes its document along, and the local pointer must not be used after that.
    if (document->GetFiberCount() == 0)
        DeleteCurrentDocument();
}

void CTraceStoreManager::RemoveCurrentTrace(bool removeEmptiedFiber)
{
    CFiberInfo* fiber = GetCurrentFiberInfo();
    if (!fiber)
        return;
    fiber->RemoveCurrentTrace();
    m_bModified = 1;
    // The count is read before the fibre goes, as RemoveCurrentFiber destroys the record that
    // fiber points to.
    if (removeEmptiedFiber && fiber->GetTraceCount() == 0)
        RemoveCurrentFiber();
}

CFiberInfo* CTraceStoreManager::NextFiber()
{
    CTraceStoreInfo* document = GetCurrentDataInfo();
    if (!document)
        return nullptr;
    // Inside a document the step is left to the document. Its last fibre is excluded here, because
    // the document's own NextFiber would go round to the first.
    if (document->GetFiberCount() > 0 && document->GetCurrentFiberIndex() != document->GetFiberCount() - 1)
        return document->NextFiber();
    // With a single document this lands on the same one, still at its last fibre, and the result
    // is null. With several, the change of document stays even when null is returned.
    m_nCurrent = (m_nCurrent + 1) % GetDataInfoCount();
    document = GetCurrentDataInfo();
    if (document->GetFiberCount() > 0 && document->GetCurrentFiberIndex() != document->GetFiberCount() - 1)
        return document->NextFiber();
    return nullptr;
}

CFiberInfo* CTraceStoreManager::PreviousFiber()
{
    CTraceStoreInfo* document = GetCurrentDataInfo();
    if (!document)
        return nullptr;
    // The mirror of NextFiber: fibre 0 is the edge, and from document 0 the step goes to the last
    // document.
    if (document->GetFiberCount() > 0 && document->GetCurrentFiberIndex() != 0)
        return document->PreviousFiber();
    m_nCurrent = m_nCurrent <= 0 ? GetDataInfoCount() - 1 : m_nCurrent - 1;
    document = GetCurrentDataInfo();
    if (document->GetFiberCount() > 0 && document->GetCurrentFiberIndex() != 0)
        return document->PreviousFiber();
    return nullptr;
}

CTraceInfo* CTraceStoreManager::NextTrace()
{
    CFiberInfo* fiber = GetCurrentFiberInfo();
    if (!fiber)
        return nullptr;
    // The step itself counts as a modification, whatever trace it leads to.
    m_bModified = 1;
    return fiber->NextTrace();
}

CTraceInfo* CTraceStoreManager::PreviousTrace()
{
    CFiberInfo* fiber = GetCurrentFiberInfo();
    if (!fiber)
        return nullptr;
    m_bModified = 1;
    return fiber->PreviousTrace();
}

CFiberInfo* CTraceStoreManager::FindSelectedFiber() const
{
    // The first selected fibre in document order wins; FindSelectedDataInfo searches in the same
    // order, so the two answers belong together.
    for (CTraceStoreInfo* document : m_documents)
        for (int f = 0; f < document->GetFiberCount(); ++f)
            if (document->GetFiberInfo(f)->IsSelected())
                return document->GetFiberInfo(f);
    return nullptr;
}

CTraceStoreInfo* CTraceStoreManager::FindSelectedDataInfo() const
{
    for (CTraceStoreInfo* document : m_documents)
        for (int f = 0; f < document->GetFiberCount(); ++f)
            if (document->GetFiberInfo(f)->IsSelected())
                return document;
    return nullptr;
}

void CTraceStoreManager::SelectFiber(int document, int fiber)
{
    // Clearing first keeps at most one fibre selected, and ClearFiberSelection, which clears only
    // the first one found, relies on that. Indexes out of range leave nothing selected.
    ClearFiberSelection();
    if (CTraceStoreInfo* record = GetDataInfo(document))
        if (CFiberInfo* chosen = record->GetFiberInfo(fiber))
            chosen->SetSelected(1);
}

void CTraceStoreManager::ClearFiberSelection()
{
    if (CFiberInfo* selected = FindSelectedFiber())
        selected->SetSelected(0);
}

CTraceStoreInfo* CTraceStoreManager::FindDataInfoByChannel(int channel) const
{
    for (CTraceStoreInfo* document : m_documents)
        if (document->GetFiberCount() > 0 && document->GetFirstFiberInfo()->m_nSwitchChannel == channel)
            return document;
    return nullptr;
}

int CTraceStoreManager::FindDocumentByPath(const CString& path) const
{
    for (std::size_t i = 0; i < m_documents.size(); ++i)
        if (m_documents[i]->m_strPath == path)
            return static_cast<int>(i);
    // -1 is refused by GetDataInfo and SetCurrentIndex, so a failed search can be passed on to
    // them.
    return -1;
}

void CTraceStoreManager::SetTraceFlagAll(BYTE flag)
{
    for (CTraceStoreInfo* document : m_documents)
        for (int f = 0; f < document->GetFiberCount(); ++f)
            document->GetFiberInfo(f)->SetTraceFlag(flag);
}

void CTraceStoreManager::ApplyViewStateToAll()
{
    CFiberInfo* fiber = GetCurrentFiberInfo();
    if (m_documents.empty() || !fiber || !fiber->GetTraceInfo(0))
        return;
    // The model is the first trace of the current fibre, not its current trace.
    const CTraceInfo& first = *fiber->GetTraceInfo(0);
    forEachTrace([&first](CTraceInfo& trace) {
        // The flag, the selected event and the zoom setting go along with the view; index and
        // visibility do not.
        if (&trace != &first)
            trace.CopyViewState(first);
    });
}

void CTraceStoreManager::ResetViewState()
{
    // The cursors go to 0 and the zooms to 1, while the four window edges get the unset mark -1,
    // which InitDefaultSpan replaces with the whole trace and its display range.
    m_view.values = {0.0, 0.0, 0.0, 0.0, -1.0, -1.0, -1.0, -1.0, 1.0, 1.0};
    m_view.flag = 0;
    m_view.extraA = 0.0;
    m_view.extraB = 0.0;
    m_bModified = 0;
}
