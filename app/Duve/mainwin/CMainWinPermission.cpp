// What the open documents let the user change in their traces: the file converter judges each
// trace with the format of the document that holds it.

#include "app/Duve/mainwin/CMainWin.h"

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"

namespace {

bool holdsTrace(const CTraceStoreInfo& document, ITrace* trace)
{
    for (int f = 0; f < document.GetFiberCount(); ++f) {
        const CFiberInfo* fiber = document.GetFiberInfo(f);
        for (int t = 0; fiber && t < fiber->GetTraceCount(); ++t) {
            if (fiber->GetTraceInfo(t)->GetTrace() == trace)
                return true;
        }
    }
    return false;
}

} // namespace

// A trace no open document holds may do nothing.
long CMainWin::GetTracePermission(ITrace* trace)
{
    if (!trace)
        return ENothing;
    const CTraceStoreInfo* document = nullptr;
    for (int i = 0; i < m_pDataManager->GetDataInfoCount() && !document; ++i) {
        if (holdsTrace(*m_pDataManager->GetDataInfo(i), trace))
            document = m_pDataManager->GetDataInfo(i);
    }
    if (!document)
        return ENothing;
    auto permission = object_calls::Create<IDuveTracePermission>(CLSID_DuveTracePermission);
    auto view = object_calls::Require<IDispatch>(trace);
    EDuveTracePermission granted = ENothing;
    throwIfFailed(permission->CheckPermission(view.get(), static_cast<ESaveFormat>(document->m_nFormat), &granted),
        permission.get());
    return granted;
}

long CMainWin::CurrentDocumentPermission()
{
    CTraceStoreInfo* document = m_pDataManager->GetCurrentDataInfo();
    CFiberInfo* fiber = document ? document->GetCurrentFiberInfo() : nullptr;
    CTraceInfo* record = fiber ? fiber->GetCurrentTraceInfo() : nullptr;
    return GetTracePermission(record ? record->GetTrace() : nullptr);
}
