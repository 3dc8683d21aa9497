/*
 * Keeps the selected tab, the visible page and the parent in agreement. User changes arrive
 * through OnSelchange and program changes through SelectPage, and both end in selectionChanged,
 * which skips disabled tabs, asks the two pages and then switches. m_nPrevSel is the selection to
 * return to, and m_nDirKey tells which way to search. Records are kept by the derived class and
 * must be updated in step with the tabs.
 */
#include "ruro/Ruro/CPageTabCtrl.h"

#include "ruro/Ruro/UtilDrawing.h"

#include "platform/framework/AfxRes.h"
#include "platform/framework/CBrush.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CWinApp.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPageTabCtrl, CTabCtrl)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelchange)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CPageTabCtrl::CPageTabCtrl() : m_crBack(::GetSysColor(COLOR_BTNFACE)) { }

BOOL CPageTabCtrl::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.style |= TCS_OWNERDRAWFIXED;
    return CTabCtrl::PreCreateWindow(cs);
}

int CPageTabCtrl::rowHeight() const
{
    CRect item;
    if (GetItemCount() == 0 || !GetItemRect(0, &item))
        return 0;
    return item.Height();
}

void CPageTabCtrl::validatePageArea()
{
    CWnd* first = pageWindow(0);
    if (!first || !first->GetSafeHwnd())
        return;
    CRect area;
    first->GetWindowRect(&area);
    // The page lies in the parent's coordinates, while ValidateRect wants this control's own. This
    // has to run after the invalidation whose effect it takes back for the page area.
    ScreenToClient(&area);
    ValidateRect(&area);
}

