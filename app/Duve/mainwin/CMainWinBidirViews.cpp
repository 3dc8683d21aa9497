// The bidirectional data view's pages, made by the frame: the event table of each direction,
// the pair's span, its merged table, its information and each direction's trace information.

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/mainwin/CMainWinBidir.h"
#include "app/Duve/pages/CPropertyPageABInfo.h"
#include "app/Duve/pages/CPropertyPageBidirInfo.h"
#include "app/Duve/pages/CPropertyPageBidirTable.h"
#include "app/Duve/pages/CPropertyPageBidirTableAB.h"
#include "app/Duve/pages/CPropertyPageSpanBidir.h"

namespace {

// Gives back a page whose window exists, or null: if Create fails, the unique_ptr destroys the
// page on return. The callers set up the page first, so it has its setups and hosts by the time
// its window is made.
template <class Page>
std::unique_ptr<CWnd> created(std::unique_ptr<Page> page, CWnd* view)
{
    if (!page->Create(view))
        return nullptr;
    return page;
}

} // namespace

std::unique_ptr<CWnd> CMainWinBidir::MakePage(DataPage kind, CWnd* view)
{
    switch (kind) {
    case DataPage::TableAB:
    case DataPage::TableBA: {
        // Both arms must give one pointer type, which works because the B->A page converts to the
        // A->B one; the setters below and the cast in UpdatePage therefore serve both.
        auto page = kind == DataPage::TableAB ? std::make_unique<CPropertyPageBidirTableAB>(view)
                                              : std::make_unique<CPropertyPageBidirTableBA>(view);
        page->SetHost(this);
        page->SetDataHost(this);
        // One adapter, owned by the frame, serves both direction tables, and it is pointed at the
        // current graph window whenever either page is made.
        m_eventGraph.SetGraphWnd(GetGraphWnd());
        page->SetGraph(&m_eventGraph);
        page->SetGraphWnd(GetGraphWnd());
        // The formatter, setups and unit are passed as raw pointers and stay owned by the frame,
        // so they must exist before a page is made and outlive it. LoadSetups refills the setup
        // records in place, which keeps these addresses valid.
        page->SetFormatter(m_pEventFormatter.get());
        page->SetEventTableSetup(m_pEventTableSetup.get());
        page->SetAcceptanceSetup(m_pAcceptanceSetup.get());
        page->SetDistanceUnit(&m_distanceUnit);
        return created(std::move(page), view);
    }
    case DataPage::BidirSpan: {
        auto page = std::make_unique<CPropertyPageSpanBidir>(&m_distanceUnit, view);
        page->SetHost(this);
        page->SetDataHost(this);
        page->SetGeneralSetup(m_pGeneralSetup.get());
        page->SetGraphWnd(GetGraphWnd());
        return created(std::move(page), view);
    }
    case DataPage::BidirTable: {
        auto page = std::make_unique<CPropertyPageBidirTable>(view);
        page->SetHost(this);
        page->SetFormatter(m_pEventFormatter.get());
        page->SetEventTableSetup(m_pEventTableSetup.get());
        page->SetGraphWnd(GetGraphWnd());
        return created(std::move(page), view);
    }
    case DataPage::BidirInfo: {
        auto page = std::make_unique<CPropertyPageBidirInfo>(view);
        page->SetHost(this);
        page->SetDataHost(this);
        page->SetDistanceUnit(&m_distanceUnit);
        page->SetGeneralSetup(m_pGeneralSetup.get());
        return created(std::move(page), view);
    }
    case DataPage::ABInfo:
    case DataPage::BAInfo: {
        auto page = kind == DataPage::ABInfo ? std::make_unique<CPropertyPageABInfo>(view)
                                             : std::make_unique<CPropertyPageBAInfo>(view);
        page->SetHost(this);
        page->SetDataHost(this);
        page->SetDistanceUnit(&m_distanceUnit);
        page->SetGeneralSetup(m_pGeneralSetup.get());
        page->SetEventTableSetup(m_pEventTableSetup.get());
        page->SetGraphWnd(GetGraphWnd());
        return created(std::move(page), view);
    }
    // A kind without a page here gives null, the same answer as a page whose window could not be
    // created.
    default: return nullptr;
    }
}

