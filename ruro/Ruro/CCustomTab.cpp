#include "ruro/Ruro/CCustomTab.h"

#include "ruro/Ruro/CCustomPage.h"
#include "ruro/Ruro/UtilDrawing.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CWinApp.h"

BEGIN_MESSAGE_MAP(CCustomTab, CTabCtrl)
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

namespace {

constexpr int kLeftKey = 37;
constexpr int kRightKey = 39;
constexpr UINT kCentredLineFormat = 0x25;
constexpr UINT kDisabledFormat = 5;

int textWidth(CWnd& window, const CString& text)
{
    CClientDC dc(&window);
    auto wide = text.toUtf16();
    SIZE size{};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

} // namespace

CCustomTab::CCustomTab() : m_crBack(::GetSysColor(COLOR_BTNFACE)) { }

BOOL CCustomTab::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.style |= TCS_OWNERDRAWFIXED;
    return CTabCtrl::PreCreateWindow(cs);
}

CTabPageInfo* CCustomTab::record(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arrPages.size()))
        return nullptr;
    return m_arrPages[static_cast<std::size_t>(nIndex)].get();
}

CCustomPage* CCustomTab::GetPage(int nIndex) const
{
    CTabPageInfo* info = record(nIndex);
    return info ? info->pPage : nullptr;
}

// The tab row's height: the platform has no item rectangle for index -1, so the first tab's.
int CCustomTab::rowHeight() const
{
    CRect item;
    if (GetItemCount() == 0 || !GetItemRect(0, &item))
        return 0;
    return item.Height();
}

void CCustomTab::validatePageArea()
{
    CCustomPage* first = GetPage(0);
    if (!first || !first->GetSafeHwnd())
        return;
    CRect area;
    first->GetWindowRect(&area);
    ScreenToClient(&area);
    ValidateRect(&area);
}

void CCustomTab::showPage(CCustomPage* page, bool show)
{
    if (!page || !page->GetSafeHwnd())
        return;
    page->EnableWindow(show);
    page->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CCustomTab::ResizeAllPage()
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
    m_rcPage.top += m_nPageInset + rowHeight() + 1;
    for (const auto& info : m_arrPages) {
        if (info->pPage && info->pPage->GetSafeHwnd())
            info->pPage->MoveWindow(&m_rcPage, TRUE);
    }
}

void CCustomTab::InsertPage(int nIndex, CCustomPage* pPage, const CString& title)
{
    const int count = static_cast<int>(m_arrPages.size());
    const int at = (nIndex >= kAppend || nIndex > count || nIndex < 0) ? count : nIndex;
    auto info = std::make_unique<CTabPageInfo>();
    info->pPage = pPage;
    info->strTitle[0] = title;
    info->crTitle[0] = info->crTitle[1] = ::GetSysColor(COLOR_BTNTEXT);
    m_arrPages.insert(m_arrPages.begin() + at, std::move(info));
    InsertItem(at, title);
    // The tab row appears with the first tab; the control is subclassed after its WM_CREATE.
    if (GetItemCount() == 1)
        ResizeAllPage();
    Invalidate(TRUE);
    validatePageArea();
    if (pPage && pPage->GetSafeHwnd()) {
        pPage->EnableWindow(FALSE);
        pPage->MoveWindow(&m_rcPage, FALSE);
    }
    if (IsWindowVisible() && GetItemCount() == m_nStartPage + 1)
        showPage(GetPage(GetCurSel()), true);
    m_nPrevSel = GetCurSel();
}

void CCustomTab::ModifyPage(int nIndex, CCustomPage* pPage, const CString& title)
{
    CTabPageInfo* info = record(nIndex);
    if (!info)
        return;
    showPage(info->pPage, false);
    info->pPage = pPage;
    info->strTitle[0] = title;
    if (pPage && pPage->GetSafeHwnd()) {
        const bool current = nIndex == GetCurSel();
        pPage->MoveWindow(&m_rcPage, current);
        showPage(pPage, current);
    }
    SetPageTitleText(nIndex, title, FALSE);
}

void CCustomTab::RemovePage(int nIndex)
{
    CTabPageInfo* info = record(nIndex);
    if (!info)
        return;
    showPage(info->pPage, false);
    const int selected = GetCurSel();
    const int last = static_cast<int>(m_arrPages.size()) - 1;
    m_arrPages.erase(m_arrPages.begin() + nIndex);
    int next = selected;
    if (nIndex < selected || (nIndex == selected && nIndex == last))
        --next;
    DeleteItem(nIndex);
    SetCurSel(std::max(next, 0));
    if (!m_arrPages.empty())
        validatePageArea();
}