void CPageTabCtrl::showPage(CWnd* page, bool show)
{
    if (!page || !page->GetSafeHwnd())
        return;
    // A hidden page is disabled too, so its controls cannot take the focus.
    page->EnableWindow(show);
    page->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CPageTabCtrl::ResizeAllPage()
{
    if (!m_hWnd || !GetParent())
        return;
    CRect window;
    GetWindowRect(&window);
    GetParent()->ScreenToClient(&window);
    m_rcPage = window;
    m_rcPage.left += m_nPageInset;
    m_rcPage.right -= m_nPageInset;
    m_rcPage.bottom -= m_nPageInset;
    // For a control at (10, 10) to (310, 210) in its parent, an inset of 2 and a row of 20, the
    // page gets (12, 33) to (308, 208).
    m_rcPage.top += m_nPageInset + rowHeight() + 1;
    for (int i = 0; i < pageCount(); ++i) {
        CWnd* page = pageWindow(i);
        if (page && page->GetSafeHwnd())
            page->MoveWindow(&m_rcPage, TRUE);
    }
}

void CPageTabCtrl::tabInserted(int at, CWnd* page, const CString& title)
{
    InsertItem(at, title);
    // The tab row appears with the first tab; the control is subclassed after its WM_CREATE.
    if (GetItemCount() == 1)
        ResizeAllPage();
    Invalidate(TRUE);
    validatePageArea();
    if (page && page->GetSafeHwnd()) {
        page->EnableWindow(FALSE);
        page->MoveWindow(&m_rcPage, FALSE);
    }
    // Fires once the tab numbered m_nStartPage exists: at the first tab for 0, at the third for 2.
    if (IsWindowVisible() && GetItemCount() == m_nStartPage + 1)
        showPage(pageWindow(GetCurSel()), true);
    m_nPrevSel = GetCurSel();
}

void CPageTabCtrl::removeTab(int index)
{
    showPage(pageWindow(index), false);
    // Selection and last index are read before the record goes, since both would change
    // afterwards.
    const int selected = GetCurSel();
    const int last = pageCount() - 1;
    eraseRecord(index);
    int next = selected;
    // With four tabs and 2 selected, removing 0 gives 1. Removing 3 while 3 is selected gives 2.
    // Removing the selected 1 keeps 1, now the following tab. For a sole tab the result is -1,
    // which the call below raises to 0.
    if (index < selected || (index == selected && index == last))
        --next;
    DeleteItem(index);
    SelectPage(std::max(next, 0));
    if (pageCount() > 0)
        validatePageArea();
}

void CPageTabCtrl::SelectPage(int index)
{
    CTabCtrl::SetCurSel(index);
    if (GetItemCount() >= 1) {
        // Setting the selection from code sends no change notification, so the steps are run by
        // hand, first searching right and then left. With 1 and 2 disabled and 3 enabled,
        // selecting 1 lands on 3 and the second pass changes nothing. Each pass also moves the
        // focus to the tab control.
        m_nDirKey = VK_RIGHT;
        selectionChanged();
        m_nDirKey = VK_LEFT;
        selectionChanged();
    }
    m_nDirKey = 0;
}

void CPageTabCtrl::invalidateTab(int index)
{
    CRect item;
    if (GetItemRect(index, &item))
        InvalidateRect(&item, FALSE);
}

CSize CPageTabCtrl::setItemSize(CSize size)
{
    const auto old = static_cast<ULONG_PTR>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    // A new item height moves the top of the page area.
    ResizeAllPage();
    return CSize(static_cast<SHORT>(LOWORD(old)), static_cast<SHORT>(HIWORD(old)));
}

int CPageTabCtrl::textWidth(const CString& text)
{
    CClientDC dc(this);
    auto wide = text.toUtf16();
    SIZE size{};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

void CPageTabCtrl::padTitle(CString& text, long minWidth)
{
    if (minWidth < 1)
        return;
    const int width = textWidth(text);
    if (width >= minWidth)
        return;
    // At least 1, as it is a divisor below.
    const int space = std::max(textWidth(" "), 1);
    const long halfGap = (minWidth - width) / 2;
    // For a text of 40 pixels, a minimum of 100 and a space of 4, half the gap is 30 and 7 spaces
    // go on each side, giving 96. Rounding down may leave the title a little short, while a tiny
    // gap still gets one space per side.
    const long steps = halfGap < space ? 1 : halfGap / space;
    for (long i = 0; i < steps; ++i)
        text = CString(" ") + text + CString(" ");
}

void CPageTabCtrl::OnSelchange(NMHDR*, LRESULT* result)
{
    selectionChanged();
    if (result)
        *result = 0;
}

// The enabled tab the last arrow key leads to from the disabled `selected`; a tap or no such tab
// stays on the previous selection.
int CPageTabCtrl::nearestEnabled(int selected) const
{
    // Any key other than the left arrow searches to the right.
    const int step = m_nDirKey == VK_LEFT ? -1 : 1;
    if (m_nDirKey == 0)
        return m_nPrevSel;
    for (int i = selected + step; i >= 0 && i < pageCount(); i += step) {
        if (tabEnabled(i).value_or(false))
            return i;
    }
    return m_nPrevSel;
}

void CPageTabCtrl::selectionChanged()
{
    int selected = GetCurSel();
    // An index without a record has no value, which is not equal to false, so only a recorded,
    // disabled tab is replaced.
    if (tabEnabled(selected) == false) {
        selected = nearestEnabled(selected);
        CTabCtrl::SetCurSel(selected);
    }
    if (selected != m_nPrevSel) {
        CWnd* old = pageWindow(m_nPrevSel);
        CWnd* next = pageWindow(selected);
        // Both pages must agree before anything is shown, hidden or announced. A refusal only puts
        // the old tab back.
        if (!pageAgrees(old, true) || !pageAgrees(next, false)) {
            CTabCtrl::SetCurSel(m_nPrevSel);
        } else {
            // The parent hears of the change before the pages switch, so its handler still finds
            // the old page on screen.
            if (CWnd* parent = GetParent())
                parent->SendMessage(PAGE_WM_SELECTED, static_cast<WPARAM>(selected), 0);
            showPage(next, true);
            for (int i = 0; i < pageCount(); ++i) {
                CWnd* page = pageWindow(i);
                if (page && page != next)
                    showPage(page, false);
            }
        }
    }
    SetFocus();
    // Read back from the control, as the selection may have been replaced or restored above.
    m_nPrevSel = GetCurSel();
}

int CPageTabCtrl::OnCreate(LPCREATESTRUCT create)
{
    if (CTabCtrl::OnCreate(create) == -1)
        return -1;
    ResizeAllPage();
    return 0;
}

void CPageTabCtrl::OnSize(UINT type, int cx, int cy)
{
    CTabCtrl::OnSize(type, cx, cy);
    ResizeAllPage();
}

void CPageTabCtrl::OnShowWindow(BOOL show, UINT status)
{
    CTabCtrl::OnShowWindow(show, status);
    CWnd* page = pageWindow(GetCurSel());
    if (!page || !page->GetSafeHwnd())
        return;
    if (show) {
        page->EnableWindow(TRUE);
        page->ShowWindow(SW_SHOW);
    } else {
        // The page is not a child of this control, so it has to be hidden explicitly.
        page->ShowWindow(SW_HIDE);
    }
}

void CPageTabCtrl::OnKeyDown(UINT key, UINT, UINT)
{
    // Stored before Default, because the control may change the selection there and
    // selectionChanged then needs the direction.
    m_nDirKey = static_cast<int>(key);
    Default();
}

// A tap on a disabled tab does nothing.
void CPageTabCtrl::OnLButtonDown(UINT, CPoint point)
{
    m_nDirKey = 0;
    TCHITTESTINFO hit{};
    hit.pt = point;
    // A tap beside the tabs has no record and goes on to the default handling.
    if (tabEnabled(HitTest(&hit)) == false)
        return;
    Default();
}

BOOL CPageTabCtrl::OnEraseBkgnd(CDC* dc)
{
    util_EraseTabBand(*this, dc, m_crBack);
    return TRUE;
}

void CPageTabCtrl::DrawItem(DRAWITEMSTRUCT* item)
{
    // This tests whether a record exists, not whether the tab is enabled: a disabled tab is still
    // drawn.
    if (!item || !tabEnabled(static_cast<int>(item->itemID)))
        return;
    CDC& dc = *duveTemporaryDC(item->hDC);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    CPen pen(PS_SOLID, 1, face);
    CBrush brush(face);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    const CRect whole(item->rcItem);
    const bool selected = static_cast<int>(item->itemID) == GetCurSel();
    // The selected tab reaches 2 pixels lower, towards its page.
    dc.Rectangle(whole.left, whole.top, whole.right, whole.bottom + (selected ? 2 : 0));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    drawTitle(dc, static_cast<int>(item->itemID), whole, selected);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(oldMode);
    // The old brush and pen go back before the local ones are destroyed, since GDI objects must
    // not be deleted while selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// In help mode a tab opens the help of its page.
LRESULT CPageTabCtrl::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    TCHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CWnd* page = pageWindow(HitTest(&hit));
    const DWORD help = page && page->GetSafeHwnd() ? page->GetWindowContextHelpId() : 0;
    if (help == 0)
        return 0;
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(help, HELP_CONTEXTPOPUP);
    leaveHelpMode();
    // Zero is returned after opening the help too, as the topic has already been shown here.
    return 0;
}
