/*
 * Pairs each tab button with a page window and shows one page at a time beside the strip. Derived
 * views fill the strip through SetTab and cut it with RemoveTabsFrom; a click on a button or a
 * call then runs SelectPage, which deactivates the old page, hides the others and places, shows
 * and activates the new one. The frame and the graph are asked of the mode manager at each use and
 * may be null. Messages from the pages are answered here, sent on to a window above, or simply
 * consumed.
 */
#include "app/Duve/display/CDataView.h"

#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/display/CDataPane.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeFrame.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/display/GraphEventMarks.h"
#include "app/Duve/results/CDuveCustomPage.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"
#include "platform/win/WinApi.h"

#include <array>

// The last four entries of the map answer 1 and stop there, unless a derived view maps the same
// number itself, as CDataViewBidir does with kEventPicked.
IMPLEMENT_DYNAMIC(CDataView, CView)

BEGIN_MESSAGE_MAP(CDataView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_COMMAND_RANGE(CButtonScrollBar::kFirstItemId, CButtonScrollBar::kLastItemId, OnTabButton)
    ON_MESSAGE(0x540, OnToMainWindow)
    ON_MESSAGE(kPageShown, OnPageShown)
    ON_MESSAGE(0x6EE, OnMarkersMoved)
    ON_MESSAGE(0x6E6, OnPassUp)
    ON_MESSAGE(0x6E7, OnPassUp)
    ON_MESSAGE(0x6DC, OnPassUp)
    ON_MESSAGE(0x6DD, OnPassUp)
    ON_MESSAGE(0x6DE, OnPassUp)
    ON_MESSAGE(kEventsChanged, OnEventsChanged)
    ON_MESSAGE(kDataChanged, OnDataChanged)
    ON_MESSAGE(kEventPicked, OnConsumed)
    ON_MESSAGE(0x6CD, OnConsumed)
    ON_MESSAGE(0x6CE, OnConsumed)
    ON_MESSAGE(0x6DA, OnConsumed)
END_MESSAGE_MAP()

namespace {

// The tab captions, loaded when the window is made (string id, built-in text).
constexpr std::array<std::pair<UINT, const char*>, 14> kCaptions{{{61485, "Alignment"}, {61486, "Bidir.\nTable"},
    {61487, "Table B->A"}, {61488, "Table A->B"}, {61491, "Measure"}, {61715, "Span"}, {61481, "DUVE"},
    {61446, "Event"}, {61493, "Source"}, {61719, "Trace\nInfo"}, {61727, "Bidir.\nInfo"}, {61728, "A->B Info"},
    {61729, "B->A Info"}, {61539, "Results"}}};

} // namespace

CDataView::CDataView(int mode) : m_nMode(mode)
{
    if (auto* owner = dynamic_cast<CModeManagerOwner*>(AfxGetApp()))
        SetModeManager(owner->GetModeManager());
}

CDataView::~CDataView()
{
    // Another view may have registered with the manager since, and its entry must not be cleared.
    if (m_pModeManager && m_pModeManager->GetDataView() == this)
        m_pModeManager->SetDataView(nullptr);
}

void CDataView::SetModeManager(CModeManager* manager)
{
    m_pModeManager = manager;
    if (manager)
        manager->SetDataView(this);
}

CModeFrame* CDataView::Frame() const
{
    return m_pModeManager ? m_pModeManager->GetFrame() : nullptr;
}

CGraphWnd* CDataView::GetGraphWnd() const
{
    return m_pModeManager ? m_pModeManager->GetGraphWnd() : nullptr;
}

CWnd* CDataView::MainFrame() const
{
    CWnd* window = GetParent();
    // GetParent above is the first step and the loop adds at most four, for up = 1 to 4. A shorter
    // chain of parents ends in null, and the senders then skip the message.
    for (int up = 1; window && up < 5; ++up)
        window = window->GetParent();
    return window;
}

int CDataView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    ModifyStyle(0, WS_CLIPCHILDREN);
    for (const auto& [id, text] : kCaptions) {
        CString caption;
        // The built-in text stands in for a missing string resource, so m_captions keeps the order
        // and length of kCaptions.
        if (!caption.LoadString(id))
            caption = text;
        m_captions.push_back(caption);
    }
    m_tabs.m_nItemHeight = kTabHeight;
    m_tabs.Create(CRect(0, 0, kTabStripWidth, cs->cy), this, kTabStripId);
    return 0;
}

void CDataView::OnSize(UINT, int cx, int cy)
{
    if (m_tabs.m_hWnd)
        m_tabs.MoveWindow(0, 0, kTabStripWidth, cy, TRUE);
    for (const auto& tab : m_tabs.m_items) {
        if (tab.m_pWnd && tab.m_pWnd->m_hWnd)
            tab.m_pWnd->MoveWindow(kTabStripWidth, 0, cx - kTabStripWidth, cy, TRUE);
    }
}

