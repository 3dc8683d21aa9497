#include "app/Duve/mainwin/CMainView.h"

#include "app/Duve/mainwin/CMainWin.h"

#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/setup/CSourceMainPage.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/ShellApi.h"

#include <cstdlib>
#include <string>

BEGIN_MESSAGE_MAP(CMainView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(DUVE_WM_PAGE_CHANGED, OnPageChanged)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

namespace {

// The width a tab's title is padded to.
constexpr int kTabTitleWidth = 120;

} // namespace

IMPLEMENT_DYNCREATE(CMainView, CView)

CMainView::CMainView()
{
    CString face;
    CString size;
    if (!face.LoadString(IDS_FRAME_FONT_FACE))
        face = "Tahoma";
    const int points = size.LoadString(IDS_FRAME_FONT_SIZE) ? std::atoi(size.GetString()) : 9;
    m_font.CreatePointFont(points * 10, face);
}

CMainView::~CMainView() = default;

// The page is made here rather than with the view: its settings need the instrument the frame
// binds after the view exists.
CSourceMainPage* CMainView::AddInstrumentPage(CWnd* frame, IUnknown* instrument, const CString& configFolder,
    const CString& moduleText)
{
    if (validTab(m_nSourceTab) || !m_sheet.GetSafeHwnd())
        return m_pSourcePage.get();
    if (!m_pSourcePage) {
        m_pSourcePage = std::make_unique<CSourceMainPage>(frame, instrument, configFolder, moduleText);
        if (!m_pSourcePage->Create(&m_sheet)) {
            m_pSourcePage.reset();
            return nullptr;
        }
        if (HFONT font = m_graphPage.GetFontHandle())
            m_pSourcePage->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    addPage(*m_pSourcePage, "Source", m_nSourceTab);
    return m_pSourcePage.get();
}

void CMainView::RemoveInstrumentPage()
{
    if (!validTab(m_nSourceTab))
        return;
    m_sheet.RemovePage(m_nSourceTab);
    m_nSourceTab = -1;
}

bool CMainView::IsInstrumentPageEnabled() const
{
    return validTab(m_nSourceTab) && m_sheet.IsPageEnabled(m_nSourceTab);
}

// The sheet and its pages are made with the view, so that the frame finds the graph and the data
// view as soon as its client exists.
int CMainView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    DragAcceptFiles(TRUE);
    CRect client;
    GetClientRect(&client);
    if (!m_sheet.Create(WS_CHILD | WS_VISIBLE, client, this))
        return -1;
    m_sheet.SetWindowText("MainSheet");
    m_graphPage.Create(&m_sheet, mainHeight(), &m_font);
    m_resultPage.Create(&m_sheet);
    if (HFONT font = m_graphPage.GetFontHandle()) {
        m_sheet.GetTabCtrl().SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        LOGFONTW logFont{};
        ::GetObjectW(font, sizeof logFont, &logFont);
        m_sheet.GetTabCtrl().SetItemSize(0, static_cast<int>(std::abs(logFont.lfHeight) * 2.9));
    }
    ResizeSheet();
    addPage(m_graphPage, "Graph", m_nGraphTab);
    addPage(m_resultPage, "Result", m_nResultTab);
    m_sheet.SetActivePage(m_nGraphTab);
    // The sheet shows its page when it becomes visible itself; the frame is shown later, at once.
    m_graphPage.EnableWindow(TRUE);
    m_graphPage.ShowWindow(SW_SHOW);
    if (CGraphWnd* graph = GetGraphWnd())
        graph->SetTitle(m_strTitle);
    return 0;
}

void CMainView::addPage(CWnd& page, const char* title, int& index)
{
    CString text;
    page.GetWindowText(text);
    if (text.IsEmpty())
        text = title;
    m_sheet.PadTitle(text, kTabTitleWidth);
    m_sheet.AddPage(&page, text);
    index = m_sheet.GetPageCount() - 1;
}

// The rows of the graph page are sized against the main window's client.
int CMainView::mainHeight() const
{
    CRect main;
    if (CWnd* frame = GetParent())
        frame->GetClientRect(&main);
    return main.Height();
}

void CMainView::ResizeSheet()
{
    if (!m_sheet.m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    m_sheet.MoveWindow(&client, TRUE);
}

void CMainView::OnSize(UINT, int, int)
{
    ResizeSheet();
    if (!m_graphPage.m_hWnd)
        return;
    m_graphPage.SetMainHeight(mainHeight());
    m_graphPage.ResetRows();
}

void CMainView::OnSetFocus(CWnd*)
{
    if (m_sheet.m_hWnd)
        m_sheet.SetFocus();
}

void CMainView::enableTab(int index, BOOL enable)
{
    if (validTab(index))
        m_sheet.EnablePage(index, enable);
}

bool CMainView::IsFirstExtraPageEnabled() const
{
    return validTab(m_nResultTab) && m_sheet.IsPageEnabled(m_nResultTab);
}

// The frame hears of the change first; the result page is rebuilt each time it is shown.
LRESULT CMainView::OnPageChanged(WPARAM wParam, LPARAM lParam)
{
    if (CWnd* frame = GetParent())
        frame->SendMessage(DUVE_WM_PAGE_CHANGED, wParam, lParam);
    const int current = m_sheet.GetActiveIndex();
    if (current == m_nSourceTab && validTab(current)) {
        m_nSelectedKind = kSourcePage;
        return 1;
    }
    if (current != m_nResultTab) {
        m_nSelectedKind = kGraphPage;
        return 1;
    }
    m_nSelectedKind = kResultPage;
    m_resultPage.FillList();
    m_resultPage.UpdateControls();
    if (auto* frame = dynamic_cast<CMainWin*>(GetParent()))
        frame->ApplyUserRights();
    return 1;
}

void CMainView::SetTitle(const CString& title)
{
    m_strTitle = title;
    if (CGraphWnd* graph = GetGraphWnd())
        graph->SetTitle(title);
}

void CMainView::OnDraw(CDC*)
{
}