void CCustomTab::SetPageTitleText(int nIndex, const CString& text, BOOL bSecond)
{
    CTabPageInfo* info = record(nIndex);
    if (!info)
        return;
    info->strTitle[bSecond ? 1 : 0] = text;
    const bool second = textWidth(*this, info->strTitle[1]) >= textWidth(*this, info->strTitle[0]);
    auto wide = info->strTitle[second ? 1 : 0].toUtf16();
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = wide.data();
    SendMessage(TCM_SETITEMW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&item));
    validatePageArea();
}

void CCustomTab::GetPageTitleText(int nIndex, CString* text, BOOL bSecond) const
{
    CTabPageInfo* info = record(nIndex);
    if (info && text)
        *text = info->strTitle[bSecond ? 1 : 0];
}

void CCustomTab::SetPageTitleForgroundColor(int nIndex, COLORREF colour, BOOL bSecond)
{
    CTabPageInfo* info = record(nIndex);
    if (!info)
        return;
    info->crTitle[bSecond ? 1 : 0] = colour;
    CRect item;
    if (GetItemRect(nIndex, &item))
        InvalidateRect(&item, FALSE);
}

COLORREF CCustomTab::GetPageTitleForgroundColor(int nIndex, BOOL bSecond) const
{
    CTabPageInfo* info = record(nIndex);
    return info ? info->crTitle[bSecond ? 1 : 0] : 0;
}

void CCustomTab::SetPageTitleTextVisible(int nIndex, BOOL visible, BOOL bSecond)
{
    CTabPageInfo* info = record(nIndex);
    if (!info)
        return;
    info->bVisible[bSecond ? 1 : 0] = visible;
    CRect item;
    if (GetItemRect(nIndex, &item))
        InvalidateRect(&item, FALSE);
}

BOOL CCustomTab::GetPageTitleTextVisible(int nIndex, BOOL bSecond) const
{
    CTabPageInfo* info = record(nIndex);
    return info ? info->bVisible[bSecond ? 1 : 0] : FALSE;
}

void CCustomTab::EnablePage(int nIndex, BOOL enable)
{
    CTabPageInfo* info = record(nIndex);
    if (!info)
        return;
    info->bEnabled = enable;
    CRect item;
    if (GetItemRect(nIndex, &item))
        InvalidateRect(&item, FALSE);
}

BOOL CCustomTab::IsPageEnabled(int nIndex) const
{
    CTabPageInfo* info = record(nIndex);
    return info ? info->bEnabled : FALSE;
}

void CCustomTab::SetCurSel(int nIndex)
{
    CTabCtrl::SetCurSel(nIndex);
    if (GetItemCount() >= 1) {
        m_nDirKey = kRightKey;
        selectionChanged();
        m_nDirKey = kLeftKey;
        selectionChanged();
    }
    m_nDirKey = 0;
}

void CCustomTab::SetFont(CFont* pFont, BOOL bRedraw)
{
    CWnd::SetFont(pFont, bRedraw);
    ResizeAllPage();
}

CSize CCustomTab::SetItemSize(CSize size)
{
    auto old = static_cast<ULONG_PTR>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    ResizeAllPage();
    return CSize(static_cast<SHORT>(LOWORD(old)), HIWORD(old));
}

void CCustomTab::SetTitleTextToMinLength(CString& text, long nMinWidth)
{
    if (nMinWidth < 1)
        return;
    const int width = textWidth(*this, text);
    const int space = std::max(textWidth(*this, " "), 1);
    if (width >= nMinWidth)
        return;
    const long halfGap = (nMinWidth - width) / 2;
    const long steps = halfGap < space ? 1 : halfGap / space;
    for (long i = 0; i < steps; ++i)
        text = CString(" ") + text + CString(" ");
}

BOOL CCustomTab::SetTitleImage(int nIndex, CImageList* pList, int nShow)
{
    if (!pList && nShow == 1)
        return FALSE;
    if (pList && pList != m_pImageList) {
        m_pImageList = pList;
        SetImageList(pList);
    }
    if (CTabPageInfo* info = record(nIndex))
        info->bShowImage = nShow;
    validatePageArea();
    return TRUE;
}

void CCustomTab::OnSelchange(NMHDR*, LRESULT* result)
{
    selectionChanged();
    if (result)
        *result = 0;
}

