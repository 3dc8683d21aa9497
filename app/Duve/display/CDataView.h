#pragma once
// The data view under the graph: a strip of tab buttons on the left and one modeless page at a
// time to its right. The main frame pushes the current trace, the setups and the mode into it;
// the pages' requests go up through it to the main frame. The derived views say which pages
// exist and which tab shows which page in each mode.

#include "platform/framework/CString.h"
#include "platform/framework/CView.h"
#include "app/Duve/results/CButtonScrollBar.h"

#include <memory>
#include <vector>

struct ITraceMeasurements;
class CDataPageMaker;
class CDistanceUnit;
class CDuveCustomPage;
class CEventRowFormatter;
class CGraphWnd;
class CModeFrame;
class CModeManager;
class CResultPageHost;
class CSerializableSetupAcceptance;
class CSerializableSetupEventTable;
class CTraceInfo;

class CDataView : public CView {
    DECLARE_DYNAMIC(CDataView)

public:
    static constexpr int kTabStripWidth = 95;
    static constexpr int kTabHeight = 36;
    static constexpr UINT kTabStripId = 9999;
    // Messages the pages send up (wParam, lParam as the page gives them).
    static constexpr UINT kEventPicked = 0x6C1;
    static constexpr UINT kPageShown = 0x6E4;
    static constexpr UINT kDataChanged = 0x6D5;
    static constexpr UINT kEventsChanged = 0x6E5;
    static constexpr UINT kMarkersMoved = 0x734;
    // From the main window: a wavelength slot chosen, the instrument's state changed, and a
    // measurement starting (wParam the slot) or ended.
    static constexpr UINT kSlotChosen = 0x6CC;
    static constexpr UINT kInstrumentStateChanged = 0x6D4;
    static constexpr UINT kMeasurementStarts = 0x6D8;
    static constexpr UINT kMeasurementEnds = 0x6D9;

    ~CDataView() override;

    // The frame's pushes; the base keeps what every view needs.
    virtual void SetCurrentTrace(CTraceInfo* trace, BYTE flag);
    virtual void SetTraceNumber(int number) { m_nTraceNumber = number; }
    void SetOwner(void* owner) { m_pOwner = owner; }
    virtual void SetPageHost(CResultPageHost* host) { m_pHost = host; }
    // The maker of the pages the program adds to the display's own.
    void SetPageMaker(CDataPageMaker* maker) { m_pPageMaker = maker; }
    virtual void SetAcceptanceSetup(CSerializableSetupAcceptance*) { }
    virtual void SetDistanceUnit(const CDistanceUnit*) { }
    virtual void SetEventFormatter(CEventRowFormatter*) { }
    virtual void SetEventTableSetup(CSerializableSetupEventTable*) { }
    virtual void SetTraceMeasurements(ITraceMeasurements*) { }

    // Pages are made once, by the mode manager's layout.
    virtual void CreateEventPage() { }
    virtual void CreateSpanPage() { }
    virtual void CreateMeasurePage() { }
    virtual void CreateTraceInfoPage() { }
    virtual void CreateAdvancedPages() { }
    // The pages that need the instrument's fibre groups: the automatic acquisition pages.
    virtual void PrepareInstrumentPages() { }
    virtual void CreateTableABPage() { }
    virtual void CreateTableBAPage() { }
    virtual void CreateBidirTablePage() { }
    virtual void CreateBidirInfoPage() { }
    virtual void CreateABInfoPage() { }
    virtual void CreateBAInfoPage() { }
    virtual void ArrangeForMode() { }
    // The tab layout of the current mode and data.
    virtual void UpdatePages() { }
    void RebuildPageTabs() { UpdatePages(); }
    // Marks and pages again after the data changed.
    virtual void RefreshView() { }
    virtual void RebuildEventMarks();
    virtual void SelectMarker(int) { }
    // The wavelength slot measured now, to the acquisition pages.
    virtual void SelectWavelength(int) { }
    // The automatic acquisition pages' list and reset button, each locked when its flag is set.
    virtual void EnableAutoPages(bool, bool) { }
    virtual void FollowSelection();
    virtual void RefreshEvents() { }
    // The event table's selected item, -1 when the view has none.
    virtual int GetSelectedEventIndex() const { return -1; }
    // The event table rebuilt when it is the page shown.
    virtual void RefreshEventPageIfCurrent() { }
    virtual void RedrawEvents() { }
    virtual int SyncMeasurePage() { return m_nMode; }

