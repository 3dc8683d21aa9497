/*
 * Paints status panes from item lists. SetIndicators pairs each pane that has a non-zero id with
 * one entry of the caller's list array; later calls go from a pane id to a list index, then to the
 * pane's rectangle. OnPaint draws every list, while DisplayList and RefreshItem send the bar a
 * message that redraws one pane or one item at once. The array is kept by pointer, so it and its
 * lists must live as long as the bar uses them.
 */
#include "ruro/Ruro/CCustomStatusBar.h"

#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CCustomStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CCustomStatusBar, CStatusBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(kRefreshItem, OnRefreshItem)
    ON_MESSAGE(kDisplayList, OnDisplayList)
END_MESSAGE_MAP()

namespace {

constexpr UINT kNoBorders = 0x0100;
constexpr UINT kPopOut = 0x0200;

} // namespace

// The bar height is the font height plus 4: the default 20 gives 24.
CCustomStatusBar::CCustomStatusBar(int nFontHeight) : m_nHeight(nFontHeight + 4)
{
    m_penShadow.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    m_penLight.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    createFont(nFontHeight);
}

CCustomStatusBar::~CCustomStatusBar() = default;

void CCustomStatusBar::createFont(int height)
{
    m_font.DeleteObject();
    m_font.CreateFont(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
}

BOOL CCustomStatusBar::SetIndicators(const UINT* ids, int count, CStatusItemList** lists, CFont* pFont)
{
    if (pFont) {
        LOGFONTW given{};
        ::GetObjectW(pFont->GetSafeHandle(), sizeof given, &given);
        // Only the size of the given font counts; the face stays bold Arial. An lfHeight of -13
        // gives a font of 16 and a bar height of 20.
        const int height = std::abs(static_cast<int>(given.lfHeight)) + 3;
        createFont(height);
        m_nHeight = height + 4;
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    if (!CStatusBar::SetIndicators(ids, count))
        return FALSE;
    m_listPanes.clear();
    for (int i = 0; i < count && lists; ++i) {
        if (ids[i] == 0)
            continue;
        // The array has no entry for a separator: ids {0, 100, 101} pair pane 1 with lists[0] and
        // pane 2 with lists[1]. With a null array no pane is paired and nothing is drawn.
        CStatusItemList* list = lists[m_listPanes.size()];
        SetPaneInfo(i, ids[i], list->ReturnStyle(), static_cast<int>(list->CalcWidth()));
        list->SetID(ids[i]);
        m_listPanes.push_back(i);
    }
    m_ppLists = lists;
    m_nLists = static_cast<int>(m_listPanes.size());
    return TRUE;
}

void CCustomStatusBar::RefreshItem(UINT nPaneID, UINT nItemID)
{
    // SendMessage returns after the handler has run, so the item is already redrawn when the
    // caller goes on.
    SendMessage(kRefreshItem, nPaneID, static_cast<LPARAM>(nItemID));
}

void CCustomStatusBar::DisplayList(UINT nPaneID)
{
    // An unknown pane id sends nothing. The handler finds the list again from the id and does not
    // read the pointer.
    if (CStatusItemList* list = GetListFromPaneID(nPaneID))
        SendMessage(kDisplayList, nPaneID, reinterpret_cast<LPARAM>(list));
}

int CCustomStatusBar::listIndexOf(UINT nPaneID) const
{
    for (int k = 0; k < m_nLists; ++k) {
        if (GetItemID(m_listPanes[static_cast<std::size_t>(k)]) == nPaneID)
            return k;
    }
    // Callers must test for -1 before they use the result as an index.
    return -1;
}

CStatusItemList* CCustomStatusBar::GetListFromPaneID(UINT nPaneID) const
{
    const int k = listIndexOf(nPaneID);
    return k < 0 ? nullptr : m_ppLists[k];
}

// A pane of (0, 0, 100, 20) gives the border (0, 0, 98, 18) and the content (1, 1, 97, 17).
// Draw3DRect draws on the right and bottom coordinates themselves, so they must lie inside the
// pane.
CRect CCustomStatusBar::borderRect(int listIndex) const
{
    CRect rect;
    GetItemRect(m_listPanes[static_cast<std::size_t>(listIndex)], &rect);
    rect.right -= 2;
    rect.bottom -= 2;
    return rect;
}

CRect CCustomStatusBar::contentRect(int listIndex) const
{
    CRect rect = borderRect(listIndex);
    rect.DeflateRect(1, 1);
    return rect;
}

// One path runs from the top right corner down, left, up and back. A sunken pane gets light right
// and bottom edges, then shadowed left and top ones; a raised pane swaps the pens.
void CCustomStatusBar::Draw3DRect(CDC* pDC, CRect& rect, BOOL bSunken)
{
    CPen* first = bSunken ? &m_penLight : &m_penShadow;
    CPen* second = bSunken ? &m_penShadow : &m_penLight;
    CPen* previous = pDC->SelectObject(first);
    pDC->MoveTo(rect.right, rect.top);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->SelectObject(second);
    pDC->LineTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(previous);
}

void CCustomStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    for (int k = 0; k < m_nLists; ++k) {
        CStatusItemList* list = m_ppLists[k];
        CRect border = borderRect(k);
        if (!(list->ReturnStyle() & kNoBorders))
            Draw3DRect(&dc, border, !(list->ReturnStyle() & kPopOut));
        CFont* previous = dc.SelectObject(&m_font);
        CRect content = contentRect(k);
        list->DrawList(&dc, content);
        dc.SelectObject(previous);
    }
    ++m_nDrawCount;
}

LRESULT CCustomStatusBar::OnDisplayList(WPARAM wParam, LPARAM)
{
    const int k = listIndexOf(static_cast<UINT>(wParam));
    if (k < 0)
        return 0;
    CClientDC dc(this);
    CRect content = contentRect(k);
    // Only the content is cleared, so the border drawn by OnPaint stays.
    dc.FillSolidRect(&content, ::GetSysColor(COLOR_BTNFACE));
    ++m_nDrawCount;
    // The list gets a new number on each call: the count starts at 1, so the first call before any
    // paint passes 2.
    m_ppLists[k]->ChangeStatusID(static_cast<UINT>(m_nDrawCount));
    CFont* previous = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    m_ppLists[k]->DrawList(&dc, content);
    dc.SelectObject(previous);
    return 1;
}

LRESULT CCustomStatusBar::OnRefreshItem(WPARAM wParam, LPARAM lParam)
{
    const int k = listIndexOf(static_cast<UINT>(wParam));
    if (k < 0)
        return 0;
    CClientDC dc(this);
    CRect content = contentRect(k);
    CFont* previous = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    // The background is not cleared here: the list gets the DC and the whole content rectangle for
    // its one item.
    m_ppLists[k]->RefreshItem(static_cast<UINT>(lParam), &dc, content);
    dc.SelectObject(previous);
    return 1;
}

void CCustomStatusBar::OnLButtonDown(UINT, CPoint point)
{
    for (int i = 0; i < m_nLists; ++i) {
        CRect pane;
        GetItemRect(i, &pane);
        if (!pane.PtInRect(point))
            continue;
        const UINT id = GetItemID(i);
        if (id != 0)
            if (CWnd* parent = GetParent())
                parent->SendMessage(kPaneClicked, id, 0);
        return;
    }
}
