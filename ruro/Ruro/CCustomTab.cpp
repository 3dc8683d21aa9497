/*
 * Keeps one CTabPageInfo per tab, at the same index as the tab, and draws the titles from it. The
 * base class works on tabs by index and reaches the records through the overrides here, which tell
 * it a tab's page, its enabled state and whether the page agrees to a switch. The records hold
 * plain pointers to the pages and do not own them. Index lookups go through record, which gives
 * null outside the range.
 */
#include "ruro/Ruro/CCustomTab.h"

#include "ruro/Ruro/CCustomPage.h"
#include "ruro/Ruro/UtilDrawing.h"

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"

namespace {

constexpr UINT kCentredLineFormat = 0x25;
constexpr UINT kDisabledFormat = 5;

} // namespace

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

CWnd* CCustomTab::pageWindow(int index) const
{
    return GetPage(index);
}

std::optional<bool> CCustomTab::tabEnabled(int index) const
{
    CTabPageInfo* info = record(index);
    // An empty result means there is no such tab, which differs from a disabled one.
    if (!info)
        return std::nullopt;
    return info->bEnabled != FALSE;
}

void CCustomTab::eraseRecord(int index)
{
    // Frees the record but not its page. The index must be valid here; RemovePage checks it first.
    m_arrPages.erase(m_arrPages.begin() + index);
}

bool CCustomTab::pageAgrees(CWnd* page, bool leaving) const
{
    auto* custom = static_cast<CCustomPage*>(page);
    // A tab without a page does not object; otherwise a FALSE from the page refuses the switch.
    return !custom || (leaving ? custom->OnKillActive() : custom->OnSetActive());
}

void CCustomTab::leaveHelpMode()
{
    if (auto* frame = dynamicDowncast<CFrameWnd>(AfxGetMainWnd()))
        frame->ExitHelpMode();
}

void CCustomTab::InsertPage(int nIndex, CCustomPage* pPage, const CString& title)
{
    const int count = static_cast<int>(m_arrPages.size());
    // With 3 pages, an index of -1 or 5 gives 3, the end; an index of 1 puts the new tab before
    // the second one.
    const int at = (nIndex >= kAppend || nIndex > count || nIndex < 0) ? count : nIndex;
    auto info = std::make_unique<CTabPageInfo>();
    info->pPage = pPage;
    info->strTitle[0] = title;
    info->crTitle[0] = info->crTitle[1] = ::GetSysColor(COLOR_BTNTEXT);
    // The record goes in before the tab is announced, so a lookup by index made meanwhile finds
    // the new page and not its neighbour.
    m_arrPages.insert(m_arrPages.begin() + at, std::move(info));
    tabInserted(at, pPage, title);
}

void CCustomTab::ModifyPage(int nIndex, CCustomPage* pPage, const CString& title)
{
    CTabPageInfo* info = record(nIndex);
    if (!info)
        return;
    // The old page is hidden, not destroyed; it stays the caller's.
    showPage(info->pPage, false);
    info->pPage = pPage;
    info->strTitle[0] = title;
    // A page whose window does not exist yet is only recorded. One that exists is fitted to the
    // page area and shown only if its tab is the selected one.
    if (pPage && pPage->GetSafeHwnd()) {
        const bool current = nIndex == GetCurSel();
        pPage->MoveWindow(&m_rcPage, current);
        showPage(pPage, current);
    }
    SetPageTitleText(nIndex, title, FALSE);
}

void CCustomTab::RemovePage(int nIndex)
{
    if (record(nIndex))
        removeTab(nIndex);
}

void CCustomTab::SetPageTitleText(int nIndex, const CString& text, BOOL bSecond)
{
    CTabPageInfo* info = record(nIndex);
    if (!info)
        return;
    info->strTitle[bSecond ? 1 : 0] = text;
    // The control knows one text per tab, so it gets the wider title to make room for both: widths
    // of 40 and 60 send the second. On a tie the second is sent as well.
    const bool second = textWidth(info->strTitle[1]) >= textWidth(info->strTitle[0]);
    // The buffer must live until SendMessage returns, since the item only points to it.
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
    invalidateTab(nIndex);
}

COLORREF CCustomTab::GetPageTitleForgroundColor(int nIndex, BOOL bSecond) const
{
    CTabPageInfo* info = record(nIndex);
    // An unknown index gives 0, which is also black.
    return info ? info->crTitle[bSecond ? 1 : 0] : 0;
}

void CCustomTab::SetPageTitleTextVisible(int nIndex, BOOL visible, BOOL bSecond)
{
    CTabPageInfo* info = record(nIndex);
    if (!info)
        return;
    info->bVisible[bSecond ? 1 : 0] = visible;
    invalidateTab(nIndex);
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
    // Disabling the selected tab does not move the selection here.
    info->bEnabled = enable;
    invalidateTab(nIndex);
}

BOOL CCustomTab::IsPageEnabled(int nIndex) const
{
    CTabPageInfo* info = record(nIndex);
    return info ? info->bEnabled : FALSE;
}

void CCustomTab::SetCurSel(int nIndex)
{
    SelectPage(nIndex);
}

void CCustomTab::SetFont(CFont* pFont, BOOL bRedraw)
{
    CWnd::SetFont(pFont, bRedraw);
    // A new font can change the height of the tab row and so the room left for the pages.
    ResizeAllPage();
}

CSize CCustomTab::SetItemSize(CSize size)
{
    return setItemSize(size);
}

BOOL CCustomTab::SetTitleImage(int nIndex, CImageList* pList, int nShow)
{
    // Showing a picture needs a list with the call; a null list with 0 turns the picture off and
    // leaves the current list in place.
    if (!pList && nShow == 1)
        return FALSE;
    if (pList && pList != m_pImageList) {
        // One list serves all the tabs, so a new one replaces it for every tab. It is not owned
        // and must outlive its use here.
        m_pImageList = pList;
        SetImageList(pList);
    }
    if (CTabPageInfo* info = record(nIndex))
        info->bShowImage = nShow;
    validatePageArea();
    return TRUE;
}

void CCustomTab::drawTitle(CDC& dc, int index, const CRect& whole, bool)
{
    CTabPageInfo* info = record(index);
    const int H = rowHeight();
    // Two half rows are centred in the tab: with a top of 0, a height of 40 and H of 30, the upper
    // line takes 5 to 20 and the lower 20 to 35.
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
        // A lone title is centred in the whole tab instead of a half row.
        drawLine(0, whole);
    } else if (info->strTitle[0].IsEmpty() && info->bVisible[1]) {
        drawLine(1, whole);
    } else {
        drawLine(0, upper);
        drawLine(1, lower);
    }
}
