/*
 * Shows a pair of traces taken in opposite directions by choosing tabs, pages and event marks for
 * it. SetBidirData settles which two traces stand for A->B and B->A, and both the tab state and
 * the marks read them from there, so it has to run before UpdatePages and RebuildEventMarks for
 * new data to appear. UpdatePages turns the state into a layout, then makes, sets and updates the
 * pages. A page is made when a layout first needs it and is reused by kind afterwards.
 */
#include "app/Duve/display/CDataViewBidir.h"

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CDataPageMaker.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"
#include "analysis/EventSolver/EventSolver.h"
#include "platform/framework/CRect.h"

IMPLEMENT_DYNCREATE(CDataViewBidir, CDataView)

BEGIN_MESSAGE_MAP(CDataViewBidir, CDataView)
    ON_WM_DESTROY()
    ON_MESSAGE(kEventPicked, OnEventPicked)
    ON_MESSAGE(0x6E9, OnReapplyMode)
END_MESSAGE_MAP()

CDataViewBidir::CDataViewBidir() : CDataView(13) { }

// The program makes the pages; a kind it does not make gets an empty pane.
CWnd* CDataViewBidir::CreatePage(DataPage kind)
{
    auto page = m_pPageMaker ? m_pPageMaker->MakePage(kind, this) : nullptr;
    if (!page)
        return CreateEmptyPane();
    CWnd* made = page.get();
    PlacePage(made);
    // m_ownedPages owns the page and m_pages only points to it; an empty pane is in m_pages alone,
    // since it deletes itself.
    m_ownedPages.push_back(std::move(page));
    return made;
}

void CDataViewBidir::OnDestroy()
{
    for (auto& page : m_ownedPages) {
        if (page->m_hWnd)
            page->DestroyWindow();
    }
    CDataView::OnDestroy();
}

CWnd* CDataViewBidir::CreatePageOnce(DataPage kind)
{
    if (CWnd* page = GetPage(kind))
        return page;
    if (!m_hWnd)
        return nullptr;
    CWnd* page = CreatePage(kind);
    // A failed creation is not recorded, so the next layout tries again.
    if (page)
        m_pages[kind] = page;
    return page;
}

CWnd* CDataViewBidir::GetPage(DataPage kind) const
{
    const auto found = m_pages.find(kind);
    return found == m_pages.end() ? nullptr : found->second;
}

CBidirInfo* CDataViewBidir::CurrentPair() const
{
    return m_pData ? m_pData->GetCurrentBidirInfo() : nullptr;
}

// The pair's own traces, else the first trace of each direction's document.
void CDataViewBidir::SetBidirData(CBidirDataManager* data)
{
    m_pData = data;
    m_pTraceAB = nullptr;
    m_pTraceBA = nullptr;
    if (!data)
        return;
    if (CBidirTraceEntry* entry = CurrentPair() ? CurrentPair()->GetCurrentBidirTrace() : nullptr) {
        m_pTraceAB = entry->traceAB;
        m_pTraceBA = entry->traceBA;
    }
    // Each direction falls back on its own: an entry with only an A->B trace keeps it and takes
    // the first B->A trace of the data.
    if (!m_pTraceAB)
        m_pTraceAB = SharedRecord(data->GetTraceInfoAB(0));
    if (!m_pTraceBA)
        m_pTraceBA = SharedRecord(data->GetTraceInfoBA(0));
}

BidirTabState CDataViewBidir::TabState() const
{
    BidirTabState state;
    CBidirInfo* pair = CurrentPair();
    CBidirTraceEntry* entry = pair ? pair->GetCurrentBidirTrace() : nullptr;
    // This looks at the pair's own entry, while traceAB and traceBA below also count the fallback
    // traces, so both can be true with usableData false.
    state.usableData = entry && entry->traceAB && entry->traceBA;
    state.bidirTrace = entry && entry->trace;
    state.traceAB = m_pTraceAB != nullptr;
    state.traceBA = m_pTraceBA != nullptr;
    state.mode = m_nMode;
    return state;
}

void CDataViewBidir::UpdatePages()
{
    if (!m_hWnd)
        return;
    const BidirTabLayout result = LayOutBidirTabs(TabState());
    const DataTabLayout& layout = result.layout;
    for (size_t i = 0; i < layout.tabs.size(); ++i) {
        const DataTab& tab = layout.tabs[i];
        CWnd* page = CreatePageOnce(tab.page);
        SetTab(static_cast<int>(i), page, tab.caption.c_str());
        EnableTab(static_cast<int>(i), tab.enabled);
        if (page && m_pPageMaker)
            m_pPageMaker->UpdatePage(tab.page, *page, nullptr, nullptr);
    }
    // Comes before the selection: if the current tab is cut off, m_nCurrentTab turns to -1, so any
    // chosen tab differs from it and is selected.
    RemoveTabsFrom(static_cast<int>(layout.tabs.size()));
    if (result.greyedFirst) {
        // The page is selected while enabled and greyed afterwards, so it is shown and activated
        // but takes no input.
        EnableTab(0, TRUE);
        SelectPage(0);
        EnableTab(0, FALSE);
    } else if (layout.selected >= 0 && layout.selected != m_nCurrentTab) {
        SelectPage(layout.selected);
    }
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
}

// The marks of the direction the view state shows; the other direction's marks mirrored.
void CDataViewBidir::RebuildEventMarks()
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph)
        return;
    graph->RemoveAllEventMarks();
    // Both groups of modes draw both directions, with B->A mirrored in each; only the drawing
    // order differs. Modes 15 and 16 set the alignment window instead, and other modes leave the
    // graph cleared.
    switch (m_nMode) {
    case 5:
    case 13:
    case 18:
        BuildEventMarks(m_pTraceAB.get(), false);
        BuildEventMarks(m_pTraceBA.get(), true);
        break;
    case 6:
    case 14:
    case 19:
        BuildEventMarks(m_pTraceBA.get(), true);
        BuildEventMarks(m_pTraceAB.get(), false);
        break;
    case 15:
    case 16: AlignOverBidirTrace(*graph); break;
    default: break;
    }
}

// The combined views align the two directions over the whole acquisition of the pair's trace.
void CDataViewBidir::AlignOverBidirTrace(CGraphWnd& graph)
{
    CBidirInfo* pair = CurrentPair();
    CBidirTraceEntry* entry = pair ? pair->GetCurrentBidirTrace() : nullptr;
    if (!entry || !entry->trace)
        return;
    ComPtr<ITrace> trace;
    // A failing call throws, while a call that succeeds without giving a trace ends quietly below.
    throwIfFailed(entry->trace->get_TraceAB(trace.put()), entry->trace.get());
    if (!trace)
        return;
    auto measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    throwIfFailed(measurements->put_Trace(trace.get()), measurements.get());
    double length = 0.0;
    throwIfFailed(measurements->get_AcquisitionLength(&length), measurements.get());
    graph.SetAlignmentWindow(0.0, length);
}

LRESULT CDataViewBidir::OnReapplyMode(WPARAM, LPARAM)
{
    if (m_pModeManager)
        m_pModeManager->SetCurrentMode(m_pModeManager->GetViewState());
    return 1;
}
