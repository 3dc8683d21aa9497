/*
 * Ties the base event page to one direction of the pair and passes changes on to the pair.
 * SetBidirDataManager picks the record by m_bDirection, and a missing manager, pair or entry
 * clears it. Analysis and deletion run the base work first and then involve the data host, if one
 * is set.
 */
#include "app/Duve/pages/CPropertyPageBidirTableAB.h"

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/pages/CDataPageHost.h"

void CPropertyPageBidirTableAB::SetBidirDataManager(CBidirDataManager* manager)
{
    m_pDataManager = manager;
    CBidirInfo* pair = manager ? manager->GetCurrentBidirInfo() : nullptr;
    CBidirTraceEntry* entry = pair ? pair->GetCurrentBidirTrace() : nullptr;
    SetTraceInfo(entry ? (m_bDirection ? entry->traceBA.get() : entry->traceAB.get()) : nullptr);
}

int CPropertyPageBidirTableAB::OnActivatePage()
{
    CTraceInfo* record = GetTraceInfo();
    if (record && record->GetTrace() && GetGraphWnd())
        GetGraphWnd()->SetMarkerCurve(record->GetIndex());
    return CPropertyPageEvent::OnActivatePage();
}

void CPropertyPageBidirTableAB::AnalyzeTrace()
{
    CPropertyPageEvent::AnalyzeTrace();
    if (m_pDataHost) {
        // The pair has to be analysed again before its verdict is shown, or the verdict would
        // describe the old result.
        m_pDataHost->ReanalyseCurrentPair();
        m_pDataHost->ShowPairPassFail();
    }
}

// The pair is analysed again even when nothing was deleted.
void CPropertyPageBidirTableAB::DeleteSelectedEvent()
{
    CPropertyPageEvent::DeleteSelectedEvent();
    if (m_pDataHost)
        m_pDataHost->ReanalyseCurrentPair();
}
