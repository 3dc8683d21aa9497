/*
 * Shows one direction of the current bidirectional pair, where the direction byte selects the BA
 * trace when set and the AB trace otherwise. SetBidirDataManager picks the trace and document
 * name, and activation announces the page to its parent before refreshing. A settings change goes
 * to the base page first and then to the data host for a new analysis.
 */
#include "app/Duve/pages/CPropertyPageABInfo.h"

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/pages/CDataPageHost.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/results/CResultPageHost.h"

void CPropertyPageABInfo::SetBidirDataManager(CBidirDataManager* manager)
{
    m_pDataManager = manager;
    CBidirInfo* pair = manager ? manager->GetCurrentBidirInfo() : nullptr;
    CBidirTraceEntry* entry = pair ? pair->GetCurrentBidirTrace() : nullptr;
    // A missing manager, pair or entry passes null on, and the document name below becomes empty
    // as well.
    SetTraceInfo(entry ? (m_bDirection ? entry->traceBA.get() : entry->traceAB.get()) : nullptr);
    CTraceStoreInfo* document = entry ? manager->GetCurrentDataInfo() : nullptr;
    m_documentName = document ? std::string(document->m_strPath.GetString()) : std::string();
}

int CPropertyPageABInfo::OnActivatePage()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(kPageShown, m_bDirection ? 19 : 18, 0);
    Refresh();
    if (CGraphWnd* graph = GetGraphWnd(); graph && graph->GetSafeHwnd())
        graph->Invalidate();
    return 1;
}

void CPropertyPageABInfo::NotifySettingsChanged()
{
    CPropertyPageTraceInfo::NotifySettingsChanged();
    if (!m_pDataHost)
        return;
    // The message appears when the new analysis reports false; the pass/fail display is updated in
    // either case.
    if (!m_pDataHost->ReanalyseCurrentPair() && m_pHost)
        m_pHost->MessageBox(IDS_DIFFERENT_FIBER_SETTINGS, 0, MB_OK);
    m_pDataHost->ShowPairPassFail();
}
