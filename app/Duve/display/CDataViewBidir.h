#pragma once
// The bidirectional data view: the A->B, B->A and combined event tables, the span of the pair and
// the three information pages. Without a usable pair its first tab stays current, greyed.

#include "app/Duve/display/CDataView.h"
#include "app/Duve/display/DataViewTabs.h"

#include <map>
#include <memory>
#include <vector>

class CBidirDataManager;
class CBidirInfo;

class CDataViewBidir : public CDataView {
    DECLARE_DYNCREATE(CDataViewBidir)

public:
    CDataViewBidir();

    void CreateTableABPage() override { CreatePageOnce(DataPage::TableAB); }
    void CreateTableBAPage() override { CreatePageOnce(DataPage::TableBA); }
    void CreateSpanPage() override { CreatePageOnce(DataPage::BidirSpan); }
    void CreateBidirTablePage() override { CreatePageOnce(DataPage::BidirTable); }
    void CreateBidirInfoPage() override { CreatePageOnce(DataPage::BidirInfo); }
    void CreateABInfoPage() override { CreatePageOnce(DataPage::ABInfo); }
    void CreateBAInfoPage() override { CreatePageOnce(DataPage::BAInfo); }
    void UpdatePages() override;
    void RebuildEventMarks() override;

    void SetBidirData(CBidirDataManager* data);
    CTraceInfo* GetTraceAB() const { return m_pTraceAB.get(); }
    CTraceInfo* GetTraceBA() const { return m_pTraceBA.get(); }
    BidirTabState TabState() const;
    CWnd* GetPage(DataPage kind) const;

protected:
    // The one place a page kind is made; a kind without a page gets an empty pane.
    CWnd* CreatePage(DataPage kind);
    CWnd* CreatePageOnce(DataPage kind);
    CBidirInfo* CurrentPair() const;
    void AlignOverBidirTrace(CGraphWnd& graph);

    void OnDestroy();
    LRESULT OnEventPicked(WPARAM, LPARAM) { return 1; }
    LRESULT OnReapplyMode(WPARAM, LPARAM);

    std::map<DataPage, CWnd*> m_pages;
    // The pages the program made; the empty panes are the view's own.
    std::vector<std::unique_ptr<CWnd>> m_ownedPages;
    CBidirDataManager* m_pData = nullptr;
    std::shared_ptr<CTraceInfo> m_pTraceAB;
    std::shared_ptr<CTraceInfo> m_pTraceBA;

    DECLARE_MESSAGE_MAP()
};
