#include "app/Duve/results/CXCustomSheet.h"

#include "app/Duve/results/CXCustomPage.h"
#include "platform/controls/DialogApi.h"
#include "platform/win/WinApi.h"

BEGIN_MESSAGE_MAP(CXCustomSheet, CBasicWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(DUVE_WM_PAGE_CHANGED, OnPageChanged)
END_MESSAGE_MAP()

BOOL CXCustomSheet::Create(DWORD style, const RECT& rect, CWnd* parent)
{
    return CWnd::Create(nullptr, "SHEET", style, rect, parent, kControlId);
}

BOOL CXCustomSheet::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.dwExStyle |= WS_EX_CONTROLPARENT;
    return CBasicWnd::PreCreateWindow(cs);
}

void CXCustomSheet::AddPage(CWnd* page, const CString& title)
{
    m_tab.AddPage(page, title);
    if (page && page->GetSafeHwnd())
        ::SetWindowPos(page->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CXCustomSheet::SetMargins(int left, int right, int top, int bottom)
{
    m_nMarginLeft = left;
    m_nMarginRight = right;
    m_nMarginTop = top;
    m_nMarginBottom = bottom;
}

CRect CXCustomSheet::tabRect(int width, int height) const
{
    return {m_nMarginLeft, m_nMarginTop, width - m_nMarginRight, height - m_nMarginBottom};
}

int CXCustomSheet::OnCreate(LPCREATESTRUCT create)
{
    m_tab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, tabRect(create->cx, create->cy), this,
        kControlId);
    return CBasicWnd::OnCreate(create) == -1 ? -1 : 0;
}

void CXCustomSheet::OnSize(UINT type, int cx, int cy)
{
    CBasicWnd::OnSize(type, cx, cy);
    if (m_tab.GetSafeHwnd())
        m_tab.MoveWindow(tabRect(cx, cy), TRUE);
}

void CXCustomSheet::OnSetFocus(CWnd*)
{
    if (m_tab.GetSafeHwnd())
        m_tab.SetFocus();
}

LRESULT CXCustomSheet::OnPageChanged(WPARAM wParam, LPARAM lParam)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(DUVE_WM_PAGE_CHANGED, wParam, lParam);
    return 1;
}

BOOL CXCustomSheet::PreTranslateMessage(MSG* msg)
{
    if (TranslateSheetKeys(msg, *this))
        return TRUE;
    if (::IsDialogMessageW(m_hWnd, msg))
        return TRUE;
    return CBasicWnd::PreTranslateMessage(msg);
}
