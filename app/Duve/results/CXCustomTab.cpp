#include "app/Duve/results/CXCustomTab.h"

#include "app/Duve/results/CXCustomPage.h"
#include "platform/framework/CBrush.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CWinApp.h"
#include "ruro/Ruro/UtilDrawing.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CXCustomTab, CTabCtrl)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelchange)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_DRAWITEM_REFLECT()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

namespace {

int TextWidth(CWnd& window, const CString& text)
{
    CClientDC dc(&window);
    auto wide = text.toUtf16();
    SIZE size{};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

CXCustomPage* AsPage(CWnd* window)
{
    return dynamic_cast<CXCustomPage*>(window);
}

} // namespace

CXCustomTab::CXCustomTab() : m_crBand(::GetSysColor(COLOR_BTNFACE)) { }

BOOL CXCustomTab::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.style |= TCS_OWNERDRAWFIXED;
    return CTabCtrl::PreCreateWindow(cs);
}

X_ITEM_DESCRIPTION* CXCustomTab::record(int index) const
{
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[index].get() : nullptr;
}

CWnd* CXCustomTab::GetPage(int index) const
{
    X_ITEM_DESCRIPTION* item = record(index);
    return item ? item->m_pPage : nullptr;
}

int CXCustomTab::rowHeight() const
{
    CRect item;
    if (GetItemCount() == 0 || !GetItemRect(0, &item))
        return 0;
    return item.Height();
}

void CXCustomTab::showPage(CWnd* page, bool show)
{
    if (!page || !page->GetSafeHwnd())
        return;
    page->EnableWindow(show);
    page->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CXCustomTab::layOutPages()
{
    if (!m_hWnd || !GetParent())
        return;
    CRect window;
    GetWindowRect(&window);
    GetParent()->ScreenToClient(&window);
    m_rcPage = window;
    m_rcPage.top += m_nBorder + rowHeight() + 1;
    m_rcPage.left += m_nBorder;
    m_rcPage.right -= m_nBorder;
    m_rcPage.bottom -= m_nBorder;
    for (const auto& item : m_items) {
        if (item && item->m_pPage && item->m_pPage->GetSafeHwnd())
            item->m_pPage->MoveWindow(&m_rcPage, TRUE);
    }
}

// Keeps the first page's area from flickering while the tab row repaints.
void CXCustomTab::validateFirstPage()
{
    CWnd* first = GetPage(0);
    if (!first || !first->GetSafeHwnd())
        return;
    CRect area;
    first->GetWindowRect(&area);
    ScreenToClient(&area);
    ValidateRect(&area);
}

void CXCustomTab::InsertPage(int index, CWnd* page, const CString& title)
{
    auto item = std::make_unique<X_ITEM_DESCRIPTION>();
    item->m_pPage = page;
    item->m_strTitle = title;
    item->m_crTitle = ::GetSysColor(COLOR_BTNTEXT);
    const int count = static_cast<int>(m_items.size());
    int at = index;
    if (index > 1000) {
        at = count;
        m_items.push_back(std::move(item));
    } else if (index >= count) {
        m_items.resize(index + 1);
        m_items[index] = std::move(item);
    } else {
        m_items.insert(m_items.begin() + index, std::move(item));
    }
    InsertItem(at, title);
    if (GetItemCount() == 1)
        layOutPages();
    Invalidate(TRUE);
    validateFirstPage();
    if (page && page->GetSafeHwnd()) {
        page->EnableWindow(FALSE);
        page->MoveWindow(&m_rcPage, FALSE);
    }
    if (IsWindowVisible() && GetItemCount() == 1)
        showPage(GetPage(GetCurSel()), true);
    m_nPrevSel = GetCurSel();
}

void CXCustomTab::RemovePage(int index)
{
    X_ITEM_DESCRIPTION* item = record(index);
    if (!item)
        return;
    showPage(item->m_pPage, false);
    const int selected = GetCurSel();
    const int last = static_cast<int>(m_items.size()) - 1;
    m_items.erase(m_items.begin() + index);
    int next = selected;
    if (selected > index || (selected == index && index == last))
        --next;
    DeleteItem(index);
    SelectPage(std::max(next, 0));
    if (!m_items.empty())
        validateFirstPage();
}

void CXCustomTab::EnablePage(int index, BOOL enable)
{
    X_ITEM_DESCRIPTION* item = record(index);
    if (!item)
        return;
    item->m_bEnabled = enable;
    CRect rect;
    if (GetItemRect(index, &rect))
        InvalidateRect(&rect, FALSE);
}

BOOL CXCustomTab::IsPageEnabled(int index) const
{
    X_ITEM_DESCRIPTION* item = record(index);
    return item ? item->m_bEnabled : FALSE;
}

void CXCustomTab::SelectPage(int index)
{
    SetCurSel(index);
    if (GetItemCount() >= 1) {
        m_nLastKey = VK_RIGHT;
        selectionChanged();
        m_nLastKey = VK_LEFT;
        selectionChanged();
    }
    m_nLastKey = 0;
}

CSize CXCustomTab::SetItemSize(int cx, int cy)
{
    const auto old = static_cast<ULONG_PTR>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(cx, cy)));
    layOutPages();
    return CSize(static_cast<SHORT>(LOWORD(old)), static_cast<SHORT>(HIWORD(old)));
}

