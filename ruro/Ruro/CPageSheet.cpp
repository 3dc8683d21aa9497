/*
 * Wraps a tab control in a child window and routes size, focus, page changes and keys between it
 * and the surroundings. Sizes and focus go down to the tab control, page changes go up to the
 * parent. Keys pass through translateSheetKeys, which both the sheet and its pages call before
 * dialog navigation.
 */
#include "ruro/Ruro/CPageSheet.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"

BEGIN_MESSAGE_MAP(CPageSheet, CBasicWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(PAGE_WM_SELECTED, OnPageSelected)
END_MESSAGE_MAP()

namespace {

bool keyDown(int key)
{
    // The high bit says the key is held; the low bit is only the toggle state and must be masked
    // off.
    return (::GetKeyState(key) & 0x8000) != 0;
}

BOOL translateWithMainFrame(MSG* msg)
{
    auto* frame = dynamicDowncast<CFrameWnd>(AfxGetMainWnd());
    HACCEL table = frame ? frame->GetDefaultAccelerator() : nullptr;
    return table && ::TranslateAcceleratorW(frame->m_hWnd, table, msg);
}

} // namespace

BOOL CPageSheet::Create(DWORD style, const RECT& rect, CWnd* parent)
{
    return CWnd::Create(nullptr, "SHEET", style, rect, parent, kTabId);
}

BOOL CPageSheet::PreCreateWindow(CREATESTRUCTW& cs)
{
    // Lets dialog navigation step into the sheet's children instead of treating the sheet as one
    // control.
    cs.dwExStyle |= WS_EX_CONTROLPARENT;
    return CBasicWnd::PreCreateWindow(cs);
}

void CPageSheet::setMargins(int left, int right, int top, int bottom)
{
    m_nMarginLeft = left;
    m_nMarginRight = right;
    m_nMarginTop = top;
    m_nMarginBottom = bottom;
}

CRect CPageSheet::tabRect(int width, int height) const
{
    // With margins of 5 left and right and 10 top and bottom, a 300 by 200 sheet gives (5, 10) to
    // (295, 190).
    return {m_nMarginLeft, m_nMarginTop, width - m_nMarginRight, height - m_nMarginBottom};
}

int CPageSheet::OnCreate(LPCREATESTRUCT create)
{
    tabCtrl().Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, tabRect(create->cx, create->cy), this,
        kTabId);
    return CBasicWnd::OnCreate(create) == -1 ? -1 : 0;
}

void CPageSheet::OnSize(UINT type, int cx, int cy)
{
    CBasicWnd::OnSize(type, cx, cy);
    // A size message can come while the tab control has no window yet.
    if (tabCtrl().GetSafeHwnd())
        tabCtrl().MoveWindow(tabRect(cx, cy), TRUE);
}

void CPageSheet::OnSetFocus(CWnd*)
{
    if (tabCtrl().GetSafeHwnd())
        tabCtrl().SetFocus();
}

LRESULT CPageSheet::OnPageSelected(WPARAM wParam, LPARAM lParam)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(PAGE_WM_SELECTED, wParam, lParam);
    return 1;
}

BOOL CPageSheet::translateSheetKeys(MSG* msg, BOOL translateAccel, CWnd* passFocus)
{
    if (translateAccel && translateWithMainFrame(msg))
        return TRUE;
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_TAB || !keyDown(VK_CONTROL))
        return FALSE;
    const int count = GetPageCount();
    // Taken without effect: the modulo below would otherwise divide by zero.
    if (count == 0)
        return TRUE;
    const int active = tabCtrl().GetCurSel();
    const bool back = keyDown(VK_SHIFT);
    const bool atEnd = back ? active == 0 : active == count - 1;
    if (atEnd && passFocus && passFocus->GetSafeHwnd())
        passFocus->SetFocus();
    else
        SetActivePage(back ? (active + count - 1) % count : (active + 1) % count);
    return TRUE;
}

BOOL CPageSheet::PreTranslateMessage(MSG* msg)
{
    // Must come before IsDialogMessageW, which uses the Tab key for moving between controls.
    if (translateSheetKeys(msg, m_bTranslateAccel, m_pPassFocusWnd))
        return TRUE;
    if (::IsDialogMessageW(m_hWnd, msg))
        return TRUE;
    return CBasicWnd::PreTranslateMessage(msg);
}

void setSheetPageStyle(CREATESTRUCTW& cs)
{
    // Dropping border and dialog frame together also removes the caption, as WS_CAPTION is both
    // bits.
    cs.style &= ~(WS_VISIBLE | WS_BORDER | WS_DLGFRAME);
    cs.style |= WS_CHILD | DS_CONTROL;
}

BOOL translatePageMessage(CWnd& page, MSG* msg, BOOL translateAccel)
{
    auto* sheet = dynamic_cast<CPageSheet*>(CWnd::FromHandlePermanent(::GetParent(page.m_hWnd)));
    if (!sheet)
        return FALSE;
    // The sheet's handle is used, not the page's, so Tab can move between the page and the tab
    // control.
    return sheet->translateSheetKeys(msg, translateAccel, nullptr) || ::IsDialogMessageW(sheet->m_hWnd, msg);
}
