/*
 * Runs a single row of tabs above a page area and reports selection changes to the parent. Mouse
 * clicks, arrow keys and TCM_SETCURFOCUS go through choose, which lets the parent refuse, while
 * TCM_SETCURSEL, insertion and deletion move the selection without any notification. Tab positions
 * are not stored: tabRect adds up measured widths whenever they are needed, so hit testing and
 * painting agree after any change of text, font, padding or images. Selection is an index into the
 * item list, -1 when there are no tabs, and has to be adjusted whenever the list shifts.
 */
#include "platform/controls/TabControl.h"

#include "platform/controls/ClassicLook.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/ImageList.h"

#include <algorithm>

namespace {

// How far the selected tab stands out of the row.
constexpr int kLift = 2;

} // namespace

LRESULT TabControl::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case TCM_INSERTITEMW:
        return insert(wParam, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETITEMW:
        return getItem(wParam, reinterpret_cast<TCITEMW*>(lParam));
    case TCM_SETITEMW:
        return setItem(wParam, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_DELETEITEM:
        return remove(wParam);
    case TCM_DELETEALLITEMS:
        m_items.clear();
        m_current = m_focus = -1;
        invalidate();
        return TRUE;
    case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(m_items.size());
    case TCM_GETCURSEL:
        return m_current;
    case TCM_SETCURSEL: {
        auto old = m_current;
        // An invalid index leaves the selection alone and returns -1, which is also the answer
        // when there was no earlier selection.
        if (!isValid(wParam))
            return -1;
        m_current = m_focus = static_cast<int>(wParam);
        invalidateTabs();
        return old;
    }
    case TCM_GETCURFOCUS:
        return m_focus;
    case TCM_SETCURFOCUS:
        if (isValid(wParam))
            choose(static_cast<int>(wParam));
        return 0;
    case TCM_GETITEMRECT:
        if (!isValid(wParam) || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = tabRect(wParam);
        return TRUE;
    case TCM_HITTEST:
        return hitTest(reinterpret_cast<TCHITTESTINFO*>(lParam));
    case WM_NCHITTEST:
        return hitsTab(lParam) ? HTCLIENT : HTTRANSPARENT;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        invalidateTabs();
        return 0;
    case TCM_ADJUSTRECT:
        return adjustRect(wParam != 0, reinterpret_cast<RECT*>(lParam));
    case TCM_SETITEMSIZE:
        return setItemSize(lParam);
    case TCM_SETPADDING:
        // The low word is the horizontal padding, applied on both sides of a label; the high word
        // is not used.
        m_padding = LOWORD(static_cast<ULONG_PTR>(lParam));
        invalidate();
        return 0;
    case TCM_GETROWCOUNT:
        return 1;
    case TCM_SETIMAGELIST: {
        auto old = m_images;
        // The control borrows the list and hands the previous one back to the caller.
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        invalidate();
        return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case WM_LBUTTONDOWN: {
        TCHITTESTINFO info;
        info.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The tab is found before the focus moves. Should a focus handler remove tabs, choose
        // checks the index against the list again.
        auto index = hitTest(&info);
        if (!(style() & TCS_FOCUSNEVER))
            SetFocus(hwnd());
        if (index >= 0)
            choose(static_cast<int>(index));
        return 0;
    }
    case WM_KEYDOWN:
        if (m_items.empty())
            return 0;
        // Arrows stop at the first and last tab; there is no wrapping round.
        if (wParam == VK_LEFT && m_current > 0)
            choose(m_current - 1);
        else if (wParam == VK_RIGHT && m_current + 1 < static_cast<int>(m_items.size()))
            choose(m_current + 1);
        return 0;
    default:
        return handleDefault(message, wParam, lParam);
    }
}

LRESULT TabControl::insert(WPARAM index, const TCITEMW* item)
{
    if (!item)
        return -1;
    Item added;
    if ((item->mask & TCIF_TEXT) && item->pszText)
        added.text = item->pszText;
    if (item->mask & TCIF_IMAGE)
        added.image = item->iImage;
    if (item->mask & TCIF_PARAM)
        added.param = item->lParam;
    // An index past the end appends: inserting at 99 into three tabs puts the new one at 3, and
    // that position is returned.
    auto at = std::min<std::size_t>(index, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), added);
    auto position = static_cast<int>(at);
    // Keeps the same tab selected when it shifts right: with tab 1 selected, an insertion at 0 or
    // 1 makes the selection 2.
    if (m_current >= position)
        ++m_current;
    // The first tab of an empty control becomes selected at once, without notifying the parent.
    if (m_current < 0)
        m_current = m_focus = 0;
    invalidate();
    return position;
}

LRESULT TabControl::getItem(WPARAM index, TCITEMW* item) const
{
    if (!isValid(index) || !item)
        return FALSE;
    const auto& found = m_items[index];
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        // cchTextMax counts the terminator, so a buffer of 10 takes at most 9 characters and
        // longer text is cut.
        auto count = std::min<std::size_t>(found.text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
        std::copy_n(found.text.data(), count, item->pszText);
        item->pszText[count] = 0;
    }
    if (item->mask & TCIF_IMAGE)
        item->iImage = found.image;
    if (item->mask & TCIF_PARAM)
        item->lParam = found.param;
    if (item->mask & TCIF_STATE)
        item->dwState = found.state & item->dwStateMask;
    return TRUE;
}

LRESULT TabControl::setItem(WPARAM index, const TCITEMW* item)
{
    if (!isValid(index) || !item)
        return FALSE;
    auto& found = m_items[index];
    if (item->mask & TCIF_TEXT)
        found.text = item->pszText ? item->pszText : u"";
    if (item->mask & TCIF_IMAGE)
        found.image = item->iImage;
    if (item->mask & TCIF_PARAM)
        found.param = item->lParam;
    // Bits outside the mask survive: state 1 with mask 2 and new state 2 becomes 3.
    if (item->mask & TCIF_STATE)
        found.state = (found.state & ~item->dwStateMask) | (item->dwState & item->dwStateMask);
    invalidate();
    return TRUE;
}

LRESULT TabControl::remove(WPARAM index)
{
    if (!isValid(index))
        return FALSE;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    auto position = static_cast<int>(index);
    // Removing the selected tab selects the one that slides into its place, or the new last tab:
    // of three tabs with 2 selected, removing 2 selects 1. Removing an earlier tab moves the index
    // down so that it follows the same tab.
    if (m_current == position)
        m_current = m_items.empty() ? -1 : std::min(position, static_cast<int>(m_items.size()) - 1);
    else if (m_current > position)
        --m_current;
    m_focus = m_current;
    invalidate();
    return TRUE;
}

// Only the tabs take the mouse: the page area lets clicks through to the pages over it.
bool TabControl::hitsTab(LPARAM screenPoint) const
{
    TCHITTESTINFO info;
    info.pt = {GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    // WM_NCHITTEST carries screen coordinates, while tabRect works in client coordinates.
    ScreenToClient(hwnd(), &info.pt);
    return hitTest(&info) >= 0;
}

LRESULT TabControl::hitTest(TCHITTESTINFO* info) const
{
    if (!info)
        return -1;
    // PtInRect leaves out the right and bottom edges, so a point on the border of two tabs belongs
    // to the right one. Every tabRect call measures all tabs before it again, which makes the scan
    // quadratic in the number of tabs.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        auto rect = tabRect(i);
        if (PtInRect(&rect, info->pt)) {
            info->flags = TCHT_ONITEMLABEL;
            return static_cast<LRESULT>(i);
        }
    }
    info->flags = TCHT_NOWHERE;
    return -1;
}

// The page area for a window rectangle, or (larger) the window rectangle for a page area.
LRESULT TabControl::adjustRect(bool larger, RECT* rect) const
{
    if (!rect)
        return 0;
    // Both directions use the same amounts, so one undoes the other. With a row height of 20, a
    // window of (0, 0, 300, 200) gives the page area (4, 24, 296, 196).
    int top = rowHeight() + kLift;
    if (larger) {
        rect->left -= 4;
        rect->right += 4;
        rect->top -= top + 2;
        rect->bottom += 4;
    } else {
        rect->left += 4;
        rect->right -= 4;
        rect->top += top + 2;
        rect->bottom -= 4;
    }
    return 0;
}

LRESULT TabControl::setItemSize(LPARAM size)
{
    // Taken before the fields change, because the answer is the previous size. A height of 0 in
    // the new size goes back to measuring the row.
    auto old = MAKELONG(static_cast<WORD>(m_fixedWidth), static_cast<WORD>(rowHeight()));
    m_fixedWidth = LOWORD(static_cast<ULONG_PTR>(size));
    m_fixedHeight = HIWORD(static_cast<ULONG_PTR>(size));
    invalidate();
    return static_cast<LRESULT>(old);
}

void TabControl::choose(int index)
{
    // Picking the selected tab again does nothing, so the parent gets no notification for it.
    if (index == m_current || index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    NMHDR header;
    // The old selection is still in place here, so a parent asking TCM_GETCURSEL learns which page
    // is being left. It is replaced before TCN_SELCHANGE, where the same question gives the new
    // page.
    if (notify(header, TCN_SELCHANGING))
        return;
    m_current = m_focus = index;
    invalidateTabs();
    notify(header, TCN_SELCHANGE);
}

// Focus and selection change the row of tabs only: the page area below belongs to the pages
// laid over it, which a repaint of the whole control would cover.
void TabControl::invalidateTabs() const
{
    auto client = clientRect();
    // The selected tab reaches one pixel below the row; the extra two pixels take that in.
    RECT row{client.left, client.top, client.right, client.top + kLift + rowHeight() + 2};
    InvalidateRect(hwnd(), &row, TRUE);
}

int TabControl::rowHeight() const
{
    // A fixed height wins outright, even over taller images. Otherwise a line height of 13 gives
    // 19, and 16-pixel images raise that to 20.
    if (m_fixedHeight > 0)
        return m_fixedHeight;
    int height = lineHeight() + 6;
    int width = 0;
    int imageHeight = 0;
    if (m_images && ImageList_GetIconSize(m_images, &width, &imageHeight))
        height = std::max(height, imageHeight + 4);
    return height;
}

int TabControl::tabWidth(const Item& item) const
{
    // A width from TCM_SETITEMSIZE counts just with one of these styles; without them tabs are
    // sized by their content.
    if (m_fixedWidth > 0 && (style() & (TCS_FIXEDWIDTH | TCS_OWNERDRAWFIXED)))
        return m_fixedWidth;
    auto dc = GetDC(hwnd());
    // The control's font must be selected before measuring, or the widths would not match the
    // drawn text. Text 40 wide with padding 6 gives 52, and a 16-pixel image adds 19 to make 71.
    auto old = SelectObject(dc, font());
    int width = classic::textWidth(dc, item.text) + 2 * m_padding;
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
    int imageWidth = 0;
    int imageHeight = 0;
    if (m_images && item.image >= 0 && ImageList_GetIconSize(m_images, &imageWidth, &imageHeight))
        width += imageWidth + 3;
    return width;
}

RECT TabControl::tabRect(std::size_t index) const
{
    // Starting at kLift leaves room for the selected first tab to widen to the left. With widths
    // 50 and 60, tab 1 spans 52 to 112. The index must be valid.
    int left = kLift;
    for (std::size_t i = 0; i < index; ++i)
        left += tabWidth(m_items[i]);
    return {left, kLift, left + tabWidth(m_items[index]), kLift + rowHeight()};
}

void TabControl::paint(HDC dc)
{
    auto client = clientRect();
    auto brush = controlColor(dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, brush);
    RECT body{client.left, client.top + kLift + rowHeight(), client.right, client.bottom};
    DrawEdge(dc, &body, EDGE_RAISED, BF_RECT | BF_SOFT);
    // The selected tab is painted last, because it overlaps its neighbours and the top edge of the
    // page.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (static_cast<int>(i) != m_current)
            paintTab(dc, i);
    }
    if (m_current >= 0)
        paintTab(dc, static_cast<std::size_t>(m_current));
}

void TabControl::paintTab(HDC dc, std::size_t index)
{
    const auto& item = m_items[index];
    bool selected = static_cast<int>(index) == m_current;
    auto rect = tabRect(index);
    // The selected tab grows over its surroundings: (52, 2, 112, 22) becomes (50, 0, 114, 23). The
    // extra pixel at the bottom covers the page's edge, and as no bottom edge is drawn, tab and
    // page look joined.
    if (selected) {
        InflateRect(&rect, kLift, 0);
        rect.top -= kLift;
        rect.bottom += 1;
    }
    FillSolidRect(dc, &rect, GetSysColor(COLOR_3DFACE));
    RECT edge = rect;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
    RECT inner = rect;
    InflateRect(&inner, -2, -1);
    inner.top += 1;
    // The parent fills the inside and gets the tab's own param as itemData. Label, image and focus
    // rectangle are then left to it.
    if (style() & TCS_OWNERDRAWFIXED) {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_TAB;
        draw.CtlID = static_cast<UINT>(id());
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = selected ? ODS_SELECTED : 0;
        draw.hwndItem = hwnd();
        draw.hDC = dc;
        draw.rcItem = inner;
        draw.itemData = static_cast<ULONG_PTR>(item.param);
        if (auto owner = parent())
            SendMessageW(owner, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    RECT label = inner;
    int imageWidth = 0;
    int imageHeight = 0;
    if (m_images && item.image >= 0 && ImageList_GetIconSize(m_images, &imageWidth, &imageHeight)) {
        ImageList_Draw(m_images, item.image, dc, label.left + m_padding - 2, (label.top + label.bottom - imageHeight) / 2,
                       ILD_TRANSPARENT);
        // The same width and gap that tabWidth added for the image, so the label keeps the space
        // measured for it.
        label.left += imageWidth + 3;
    }
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    classic::text(dc, item.text, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, isEnabled());
    if (selected && hasFocus())
        classic::focusRect(dc, inner, 1);
}
