#pragma once
// The single-direction data view: the acquisition page (when the instrument has one), the event
// table, the span, the measurement between markers and the trace information, laid out by the
// mode and the data.

#include "app/Duve/display/CDataView.h"
#include "app/Duve/display/CEventPageGraphWnd.h"
#include "app/Duve/display/DataViewTabs.h"
#include "analysis/EventSolver/EventSolver.h"
#include "platform/com/Unknown.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class CAcquisitionPage;
struct FiberGroups;
class CPropertyPageEvent;
class CXCustomPage;

class CDataViewDuve : public CDataView {
    DECLARE_DYNCREATE(CDataViewDuve)

public:
    CDataViewDuve();
    ~CDataViewDuve() override;

    void SetCurrentTrace(CTraceInfo* trace, BYTE flag) override;
    void SetPageHost(CResultPageHost* host) override;
    void SetAcceptanceSetup(CSerializableSetupAcceptance* setup) override;
    void SetDistanceUnit(const CDistanceUnit* unit) override;
    void SetEventFormatter(CEventRowFormatter* formatter) override;
    void SetEventTableSetup(CSerializableSetupEventTable* setup) override;
    void SetTraceMeasurements(ITraceMeasurements* measurements) override;

    void CreateEventPage() override { CreatePageOnce(DataPage::Event); }
    void CreateSpanPage() override { CreatePageOnce(DataPage::Span); }
    void CreateMeasurePage() override { CreatePageOnce(DataPage::Measure); }
    void CreateTraceInfoPage() override { CreatePageOnce(DataPage::TraceInfo); }
    // The instrument's fibre groups counted into the frame's acquisition settings; the tab strip
    // is rebuilt by the next layout.
    void CreateAdvancedPages() override;
    // The automatic acquisition page of each fibre group of a usable instrument.
    void PrepareInstrumentPages() override;
    void UpdatePages() override;
    void RefreshView() override;
    void SelectWavelength(int slot) override;
    void EnableAutoPages(bool lockList, bool lockReset) override;
    // With the view's mode flag set, Auto allowed or forbidden on every advanced page; 0 without.
    int SetAdvancedManualMode(bool on);
    // The advanced pages' selectors locked (the flag set) or free.
    void EnableAdvancedChoices(bool lock);
    void RefreshEventPageIfCurrent() override;

    void SetShowSpanTab(bool show) { m_bShowSpanTab = show; }
    // The state the tab layout is made from: the mode manager's values, the frame and the trace.
    DataTabState TabState() const;
    // Where the measurement tab is in the layout last applied; its button stays enabled and the
    // value goes to the measurement page's controls.
    void EnablePageButton(int tab, bool enable);
    // The measure tab wherever the layout put it (after the span tab or in its place); nothing without one.
    void EnableMeasurePageButton(bool enable);
    bool IsMeasureEnabled() const { return m_bMeasureEnabled; }
    // 0 single-mode, 1 multimode, 2 the second port.
    int GetFiberGroup() const { return m_nFiberGroup; }
    CPropertyPageEvent* GetEventPage() const { return m_pEventPage; }
    int GetSelectedEventIndex() const override;
    CWnd* GetPage(DataPage kind) const;
    // A fibre group's acquisition page, automatic or advanced; null without one.
    CWnd* GetAcquisitionPage(bool automatic, int group) const;

protected:
    // The one place a page kind is made; a kind without a page gets an empty pane.
    CWnd* CreatePage(DataPage kind);
    CWnd* CreatePageOnce(DataPage kind);
    CPropertyPageEvent* MakeEventPage();
    CWnd* MakeProgramPage(DataPage kind);
    void UpdateProgramPages();
    bool SpanAllowed() const;
    bool TraceHasSamples() const;
    void ApplyLayout(const DataTabLayout& layout);
    // The automatic pages are the ones laid out in the automatic variant and in the template mode.
    bool AutomaticLayout() const;
    bool AutomaticVariant() const;
    bool IsTemplateMode() const;
    template <typename Step> void ForEachAcquisitionPage(bool automatic, Step step);
    // The pages of the variant for the groups that have none yet.
    void MakeAcquisitionPages(bool automatic, const FiberGroups& groups);

    void OnDestroy();
    LRESULT OnEventPicked(WPARAM eventIndex, LPARAM);
    LRESULT OnPagesChanged(WPARAM, LPARAM);
    LRESULT OnPageDone(WPARAM, LPARAM);
    LRESULT OnSlotChosen(WPARAM slot, LPARAM);
    LRESULT OnMeasurementStarts(WPARAM, LPARAM);
    LRESULT OnMeasurementEnds(WPARAM, LPARAM);
    LRESULT OnFiberGroupChosen(WPARAM group, LPARAM fiberCode);

    std::map<DataPage, CWnd*> m_pages;
    // The pages the program's maker made (a kind it could not make has an empty pane instead).
    std::map<DataPage, CWnd*> m_programPages;
    std::vector<std::unique_ptr<CWnd>> m_ownedPages;
    CPropertyPageEvent* m_pEventPage = nullptr;
    CEventPageGraphWnd m_eventGraph;
    CSerializableSetupAcceptance* m_pAcceptance = nullptr;
    const CDistanceUnit* m_pUnit = nullptr;
    CEventRowFormatter* m_pFormatter = nullptr;
    CSerializableSetupEventTable* m_pEventTableSetup = nullptr;
    ComPtr<ITraceMeasurements> m_spMeasurements;
    bool m_bShowSpanTab = true;
    bool m_bMeasureEnabled = false;
    int m_nFiberGroup = 0;
    // By variant (0 advanced, 1 automatic) and fibre group; owned with the other pages.
    std::array<std::array<CWnd*, 3>, 2> m_acquisitionPages{};
    DataTabLayout m_layout;

    DECLARE_MESSAGE_MAP()
};
