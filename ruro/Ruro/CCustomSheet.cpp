#include "ruro/Ruro/CCustomSheet.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CFont.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CCustomSheet, CBasicWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(RURO_WM_PAGE_SELECTED, OnPageSelected)
END_MESSAGE_MAP()

BOOL CCustomSheet::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent)
{
    return CWnd::Create(nullptr, "SHEET", dwStyle, rect, pParent, kTabId);
}

BOOL CCustomSheet::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.dwExStyle |= WS_EX_CONTROLPARENT;
    return CBasicWnd::PreCreateWindow(cs);
}

void CCustomSheet::SetTabSize(CSize a, CSize b)
{
    m_nMarginLeft = a.cx;
    m_nMarginRight = a.cy;
    m_nMarginTop = b.cx;
    m_nMarginBottom = b.cy;
}

CRect CCustomSheet::tabRect(int width, int height) const
{
    return {m_nMarginLeft, m_nMarginTop, width - m_nMarginRight, height - m_nMarginBottom};
}

int CCustomSheet::OnCreate(LPCREATESTRUCT create)
{
    m_tab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, tabRect(create->cx, create->cy), this, kTabId);
    if (CBasicWnd::OnCreate(create) == -1)
        return -1;
    return 0;
}

void CCustomSheet::OnSize(UINT type, int cx, int cy)
{
    CBasicWnd::OnSize(type, cx, cy);
    if (m_tab.GetSafeHwnd())
        m_tab.MoveWindow(tabRect(cx, cy), TRUE);
}

void CCustomSheet::OnSetFocus(CWnd*)
{
    if (m_tab.GetSafeHwnd())
        m_tab.SetFocus();
}

LRESULT CCustomSheet::OnPageSelected(WPARAM wParam, LPARAM lParam)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(RURO_WM_PAGE_SELECTED, wParam, lParam);
    return 1;
}

void CCustomSheet::ResizeTabs()
{
    HFONT handle = m_tab.GetFontHandle();
    LOGFONTW font{};
    if (!handle || !::GetObjectW(handle, sizeof font, &font))
        return;
    // A font asked by character height has a negative lfHeight: the row takes its size.
    m_tab.SetItemSize(CSize(0, static_cast<int>(std::abs(font.lfHeight) * 2.4)));
}

BOOL CCustomSheet::PreTranslateMessage(MSG* msg)
{
    if (translateSheetKeys(msg, *this, m_bTranslateAccel, m_pPassFocusWnd))
        return TRUE;
    if (::IsDialogMessageW(m_hWnd, msg))
        return TRUE;
    return CBasicWnd::PreTranslateMessage(msg);
}