void CCustomTab::selectionChanged()
{
    const int count = static_cast<int>(m_arrPages.size());
    int selected = GetCurSel();
    if (record(selected) && !record(selected)->bEnabled) {
        int found = m_nPrevSel;
        if (m_nDirKey == kLeftKey) {
            for (int i = selected - 1; i >= 0; --i) {
                if (record(i)->bEnabled) {
                    found = i;
                    break;
                }
            }
        } else if (m_nDirKey != 0) {
            for (int i = selected + 1; i < count; ++i) {
                if (record(i)->bEnabled) {
                    found = i;
                    break;
                }
            }
        }
        CTabCtrl::SetCurSel(found);
        selected = found;
    }
    if (selected != m_nPrevSel) {
        CCustomPage* old = GetPage(m_nPrevSel);
        CCustomPage* next = GetPage(selected);
        const bool agreed = (m_nPrevSel >= count || !old || old->OnKillActive()) &&
                            (selected >= count || !next || next->OnSetActive());
        if (!agreed) {
            CTabCtrl::SetCurSel(m_nPrevSel);
        } else {
            if (CWnd* parent = GetParent())
                parent->SendMessage(RURO_WM_PAGE_SELECTED, static_cast<WPARAM>(selected), 0);
            showPage(next, true);
            for (const auto& info : m_arrPages) {
                if (info->pPage && info->pPage != next)
                    showPage(info->pPage, false);
            }
        }
    }
    SetFocus();
    m_nPrevSel = GetCurSel();
}

int CCustomTab::OnCreate(LPCREATESTRUCT create)
{
    if (CTabCtrl::OnCreate(create) == -1)
        return -1;
    ResizeAllPage();
    return 0;
}

void CCustomTab::OnSize(UINT type, int cx, int cy)
{
    CTabCtrl::OnSize(type, cx, cy);
    ResizeAllPage();
}

void CCustomTab::OnShowWindow(BOOL show, UINT status)
{
    CTabCtrl::OnShowWindow(show, status);
    CCustomPage* page = GetPage(GetCurSel());
    if (!page || !page->GetSafeHwnd())
        return;
    if (show) {
        page->EnableWindow(TRUE);
        page->ShowWindow(SW_SHOW);
    } else {
        page->ShowWindow(SW_HIDE);
    }
}

void CCustomTab::OnKeyDown(UINT key, UINT, UINT)
{
    m_nDirKey = static_cast<int>(key);
    Default();
}

void CCustomTab::OnLButtonDown(UINT, CPoint point)
{
    m_nDirKey = 0;
    TCHITTESTINFO hit{};
    hit.pt = point;
    CTabPageInfo* info = record(HitTest(&hit));
    if (info && !info->bEnabled)
        return;
    Default();
}

BOOL CCustomTab::OnEraseBkgnd(CDC* dc)
{
    util_EraseTabBand(*this, dc, m_crBack);
    return TRUE;
}

void CCustomTab::DrawItem(DRAWITEMSTRUCT* item)
{
    CTabPageInfo* info = item ? record(static_cast<int>(item->itemID)) : nullptr;
    if (!info)
        return;
    CDC& dc = *duveTemporaryDC(item->hDC);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    CPen pen(PS_SOLID, 1, face);
    CBrush brush(face);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CRect whole(item->rcItem);
    const bool selected = static_cast<int>(item->itemID) == GetCurSel();
    dc.Rectangle(whole.left, whole.top, whole.right, whole.bottom + (selected ? 2 : 0));
    int oldMode = dc.SetBkMode(TRANSPARENT);

    const int H = rowHeight();
    CRect upper(whole.left, whole.top + (whole.Height() - H) / 2, whole.right, 0);
    upper.bottom = upper.top + H / 2;
    CRect lower(whole.left, upper.bottom, whole.right, upper.bottom + H / 2);
    auto drawLine = [&](int line, const CRect& place) {
        if (!info->bVisible[line])
            return;
        dc.SetTextColor(info->crTitle[line]);
        CRect box(place);
        if (info->bEnabled)
            dc.DrawText(info->strTitle[line], &box, kCentredLineFormat);
        else
            util_DrawDisableState(&dc, info->strTitle[line].GetString(), box, kDisabledFormat);
    };
    if (info->bShowImage) {
        drawLine(0, upper);
        if (info->bVisible[1]) {
            int width = 0;
            int height = 0;
            if (!info->bEnabled)
                drawLine(1, upper);
            else if (m_pImageList && ImageList_GetIconSize(*m_pImageList, &width, &height))
                m_pImageList->Draw(&dc, 0, CPoint(whole.left + whole.Width() / 2 - width / 2, whole.top + upper.top + H / 3),
                    ILD_NORMAL);
        }
    } else if (info->strTitle[1].IsEmpty()) {
        drawLine(0, whole);
    } else if (info->strTitle[0].IsEmpty() && info->bVisible[1]) {
        drawLine(1, whole);
    } else {
        drawLine(0, upper);
        drawLine(1, lower);
    }
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

LRESULT CCustomTab::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    TCHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CCustomPage* page = GetPage(HitTest(&hit));
    if (!page || !page->GetSafeHwnd())
        return 0;
    DWORD help = page->GetWindowContextHelpId();
    if (help == 0)
        return 0;
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(help, HELP_CONTEXTPOPUP);
    if (auto* frame = dynamicDowncast<CFrameWnd>(AfxGetMainWnd()))
        frame->ExitHelpMode();
    return 0;
}