void CXCustomTab::PadTitle(CString& title, int width)
{
    if (width < 1)
        return;
    const int textWidth = TextWidth(*this, title);
    if (textWidth >= width)
        return;
    const int space = std::max(TextWidth(*this, " "), 1);
    const int half = (width - textWidth) / 2;
    const int repeats = half < space ? 1 : half / space;
    for (int i = 0; i < repeats; ++i)
        title = CString(" ") + title + CString(" ");
}

void CXCustomTab::OnSelchange(NMHDR*, LRESULT* result)
{
    selectionChanged();
    if (result)
        *result = 0;
}

void CXCustomTab::selectionChanged()
{
    const int count = static_cast<int>(m_items.size());
    int current = GetCurSel();
    if (record(current) && !record(current)->m_bEnabled) {
        int replacement = m_nPrevSel;
        if (m_nLastKey == VK_LEFT) {
            for (int i = current; i >= 0; --i) {
                if (record(i) && record(i)->m_bEnabled) {
                    replacement = i;
                    break;
                }
            }
        } else if (m_nLastKey != 0) {
            for (int i = current; i < count; ++i) {
                if (record(i) && record(i)->m_bEnabled) {
                    replacement = i;
                    break;
                }
            }
        }
        SetCurSel(replacement);
        current = replacement;
    }
    if (current != m_nPrevSel) {
        CXCustomPage* old = AsPage(GetPage(m_nPrevSel));
        CXCustomPage* next = AsPage(GetPage(current));
        if (old && !old->OnKillActive()) {
            SetCurSel(m_nPrevSel);
        } else if (next && !next->OnSetActive()) {
            SetCurSel(m_nPrevSel);
        } else {
            if (CWnd* sheet = GetParent())
                sheet->SendMessage(DUVE_WM_PAGE_CHANGED, static_cast<WPARAM>(current), 0);
            CWnd* shown = GetPage(current);
            showPage(shown, true);
            for (const auto& item : m_items) {
                if (item && item->m_pPage && item->m_pPage != shown)
                    showPage(item->m_pPage, false);
            }
        }
    }
    SetFocus();
    m_nPrevSel = GetCurSel();
}

int CXCustomTab::OnCreate(LPCREATESTRUCT create)
{
    if (CTabCtrl::OnCreate(create) == -1)
        return -1;
    layOutPages();
    SelectPage(0);
    return 0;
}

void CXCustomTab::OnSize(UINT type, int cx, int cy)
{
    CTabCtrl::OnSize(type, cx, cy);
    layOutPages();
}

void CXCustomTab::OnShowWindow(BOOL show, UINT status)
{
    CTabCtrl::OnShowWindow(show, status);
    CWnd* page = GetPage(GetCurSel());
    if (!page || !page->GetSafeHwnd())
        return;
    if (show) {
        page->EnableWindow(TRUE);
        page->ShowWindow(SW_SHOW);
    } else {
        page->ShowWindow(SW_HIDE);
    }
}

void CXCustomTab::OnKeyDown(UINT key, UINT, UINT)
{
    m_nLastKey = static_cast<int>(key);
    Default();
}

// A tap on a disabled tab does nothing.
void CXCustomTab::OnLButtonDown(UINT, CPoint point)
{
    m_nLastKey = 0;
    TCHITTESTINFO hit{};
    hit.pt = point;
    X_ITEM_DESCRIPTION* item = record(HitTest(&hit));
    if (item && !item->m_bEnabled)
        return;
    Default();
}

BOOL CXCustomTab::OnEraseBkgnd(CDC* dc)
{
    util_EraseTabBand(*this, dc, m_crBand);
    return TRUE;
}

void CXCustomTab::DrawItem(DRAWITEMSTRUCT* draw)
{
    X_ITEM_DESCRIPTION* item = draw ? record(static_cast<int>(draw->itemID)) : nullptr;
    if (!item)
        return;
    CDC& dc = *duveTemporaryDC(draw->hDC);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    CPen pen(PS_SOLID, 1, face);
    CBrush brush(face);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CRect rect(draw->rcItem);
    if (static_cast<int>(draw->itemID) == GetCurSel())
        rect.bottom += 2;
    dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(item->m_crTitle);
    if (item->m_bEnabled)
        dc.DrawText(item->m_strTitle, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    else
        util_DrawDisableState(&dc, item->m_strTitle.GetString(), rect, DT_CENTER | DT_VCENTER);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// In help mode a tab opens the help of its page.
LRESULT CXCustomTab::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    TCHITTESTINFO hit{};
    hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    CWnd* page = GetPage(HitTest(&hit));
    const DWORD help = page && page->GetSafeHwnd() ? page->GetWindowContextHelpId() : 0;
    if (help == 0)
        return 0;
    if (CWinApp* app = AfxGetApp()) {
        app->WinHelp(help, HELP_CONTEXTPOPUP);
        app->m_bHelpMode = FALSE;
    }
    return 0;
}
