/*
 * Connects the span page to the current pair of the data manager: it hands both records to the
 * base page and, after a span change, has the pair analysed before its ratio and result are shown.
 */
#include "app/Duve/pages/CPropertyPageSpanBidir.h"

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/pages/CDataPageHost.h"
#include "app/Duve/pages/PagesResource.h"

#include <cstdio>

namespace {

// A missing manager, pair or entry gives null, so callers need to test only one pointer.
CBidirTraceEntry* CurrentEntry(CBidirDataManager* manager)
{
    CBidirInfo* pair = manager ? manager->GetCurrentBidirInfo() : nullptr;
    return pair ? pair->GetCurrentBidirTrace() : nullptr;
}

} // namespace

void CPropertyPageSpanBidir::SetBidirDataManager(CBidirDataManager* manager)
{
    m_pDataManager = manager;
    CBidirTraceEntry* entry = CurrentEntry(manager);
    SetTraceAB(entry ? entry->traceAB.get() : nullptr);
    SetTraceBA(entry ? entry->traceBA.get() : nullptr);
}

void CPropertyPageSpanBidir::SetSpan()
{
    // The span is moved first so that the new analysis works on it; the ratio is read only after
    // that.
    CPropertyPageSpan::SetSpan();
    if (m_pDataHost)
        m_pDataHost->ReanalyseCurrentPair();
    ShowMatchRatio();
    if (m_pDataHost)
        m_pDataHost->ShowPairPassFail();
}

void CPropertyPageSpanBidir::ShowMatchRatio()
{
    CBidirTraceEntry* entry = CurrentEntry(m_pDataManager);
    if (!entry || !entry->trace) {
        SetDlgItemText(IDC_MATCH_RATIO, "");
        return;
    }
    // With 7 matches among 9 events the text is "7/9".
    int matches = 0, events = 0;
    m_pDataManager->GetSpanMatchRatio(entry->trace.get(), &matches, &events);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", matches, events);
    SetDlgItemText(IDC_MATCH_RATIO, text);
}