void CDataView::PlacePage(CWnd* page)
{
    if (!page || !page->m_hWnd || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    page->MoveWindow(kTabStripWidth, 0, client.Width() - kTabStripWidth, client.Height(), FALSE);
}

void CDataView::OnDestroy()
{
    m_tabs.RemoveAll();
    CView::OnDestroy();
}

void CDataView::OnShowWindow(BOOL show, UINT)
{
    if (CWnd* page = GetTabPage(m_nCurrentTab))
        page->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

LRESULT CDataView::OnSetFont(WPARAM font, LPARAM)
{
    m_hFont = reinterpret_cast<HFONT>(font);
    return 0;
}

CWnd* CDataView::CreateEmptyPane()
{
    // The pane deletes itself once its window is destroyed, so no owner is kept for it.
    auto* pane = new CDataPane;
    if (!pane->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, 0)) {
        delete pane;
        return nullptr;
    }
    PlacePage(pane);
    return pane;
}

void CDataView::SetCurrentTrace(CTraceInfo* trace, BYTE flag)
{
    m_pCurrentTrace = SharedRecord(trace);
    m_bTraceFlag = flag;
}

CWnd* CDataView::GetTabPage(int index) const
{
    if (index < 0 || index >= GetTabCount())
        return nullptr;
    return m_tabs.m_items[index].m_pWnd;
}

CString CDataView::GetTabCaption(int index) const
{
    CString caption;
    if (index >= 0 && index < GetTabCount())
        m_tabs.m_items[index].m_pButton->GetWindowText(caption);
    return caption;
}

bool CDataView::IsTabEnabled(int index) const
{
    return index >= 0 && index < GetTabCount() && m_tabs.m_items[index].m_pButton->IsWindowEnabled();
}

CDuveCustomPage* CDataView::CurrentPage() const
{
    // Null for a tab without a page and for a window of another type, such as the empty pane; the
    // callers allow for that.
    return dynamic_cast<CDuveCustomPage*>(GetTabPage(m_nCurrentTab));
}

int CDataView::SelectPage(int index)
{
    // Choosing the current tab again skips the deactivation but still runs its activation below.
    if (index != m_nCurrentTab)
        DeactivateCurrentPage();
    for (int i = 0; i < GetTabCount(); ++i) {
        const auto& tab = m_tabs.m_items[i];
        if (tab.m_pWnd && tab.m_pWnd->m_hWnd && i != index)
            tab.m_pWnd->ShowWindow(SW_HIDE);
        tab.m_pButton->SetCheck(i == index ? BST_CHECKED : BST_UNCHECKED);
    }
    if (CWnd* page = GetTabPage(index)) {
        PlacePage(page);
        page->ShowWindow(SW_SHOW);
    }
    // Must be set before the activation, which finds its page through this index.
    m_nCurrentTab = index;
    return ActivateCurrentPage();
}

// The answer is -1 with no tab current, 1 for a page without an activation of its own, and
// otherwise what the page returns.
int CDataView::ActivateCurrentPage()
{
    if (m_nCurrentTab < 0)
        return -1;
    CDuveCustomPage* page = CurrentPage();
    return page ? page->OnActivatePage() : 1;
}

void CDataView::DeactivateCurrentPage()
{
    if (CDuveCustomPage* page = CurrentPage())
        page->OnDeactivatePage();
}

BOOL CDataView::QueryCurrentPage()
{
    CDuveCustomPage* page = CurrentPage();
    return page && page->CanZoomOnSelection() ? TRUE : FALSE;
}

void CDataView::SetTab(int index, CWnd* page, const CString& caption)
{
    // An index past the end appends one tab, whatever its value: with three tabs, index 7 creates
    // tab 3. Layouts are therefore set in ascending order.
    if (index >= GetTabCount()) {
        m_tabs.AddButton(caption, page);
        if (page && page->m_hWnd)
            page->ShowWindow(SW_HIDE);
        PlacePage(page);
        return;
    }
    auto& tab = m_tabs.m_items[index];
    tab.m_pButton->SetWindowText(caption);
    if (tab.m_pWnd == page)
        return;
    if (tab.m_pWnd && tab.m_pWnd->m_hWnd)
        tab.m_pWnd->ShowWindow(SW_HIDE);
    tab.m_pWnd = page;
    PlacePage(page);
    // CDataViewBidir::UpdatePages can skip SelectPage when the chosen tab is already current, so a
    // page swapped in behind that tab has to be shown here.
    if (index == m_nCurrentTab && page && page->m_hWnd)
        page->ShowWindow(SW_SHOW);
}

BOOL CDataView::EnableTab(int index, BOOL enable)
{
    if (index < 0 || index >= GetTabCount())
        return FALSE;
    const auto& tab = m_tabs.m_items[index];
    tab.m_pButton->EnableWindow(enable);
    if (tab.m_pWnd && tab.m_pWnd->m_hWnd)
        tab.m_pWnd->EnableWindow(enable);
    return TRUE;
}

void CDataView::DisableTabs()
{
    m_savedTabs.clear();
    for (const auto& tab : m_tabs.m_items) {
        m_savedTabs.push_back(tab.m_pButton->IsWindowEnabled() ? 1 : 0);
        tab.m_pButton->EnableWindow(FALSE);
    }
}

void CDataView::RestoreTabs()
{
    // A strip whose tab count has changed since DisableTabs keeps its new states, because the
    // saved ones could no longer be matched to buttons by position.
    if (m_savedTabs.size() == m_tabs.m_items.size()) {
        for (size_t i = 0; i < m_savedTabs.size(); ++i)
            m_tabs.m_items[i].m_pButton->EnableWindow(m_savedTabs[i]);
    }
    m_savedTabs.clear();
}

void CDataView::ScrollTabsBack()
{
    // The guard ends the loop after at most tab count + 1 steps, seven for six tabs, should the
    // position never come down to 0.
    for (int guard = GetTabCount(); m_tabs.GetScrollPos() > 0 && guard >= 0; --guard)
        m_tabs.ScrollUp();
}

void CDataView::RemoveTabsFrom(int count)
{
    // Removing from the end keeps the lower indexes valid. Cutting five tabs to three removes 4,
    // then 3; if either was current, the view has no current tab until the next SelectPage.
    while (GetTabCount() > count)
        m_tabs.RemoveButton(GetTabCount() - 1);
    if (m_nCurrentTab >= count)
        m_nCurrentTab = -1;
}

void CDataView::RebuildEventMarks()
{
    if (CGraphWnd* graph = GetGraphWnd())
        graph->RemoveAllEventMarks();
    BuildEventMarks(m_pCurrentTrace.get(), false);
}

void CDataView::BuildEventMarks(CTraceInfo* trace, bool mirrored)
{
    CGraphWnd* graph = GetGraphWnd();
    // A trace that is hidden, has no data object or carries a negative index gets no marks.
    if (!graph || !trace || !trace->IsVisible() || !trace->GetTrace() || trace->GetIndex() < 0)
        return;
    AddTraceEventMarks(*graph, trace->GetIndex(), trace->GetTrace(), mirrored);
}

void CDataView::FollowSelection()
{
    if (!m_bFollow)
        return;
    if (CDuveCustomPage* page = CurrentPage())
        page->ZoomOnSelection();
}

LRESULT CDataView::OnToMainWindow(WPARAM wParam, LPARAM lParam)
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(0x540, wParam, lParam);
    return 1;
}

