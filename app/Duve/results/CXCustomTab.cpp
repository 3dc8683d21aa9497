/*
 * Keeps the records behind the base tab control, each with a page pointer, title, colour and
 * enabled flag. The overrides answer the base class from m_items, and lookups go through record,
 * which gives null for a bad index or an empty slot. InsertPage stores the record before it calls
 * tabInserted, so the base class can already ask about the new tab. RemovePage leaves the work to
 * removeTab, with eraseRecord as the step that drops the record.
 */
#include "app/Duve/results/CXCustomTab.h"

#include "app/Duve/results/CXCustomPage.h"
#include "platform/framework/CWinApp.h"
#include "ruro/Ruro/UtilDrawing.h"

BEGIN_MESSAGE_MAP(CXCustomTab, CPageTabCtrl)
    ON_WM_CREATE()
END_MESSAGE_MAP()

X_ITEM_DESCRIPTION* CXCustomTab::record(int index) const
{
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[index].get() : nullptr;
}

CWnd* CXCustomTab::GetPage(int index) const
{
    X_ITEM_DESCRIPTION* item = record(index);
    return item ? item->m_pPage : nullptr;
}

// An index without a record gives nullopt, which keeps a missing tab apart from a disabled one.
std::optional<bool> CXCustomTab::tabEnabled(int index) const
{
    X_ITEM_DESCRIPTION* item = record(index);
    if (!item)
        return std::nullopt;
    return item->m_bEnabled != FALSE;
}

// The index must be valid, as it is not checked here. Later records move down by one, and the page
// window itself is not destroyed.
void CXCustomTab::eraseRecord(int index)
{
    m_items.erase(m_items.begin() + index);
}

// A null page, or one that is not a CXCustomPage, has no say and counts as agreeing.
bool CXCustomTab::pageAgrees(CWnd* page, bool leaving) const
{
    auto* custom = dynamic_cast<CXCustomPage*>(page);
    return !custom || (leaving ? custom->OnKillActive() : custom->OnSetActive());
}

void CXCustomTab::leaveHelpMode()
{
    if (CWinApp* app = AfxGetApp())
        app->m_bHelpMode = FALSE;
}

void CXCustomTab::InsertPage(int index, CWnd* page, const CString& title)
{
    auto item = std::make_unique<X_ITEM_DESCRIPTION>();
    item->m_pPage = page;
    item->m_strTitle = title;
    item->m_crTitle = ::GetSysColor(COLOR_BTNTEXT);
    const int count = static_cast<int>(m_items.size());
    int at = index;
    // An index above 1000 means append; `at` then holds the real position for tabInserted.
    if (index > 1000) {
        at = count;
        m_items.push_back(std::move(item));
    } else if (index >= count) {
        // An index past the end leaves null slots: with 2 tabs, index 4 makes the size 5 and slots
        // 2 and 3 stay empty.
        m_items.resize(index + 1);
        m_items[index] = std::move(item);
    } else {
        m_items.insert(m_items.begin() + index, std::move(item));
    }
    tabInserted(at, page, title);
}

void CXCustomTab::RemovePage(int index)
{
    if (record(index))
        removeTab(index);
}

// Changes only the flag and the tab's drawing; the selection is not moved here, even if the
// disabled tab is the current one.
void CXCustomTab::EnablePage(int index, BOOL enable)
{
    X_ITEM_DESCRIPTION* item = record(index);
    if (!item)
        return;
    item->m_bEnabled = enable;
    invalidateTab(index);
}

BOOL CXCustomTab::IsPageEnabled(int index) const
{
    X_ITEM_DESCRIPTION* item = record(index);
    return item ? item->m_bEnabled : FALSE;
}

int CXCustomTab::OnCreate(LPCREATESTRUCT create)
{
    if (CPageTabCtrl::OnCreate(create) == -1)
        return -1;
    SelectPage(0);
    return 0;
}

// The selected tab's face reaches two pixels lower, over the page's edge; its title is centred
// in that taller face.
void CXCustomTab::drawTitle(CDC& dc, int index, const CRect& tab, bool selected)
{
    X_ITEM_DESCRIPTION* item = record(index);
    CRect rect(tab);
    if (selected)
        rect.bottom += 2;
    dc.SetTextColor(item->m_crTitle);
    if (item->m_bEnabled)
        dc.DrawText(item->m_strTitle, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    else
        util_DrawDisableState(&dc, item->m_strTitle.GetString(), rect, DT_CENTER | DT_VCENTER);
}