// The pages follow the current pair, whatever record the view passes.
void CMainWinBidir::UpdatePage(DataPage kind, CWnd& page, CTraceInfo*, ITraceMeasurements*)
{
    CBidirDataManager& data = BidirData();
    // Each missing level makes the next one null: without a document there is no pair, no entry
    // and no trace record. The pages are still given these nulls, so they do not keep the records
    // of the previous pair.
    CBidirInfo* pair = data.GetCurrentDataInfo() ? data.GetCurrentBidirInfo() : nullptr;
    CBidirTraceEntry* entry = pair ? pair->GetCurrentBidirTrace() : nullptr;
    CTraceInfo* ab = entry ? entry->traceAB.get() : nullptr;
    CTraceInfo* ba = entry ? entry->traceBA.get() : nullptr;
    switch (kind) {
    case DataPage::TableAB:
    case DataPage::TableBA:
        // The cast accepts the pages of both directions; a page of another type is left untouched.
        if (auto* table = dynamic_cast<CPropertyPageBidirTableAB*>(&page)) {
            const bool forward = kind == DataPage::TableAB;
            table->SetBidirDataManager(&data);
            // Only hands the object on. UpdateTraceMeasurements must have pointed it at the
            // current pair before, as UpdateDataViews does by refreshing the graph ahead of the
            // pages.
            table->SetTraceMeasurements(forward ? m_spTraceMeasurementsAB.get() : m_spTraceMeasurementsB.get());
            table->SetTraceInfo(forward ? ab : ba);
            // Filled last, when the manager, measurements and trace record are all in place, and
            // only for an existing entry.
            if (entry)
                table->FillTable();
        }
        break;
    case DataPage::BidirSpan:
        if (auto* span = dynamic_cast<CPropertyPageSpanBidir*>(&page)) {
            span->SetBidirDataManager(&data);
            // This page gets both directions at once, each with its own measurement object, and no
            // fill call follows the setters.
            span->SetTraceAB(ab);
            span->SetTraceBA(ba);
            span->SetTraceMeasurements(m_spTraceMeasurementsAB.get());
            span->SetTraceMeasurementsBA(m_spTraceMeasurementsB.get());
        }
        break;
    case DataPage::BidirTable:
        if (auto* table = dynamic_cast<CPropertyPageBidirTable*>(&page)) {
            table->SetBidirMeasurements(m_spBidirTraceMeasurements.get());
            table->SetBidirDataManager(&data);
            // The merged table is emptied explicitly when there is no entry, so the rows of an
            // earlier pair do not stay on show.
            if (entry)
                table->FillTable();
            else
                table->ClearTable();
        }
        break;
    case DataPage::BidirInfo:
        if (auto* info = dynamic_cast<CPropertyPageBidirInfo*>(&page)) {
            info->SetBidirDataManager(&data);
            info->SetBidirMeasurements(m_spBidirTraceMeasurements.get());
            // The page holds an analysis of the pair: only a pair with its trace gives one.
            if (entry && entry->trace) {
                // The pair has to be set before RefreshLists, so that the lists are built for it
                // and not for the one set earlier.
                info->SetPair(pair);
                info->RefreshLists();
            }
        }
        break;
    case DataPage::ABInfo:
    case DataPage::BAInfo:
        // Serves both directions, like the tables above: the kind alone decides which record and
        // which measurement object the page gets.
        if (auto* info = dynamic_cast<CPropertyPageABInfo*>(&page)) {
            const bool forward = kind == DataPage::ABInfo;
            info->SetBidirDataManager(&data);
            info->SetTraceInfo(forward ? ab : ba);
            info->SetTraceMeasurements(forward ? m_spTraceMeasurementsAB.get() : m_spTraceMeasurementsB.get());
            info->SetEditable(1);
            // Without an entry the page has received a null record and is not refreshed.
            if (entry)
                info->Refresh();
        }
        break;
    default: break;
    }
}