LRESULT CDataView::OnPageShown(WPARAM state, LPARAM)
{
    if (CWnd* frame = MainFrame())
        frame->SendMessage(kPageShown, state, 0);
    return 1;
}

LRESULT CDataView::OnMarkersMoved(WPARAM marker, LPARAM)
{
    // Arrives from the page as 0x6EE and leaves under a different number, kMarkersMoved (0x734).
    if (CWnd* frame = MainFrame())
        frame->SendMessage(kMarkersMoved, marker, 0);
    return 1;
}

LRESULT CDataView::OnPassUp(WPARAM wParam, LPARAM lParam)
{
    const UINT message = static_cast<UINT>(GetCurrentMessage()->message);
    CWnd* frame = MainFrame();
    if (!frame)
        return 1;
    // 0x6E6 and 0x6E7 go up without what the frame does not read, and answer 1 themselves.
    if (message == 0x6E6 || message == 0x6E7) {
        frame->SendMessage(message, message == 0x6E6 ? wParam : 0, 0);
        return 1;
    }
    // 0x6DC, 0x6DD and 0x6DE go up unchanged, and the frame's own answer goes back to the sender.
    return frame->SendMessage(message, wParam, lParam);
}

LRESULT CDataView::OnEventsChanged(WPARAM, LPARAM)
{
    RedrawEvents();
    RefreshEvents();
    return 1;
}

LRESULT CDataView::OnDataChanged(WPARAM, LPARAM)
{
    if (CGraphWnd* graph = GetGraphWnd())
        graph->ResetZoom(0, 1);
    if (CModeFrame* frame = Frame())
        frame->RefreshTraceDisplay();
    RefreshView();
    return 1;
}