    int SelectPage(int index);
    int ShowPage(int index) { return SelectPage(index); }
    int ActivateCurrentPage();
    void DeactivateCurrentPage();
    BOOL QueryCurrentPage();
    void SetTab(int index, CWnd* page, const CString& caption);
    BOOL EnableTab(int index, BOOL enable);
    void DisableTabs();
    void RestoreTabs();
    // The tab strip back at its first button.
    void ScrollTabsBack();
    void RemoveTabsFrom(int count);

    int GetTabCount() const { return static_cast<int>(m_tabs.m_items.size()); }
    int GetCurrentTab() const { return m_nCurrentTab; }
    CWnd* GetTabPage(int index) const;
    CString GetTabCaption(int index) const;
    bool IsTabEnabled(int index) const;
    CButtonScrollBar& GetTabStrip() { return m_tabs; }

    void SetModeFlag(BYTE flag) { m_bModeFlag = flag; }
    BYTE GetModeFlag() const { return m_bModeFlag; }
    void SetRefreshFlag(BYTE flag) { m_bFollow = flag; }
    // The mode manager's copy of the view state, which the pages read.
    void SetModeNumber(int mode) { m_nMode = mode; }
    int GetModeNumber() const { return m_nMode; }
    void SetModeManager(CModeManager* manager);
    CModeManager* GetModeManager() const { return m_pModeManager; }
    CGraphWnd* GetGraphWnd() const;
    CTraceInfo* GetCurrentTrace() const { return m_pCurrentTrace.get(); }
    // The trace's event ticks on its curve; mirrored for a B->A trace.
    void BuildEventMarks(CTraceInfo* trace, bool mirrored);

protected:
    explicit CDataView(int mode);

    CModeFrame* Frame() const;
    // The main frame: the fifth window up from the view in the main view's layout.
    CWnd* MainFrame() const;
    CDuveCustomPage* CurrentPage() const;
    // The pane in place of a page that could not be made: the dialog colour and nothing else.
    CWnd* CreateEmptyPane();
    void PlacePage(CWnd* page);

    void OnDraw(CDC*) override { }
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnDestroy();
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnSetFont(WPARAM font, LPARAM);
    LRESULT OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hFont); }
    void OnTabButton(UINT id) { SelectPage(static_cast<int>(id - CButtonScrollBar::kFirstItemId)); }
    LRESULT OnToMainWindow(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageShown(WPARAM state, LPARAM);
    LRESULT OnMarkersMoved(WPARAM marker, LPARAM);
    LRESULT OnPassUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnEventsChanged(WPARAM, LPARAM);
    LRESULT OnDataChanged(WPARAM, LPARAM);
    LRESULT OnConsumed(WPARAM, LPARAM) { return 1; }

    int m_nMode;
    CModeManager* m_pModeManager = nullptr;
    std::vector<CString> m_captions;
    BYTE m_bFollow = 0;
    BYTE m_bModeFlag = 1;
    std::shared_ptr<CTraceInfo> m_pCurrentTrace;
    CDataPageMaker* m_pPageMaker = nullptr;
    BYTE m_bTraceFlag = 0;
    int m_nTraceNumber = 0;
    void* m_pOwner = nullptr;
    int m_nCurrentTab = -1;
    CButtonScrollBar m_tabs;
    HFONT m_hFont = nullptr;
    std::vector<BYTE> m_savedTabs;
    CResultPageHost* m_pHost = nullptr;

    DECLARE_MESSAGE_MAP()
};
