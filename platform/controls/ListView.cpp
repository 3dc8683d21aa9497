/*
 * Implements a list control with report, icon, small-icon and list views that answers the Win32
 * list-view messages itself and draws its own header, rows and cells. Messages enter through
 * handle, which passes them to methods working on m_items and m_columns. The scroll position is
 * held in lines (m_top) and, for the report view, also in pixels across (m_left); rowRect, hitTest
 * and the painting derive places from these. Changes to content or size end in relayout, which
 * settles the scroll bars, clamps both positions and asks for a repaint. The parent hears of
 * changes by notification and may alter the list while handling one, so several methods check an
 * index again afterwards.
 */
#include "platform/controls/ListView.h"

#include "platform/com/Bstr.h"
#include "platform/controls/ClassicLook.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/WindowScrollApi.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kCellPadding = 6;
constexpr int kCheckSize = 13;
// The check mark lives in an item's state as a state image number, held in bits 12 to 15
// (LVIS_STATEIMAGEMASK): 0x1000 is image 1, unchecked, and 0x2000 is image 2, checked. A zero in
// those bits means the item has no state image yet.
constexpr UINT kUnchecked = 1u << 12;
constexpr UINT kChecked = 2u << 12;
// The report view's arrows across move its columns by this many pixels.
constexpr int kSidewaysStep = 8;
// How far a press moves before it drags the items rather than clicks one.
constexpr int kDragDistance = 6;
// The least width of a cell in the icon view; wider images stretch the cell past it.
constexpr int kIconCellWidth = 76;
// Caps the label's share of a small-icon or list cell, so one very long text can't make every
// column of the view that wide. Longer labels are cut with an ellipsis when painted.
constexpr int kLabelWidthLimit = 180;

// Copies as much text as fits and always ends it with a null, which is why one place of the room
// is held back. With room 5, "abcdefg" arrives as "abcd" plus the null. A null buffer or a room of
// zero or less leaves the output untouched.
void copyText(const std::u16string& text, LPWSTR out, int room)
{
    if (!out || room <= 0)
        return;
    auto count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(room - 1));
    std::copy_n(text.data(), count, out);
    out[count] = 0;
}

} // namespace

// Results follow the Win32 list-view messages, with indexes arriving as WPARAM. A negative index
// turns into a huge unsigned value there, so comparisons such as index >= m_columns.size() reject
// it along with indexes past the end.
LRESULT ListView::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return onCreate();
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        // The default handling goes first because measureRows and relayout work from the control's
        // font and line height.
        handleDefault(message, wParam, lParam);
        measureRows();
        relayout();
        return 0;
    case WM_SIZE:
        relayout();
        return 0;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
            // The edit box was placed for the old view's label rectangle, so an open edit is
            // dropped before the items are laid out anew.
            m_editor.cancel();
            relayout();
        }
        return 0;
    case LVM_SETVIEW:
        // The view numbers up to LV_VIEW_LIST (3) equal the LVS_ type bits, so the value can go
        // straight into the style. Larger ones, such as the tile view, have no such bits and are
        // refused with -1.
        if (wParam > LV_VIEW_LIST)
            return -1;
        setStyle((style() & ~LVS_TYPEMASK) | static_cast<DWORD>(wParam));
        return 1;
    case LVM_GETVIEW:
        return view();
    case LVM_ARRANGE:
        relayout();
        return TRUE;
    case LVM_SCROLL: {
        // The message gives pixels but the list scrolls by whole lines, so the distance is divided
        // by the cell size and the rest dropped: 40 pixels over 18-pixel rows moves 2 lines. The
        // floor of 1 keeps an empty cell from dividing by zero.
        auto cell = cellSize();
        int delta = scrollsSideways() ? static_cast<int>(wParam) / std::max<int>(1, cell.cx)
                                      : static_cast<int>(lParam) / std::max<int>(1, cell.cy);
        scrollTo(m_top + delta);
        return TRUE;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        // The bar along the view's scrolling direction counts lines. The horizontal bar of the
        // report view is the second kind and counts pixels, so it has its own handler.
        if ((message == WM_HSCROLL) == scrollsSideways())
            onScroll(LOWORD(wParam));
        else if (message == WM_HSCROLL && isReport())
            onSidewaysScroll(LOWORD(wParam));
        return 0;
    case LVM_EDITLABELW:
        return editLabel(static_cast<int>(wParam));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_editor.edit());
    case LVM_CANCELEDITLABEL:
        m_editor.cancel();
        return TRUE;
    case LVM_INSERTCOLUMNW:
        return insertColumn(wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW:
        return setColumn(wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETCOLUMNW:
        return getColumn(wParam, reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN:
        if (wParam >= m_columns.size())
            return FALSE;
        m_columns.erase(m_columns.begin() + static_cast<std::ptrdiff_t>(wParam));
        // The items' texts are erased together with the column, since a text belongs to the column
        // with the same index. Rows with fewer texts than that have nothing to remove.
        for (auto& item : m_items) {
            if (wParam < item.texts.size())
                item.texts.erase(item.texts.begin() + static_cast<std::ptrdiff_t>(wParam));
        }
        relayout();
        return TRUE;
    case LVM_GETCOLUMNWIDTH:
        return wParam < m_columns.size() ? m_columns[wParam].width : 0;
    case LVM_SETCOLUMNWIDTH:
        // The width is taken as a signed 16-bit number, so that 0xFFFF and 0xFFFE come out as -1
        // and -2, the two autosize requests setColumnWidth looks for.
        return setColumnWidth(wParam, static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam))));
    case LVM_INSERTITEMW:
        return insertItem(reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_SETITEMW:
        return setItem(reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMW:
        return getItem(reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMTEXTW:
        return setItemText(wParam, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMTEXTW:
        return getItemText(wParam, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_GETITEMTEXTA:
        return getItemTextUtf8(wParam, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_DELETEITEM:
        return deleteItem(wParam);
    case LVM_DELETEALLITEMS:
        return deleteAllItems();
    case LVM_GETITEMCOUNT:
        return static_cast<LRESULT>(m_items.size());
    case LVM_SETITEMCOUNT:
        // Only reserves memory ahead of many inserts; the number of items stays as it is.
        m_items.reserve(wParam);
        return TRUE;
    case LVM_SETITEMSTATE:
        return setItemState(wParam, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMSTATE:
        return isValid(wParam) ? static_cast<LRESULT>(m_items[wParam].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM:
        return nextItem(wParam, LOWORD(static_cast<ULONG_PTR>(lParam)));
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(m_items.begin(), m_items.end(), [](const Item& item) { return item.state & LVIS_SELECTED; });
    case LVM_HITTEST:
        return hitTest(reinterpret_cast<LVHITTESTINFO*>(lParam), false);
    case LVM_SUBITEMHITTEST:
        return hitTest(reinterpret_cast<LVHITTESTINFO*>(lParam), true);
    case LVM_GETITEMRECT:
        return itemRect(wParam, reinterpret_cast<RECT*>(lParam));
    case LVM_GETSUBITEMRECT:
        return subItemRect(wParam, reinterpret_cast<RECT*>(lParam));
    case LVM_ENSUREVISIBLE:
        if (!isValid(wParam))
            return FALSE;
        ensureVisible(static_cast<int>(wParam));
        return TRUE;
    case LVM_GETTOPINDEX:
        return std::min<LRESULT>(static_cast<LRESULT>(m_top) * perLine(), static_cast<LRESULT>(m_items.size()));
    case LVM_GETCOUNTPERPAGE:
        return isReport() ? rowsVisible() : linesVisible() * perLine();
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
        return setExtendedStyle(wParam, lParam);
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return m_extendedStyle;
    case LVM_SETIMAGELIST:
        return setImageList(wParam, lParam);
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == LVSIL_SMALL   ? m_smallImages
                                         : wParam == LVSIL_STATE ? m_stateImages
                                                                 : m_normalImages);
    case LVM_SETBKCOLOR:
        m_backColor = static_cast<COLORREF>(lParam);
        invalidate();
        return TRUE;
    case LVM_GETBKCOLOR:
        // CLR_DEFAULT is kept as it is and turned into the system colour at the time of use, so a
        // change of the system colours shows without the colour being set again.
        return m_backColor == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : m_backColor;
    case LVM_SETTEXTCOLOR:
        m_textColor = static_cast<COLORREF>(lParam);
        invalidate();
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return m_textColor == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : m_textColor;
    case LVM_SETTEXTBKCOLOR:
        m_textBackColor = static_cast<COLORREF>(lParam);
        invalidate();
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return m_textBackColor;
    case LVM_GETHEADER:
        // There is no header window to hand out: paintHeader draws the header inside this control
        // and onButtonDown handles clicks on it.
        return 0;
    case LVM_APPROXIMATEVIEWRECT:
        return approximateViewRect(static_cast<int>(wParam));
    case LVM_REDRAWITEMS:
        invalidate();
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        onButtonDown(message, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(lParam);
        return 0;
    case WM_LBUTTONUP:
        onButtonUp(lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture ends the press, so later moves don't drag the list. The control's own
        // ReleaseCapture also leads here, which is why onButtonUp takes its copy of m_press first.
        m_press = {};
        return 0;
    case WM_MOUSEWHEEL:
        // A full notch is 120: it moves three lines, or one column where the view scrolls
        // sideways. A turn away from the user is positive and lowers m_top, hence the subtraction.
        scrollTo(m_top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * (scrollsSideways() ? 1 : 3));
        return 0;
    case WM_KEYDOWN:
        onKeyDown(wParam);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        invalidate();
        NMHDR header;
        notify(header, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    }
    case WM_DESTROY:
        m_editor.cancel();
        // Holding the layout flag makes relayout return at once, so deleting the items doesn't
        // touch the scroll bars of a window that is going away. The flag stays set because no
        // layout is wanted after this.
        m_inLayout = true;
        deleteAllItems();
        // The control owns the image lists it holds unless the style says they are shared, in
        // which case the program destroys them.
        if (!(style() & LVS_SHAREIMAGELISTS)) {
            ImageList_Destroy(m_smallImages);
            ImageList_Destroy(m_normalImages);
            ImageList_Destroy(m_stateImages);
        }
        return 0;
    default:
        return handleDefault(message, wParam, lParam);
    }
}

LRESULT ListView::onCreate()
{
    measureRows();
    return 0;
}

// Owner-drawn rows take their height from the parent, once, as on Windows.
void ListView::measureRows()
{
    // Outside an owner-drawn report view m_ownerRowHeight is left alone, and rowHeight works the
    // height out from text, image and check box.
    if (!(style() & LVS_OWNERDRAWFIXED) || !isReport())
        return;
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTVIEW;
    measure.CtlID = static_cast<UINT>(id());
    // This height stands if there is no parent or the parent leaves the field unchanged.
    // SendMessageW returns only after the parent has answered, so the field can be read right
    // after it.
    measure.itemHeight = static_cast<UINT>(lineHeight() + 2);
    if (auto owner = parent())
        SendMessageW(owner, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    m_ownerRowHeight = static_cast<int>(measure.itemHeight);
}

LRESULT ListView::insertColumn(WPARAM index, const LVCOLUMNW* column)
{
    if (!column)
        return -1;
    Column added;
    if ((column->mask & LVCF_TEXT) && column->pszText)
        added.text = column->pszText;
    if (column->mask & LVCF_WIDTH)
        added.width = column->cx;
    // The low two bits hold the alignment: 0 left, 1 right, 2 centred. Other format flags are
    // dropped, so painting can compare the value directly.
    if (column->mask & LVCF_FMT)
        added.format = column->fmt & 3;
    // An index past the end appends the column, and the result tells the caller where it really
    // went.
    auto at = std::min<std::size_t>(index, m_columns.size());
    m_columns.insert(m_columns.begin() + static_cast<std::ptrdiff_t>(at), added);
    for (auto& item : m_items) {
        // Opens a gap so texts and columns stay in step: inserting at 1 turns {a, b, c} into {a,
        // "", b, c}. Shorter rows need no gap, since a missing text reads as empty. A column
        // inserted at 0 shifts nothing, so an item's label stays its first text.
        if (at > 0 && at <= item.texts.size())
            item.texts.insert(item.texts.begin() + static_cast<std::ptrdiff_t>(at), std::u16string());
    }
    relayout();
    return static_cast<LRESULT>(at);
}

LRESULT ListView::setColumn(WPARAM index, const LVCOLUMNW* column)
{
    if (!column || index >= m_columns.size())
        return FALSE;
    auto& target = m_columns[index];
    // A null text with the mask set clears the title, unlike in insertColumn, where the new title
    // is empty anyway.
    if (column->mask & LVCF_TEXT)
        target.text = column->pszText ? column->pszText : u"";
    if (column->mask & LVCF_WIDTH)
        target.width = column->cx;
    if (column->mask & LVCF_FMT)
        target.format = column->fmt & 3;
    relayout();
    return TRUE;
}

LRESULT ListView::getColumn(WPARAM index, LVCOLUMNW* column) const
{
    if (!column || index >= m_columns.size())
        return FALSE;
    const auto& found = m_columns[index];
    if (column->mask & LVCF_TEXT)
        copyText(found.text, column->pszText, column->cchTextMax);
    if (column->mask & LVCF_WIDTH)
        column->cx = found.width;
    if (column->mask & LVCF_FMT)
        column->fmt = found.format;
    if (column->mask & LVCF_SUBITEM)
        column->iSubItem = static_cast<int>(index);
    return TRUE;
}

// -1 fits the widest text, -2 the header's text too.
LRESULT ListView::setColumnWidth(WPARAM index, int width)
{
    if (index >= m_columns.size())
        return FALSE;
    // Any negative width asks for a measured one. The column's texts are measured in the control's
    // font, which has to be selected into the DC first and put back before the DC is released.
    if (width < 0) {
        auto dc = GetDC(hwnd());
        auto old = SelectObject(dc, font());
        bool header = width == LVSCW_AUTOSIZE_USEHEADER;
        int widest = header ? classic::textWidth(dc, m_columns[index].text) : 0;
        for (const auto& item : m_items) {
            if (index < item.texts.size())
                widest = std::max(widest, classic::textWidth(dc, item.texts[index]));
        }
        SelectObject(dc, old);
        ReleaseDC(hwnd(), dc);
        width = widest + 2 * kCellPadding;
        // The last column, when fitted to its header, also fills what is left of the view. Adding
        // m_left and taking off the border turns columnLeft into the sum of the widths before it:
        // with 300 pixels inside and 200 taken, the column gets at least 100.
        if (header && index + 1 == m_columns.size())
            width = std::max(width, innerWidth() - (columnLeft(index) + m_left - classic::kFieldBorder));
    }
    m_columns[index].width = width;
    relayout();
    return TRUE;
}

LRESULT ListView::insertItem(const LVITEMW* item)
{
    // A new item starts with its label; other texts are added later through setItem or
    // setItemText, so an insert that names a sub-item is refused.
    if (!item || item->iSubItem != 0)
        return -1;
    Item added;
    // There is at least one text even with no columns yet, because sorting, measuring and painting
    // read texts[0] directly.
    added.texts.resize(std::max<std::size_t>(1, m_columns.size()));
    if ((item->mask & LVIF_TEXT) && item->pszText)
        added.texts[0] = item->pszText;
    if (item->mask & LVIF_IMAGE)
        added.image = item->iImage;
    if (item->mask & LVIF_PARAM)
        added.param = item->lParam;
    if (item->mask & LVIF_STATE)
        added.state = item->state & item->stateMask;
    // With check boxes on, an item that brings no state image starts unchecked, so that the first
    // toggle finds a valid one.
    if (hasCheckBoxes() && !(added.state & LVIS_STATEIMAGEMASK))
        added.state |= kUnchecked;
    auto at = std::clamp(item->iItem, 0, static_cast<int>(m_items.size()));
    // In a sorted list the requested index is ignored. The item goes before the first label that
    // sorts after it, compared by UTF-16 code units, so equal labels keep their order of
    // insertion: "b" into {a, b, c} lands at 2.
    if (style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        bool ascending = style() & LVS_SORTASCENDING;
        at = static_cast<int>(std::find_if(m_items.begin(), m_items.end(), [&](const Item& other) {
                                  return ascending ? other.texts[0] > added.texts[0] : other.texts[0] < added.texts[0];
                              }) -
                              m_items.begin());
    }
    m_items.insert(m_items.begin() + at, std::move(added));
    // The anchor of a Shift range names an item by index, so it moves along when something is
    // inserted at or before it. For the very first item there is nothing to follow and the anchor
    // stays.
    if (m_anchor >= at && m_items.size() > 1)
        ++m_anchor;
    // One insert can only widen the widest label, so measuring the new text is enough and a full
    // scan is spared.
    if (!isReport() && !m_inLayout) {
        auto dc = GetDC(hwnd());
        auto old = SelectObject(dc, font());
        m_labelWidth = std::max(m_labelWidth, classic::textWidth(dc, m_items[static_cast<std::size_t>(at)].texts[0]));
        SelectObject(dc, old);
        ReleaseDC(hwnd(), dc);
    }
    relayout();
    // Sent after the item is in place and laid out, so the parent can already use the index it is
    // given.
    NMLISTVIEW inserted;
    inserted.iItem = at;
    notify(inserted.hdr, LVN_INSERTITEM);
    return at;
}

LRESULT ListView::setItem(const LVITEMW* item)
{
    if (!item || !isValid(static_cast<WPARAM>(item->iItem)))
        return FALSE;
    auto& target = m_items[static_cast<std::size_t>(item->iItem)];
    if (item->mask & LVIF_TEXT)
        setItemText(static_cast<WPARAM>(item->iItem), item);
    // A sub-item has a text of its own and nothing else; image, param and state belong to the
    // whole item and are set only through sub-item 0.
    if (item->iSubItem != 0)
        return TRUE;
    if (item->mask & LVIF_IMAGE)
        target.image = item->iImage;
    if (item->mask & LVIF_PARAM)
        target.param = item->lParam;
    // The state comes last because changeState notifies the parent, which may insert or delete
    // items and so leave the target reference dangling. Nothing uses target after this.
    if (item->mask & LVIF_STATE)
        changeState(item->iItem, item->state, item->stateMask);
    invalidate();
    return TRUE;
}

LRESULT ListView::getItem(LVITEMW* item) const
{
    if (!item || !isValid(static_cast<WPARAM>(item->iItem)))
        return FALSE;
    const auto& found = m_items[static_cast<std::size_t>(item->iItem)];
    if (item->mask & LVIF_TEXT) {
        auto sub = static_cast<std::size_t>(std::max(0, item->iSubItem));
        // A sub-item the row has no text for gives an empty string rather than a failure, as rows
        // may hold fewer texts than there are columns.
        copyText(sub < found.texts.size() ? found.texts[sub] : std::u16string(), item->pszText, item->cchTextMax);
    }
    if (item->mask & LVIF_IMAGE)
        item->iImage = found.image;
    if (item->mask & LVIF_PARAM)
        item->lParam = found.param;
    // Only the bits named in stateMask are reported, so the caller has to fill that field in
    // before asking.
    if (item->mask & LVIF_STATE)
        item->state = found.state & item->stateMask;
    return TRUE;
}

LRESULT ListView::setItemText(WPARAM index, const LVITEMW* item)
{
    if (!item || !isValid(index) || item->iSubItem < 0)
        return FALSE;
    auto& target = m_items[index];
    auto sub = static_cast<std::size_t>(item->iSubItem);
    // The row grows as needed, with empty texts in between: setting sub-item 3 on a row of one
    // text leaves 1 and 2 empty.
    if (sub >= target.texts.size())
        target.texts.resize(sub + 1);
    target.texts[sub] = item->pszText ? item->pszText : u"";
    // The changed label may have been the widest one, so the stored width can't simply be raised.
    // Zero makes relayout measure all labels again.
    if (sub == 0 && !isReport())
        m_labelWidth = 0;
    relayout();
    return TRUE;
}

LRESULT ListView::getItemText(WPARAM index, LVITEMW* item) const
{
    if (!item || !isValid(index) || item->iSubItem < 0)
        return 0;
    const auto& texts = m_items[index].texts;
    auto sub = static_cast<std::size_t>(item->iSubItem);
    auto text = sub < texts.size() ? texts[sub] : std::u16string();
    copyText(text, item->pszText, item->cchTextMax);
    // Returns the number of units copied without the null: a text of 20 units into a buffer of 10
    // gives 9. A buffer size of zero gives 0 instead of a negative count.
    return static_cast<LRESULT>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(0, item->cchTextMax - 1))));
}

// The "A" form gives UTF-8, cut at a whole character that fits the buffer.
LRESULT ListView::getItemTextUtf8(WPARAM index, LVITEMA* item) const
{
    if (!item || !isValid(index) || item->iSubItem < 0 || !item->pszText || item->cchTextMax <= 0)
        return 0;
    const auto& texts = m_items[index].texts;
    auto sub = static_cast<std::size_t>(item->iSubItem);
    auto text = utf16ToUtf8(sub < texts.size() ? texts[sub] : std::u16string());
    // The count is in bytes, with one byte held back for the null. The cut may fall short of the
    // limit when the next character would not fit whole.
    const auto count = utf8CutLength(text, static_cast<std::size_t>(item->cchTextMax - 1));
    std::copy_n(text.data(), count, item->pszText);
    item->pszText[count] = 0;
    return static_cast<LRESULT>(count);
}

LRESULT ListView::deleteItem(WPARAM index)
{
    if (!isValid(index))
        return FALSE;
    NMLISTVIEW deleted;
    deleted.iItem = static_cast<int>(index);
    deleted.lParam = m_items[index].param;
    // The parent is told while the item still exists, so it can look the item up or release what
    // param refers to. Its handler may itself delete items, hence the second check before erasing.
    notify(deleted.hdr, LVN_DELETEITEM);
    if (!isValid(index))
        return FALSE;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    relayout();
    return TRUE;
}

// LVN_DELETEALLITEMS answered with TRUE spares the parent one LVN_DELETEITEM per item.
LRESULT ListView::deleteAllItems()
{
    if (m_items.empty())
        return TRUE;
    // An index of -1 says the notification is about the whole list, not one item.
    NMLISTVIEW all;
    all.iItem = -1;
    bool quiet = notify(all.hdr, LVN_DELETEALLITEMS) != 0;
    if (quiet)
        m_items.clear();
    // Reached with items left only if the parent wants to hear of each one. Deleting from the end
    // keeps the remaining indexes unchanged and moves no items in memory.
    while (!m_items.empty())
        deleteItem(m_items.size() - 1);
    m_top = m_anchor = 0;
    m_labelWidth = 0;
    relayout();
    return TRUE;
}

LRESULT ListView::setItemState(WPARAM index, const LVITEMW* item)
{
    if (!item)
        return FALSE;
    // Index -1 addresses the whole list. The cast to LONG recognises it whether the caller passed
    // it as a 32-bit or a 64-bit value.
    if (static_cast<LONG>(index) == -1) {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            changeState(static_cast<int>(i), item->state, item->stateMask);
        return TRUE;
    }
    if (!isValid(index))
        return FALSE;
    auto state = item->state;
    auto mask = item->stateMask;
    // In a single-selection list the other items lose the selection before this one gains it, so
    // the parent doesn't see two selected at once. Focus below is handled this way in both kinds
    // of list.
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (style() & LVS_SINGLESEL)) {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i != index)
                changeState(static_cast<int>(i), 0, LVIS_SELECTED);
        }
    }
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i != index)
                changeState(static_cast<int>(i), 0, LVIS_FOCUSED);
        }
    }
    return changeState(static_cast<int>(index), state, mask) ? TRUE : FALSE;
}

// The path by which requests from messages, mouse and keys change an item's state: it asks the
// parent first, stores the result, then reports it. Returns false when the parent refused or the
// item vanished while it was asked; the caller must pass a valid index.
bool ListView::changeState(int index, UINT state, UINT mask)
{
    auto& item = m_items[static_cast<std::size_t>(index)];
    auto old = item.state;
    // Bits outside the mask survive. Checking an item that is selected and focused: old 0x1003,
    // state 0x2000 and mask 0xF000 give 0x2003.
    auto updated = (old & ~mask) | (state & mask);
    // No change counts as success and sends nothing, so loops such as the one in selectOnly can
    // visit every item without flooding the parent.
    if (updated == old)
        return true;
    NMLISTVIEW change;
    change.iItem = index;
    change.uChanged = LVIF_STATE;
    change.uOldState = old;
    change.uNewState = updated;
    change.lParam = item.param;
    // A nonzero answer to LVN_ITEMCHANGING is the parent's veto, and the old state stays.
    if (notify(change.hdr, LVN_ITEMCHANGING))
        return false;
    if (!isValid(static_cast<WPARAM>(index)))
        return false;
    // The item is looked up again instead of through the earlier reference, since the parent's
    // handler may have changed m_items and moved its contents.
    m_items[static_cast<std::size_t>(index)].state = updated;
    invalidate();
    notify(change.hdr, LVN_ITEMCHANGED);
    return true;
}

// Searches by index order in whichever view is shown. The start itself is not tested, so -1 begins
// at item 0 and passing the last result back walks through the matches. Without selected or
// focused in the flags, the neighbouring item matches; -1 means none was found.
LRESULT ListView::nextItem(WPARAM start, UINT flags) const
{
    auto count = static_cast<int>(m_items.size());
    auto from = static_cast<int>(static_cast<LONG>(start));
    UINT wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED);
    int stepBy = (flags & LVNI_ABOVE) ? -1 : 1;
    for (int i = from + stepBy; i >= 0 && i < count; i += stepBy) {
        if ((m_items[static_cast<std::size_t>(i)].state & wanted) == wanted)
            return i;
    }
    return -1;
}

// Answers with the item under info->pt, in client coordinates, or -1. The fields are first set to
// "nowhere", so they hold that for the header, the border and the empty space. Painting must use
// the same rectangles, or clicks would land beside what is shown.
LRESULT ListView::hitTest(LVHITTESTINFO* info, bool subItems) const
{
    if (!info)
        return -1;
    info->iItem = -1;
    info->iSubItem = 0;
    info->flags = LVHT_NOWHERE;
    auto client = clientRect();
    int top = client.top + classic::kFieldBorder + headerHeight();
    if (info->pt.y < top || !PtInRect(&client, info->pt))
        return -1;
    if (!isReport()) {
        auto count = static_cast<int>(m_items.size());
        auto first = std::min(count, m_top * perLine());
        // One line more than fits completely is searched, because a partly visible line at the
        // edge can be clicked too.
        auto last = std::min(count, (m_top + linesVisible() + 1) * perLine());
        for (int index = first; index < last; ++index) {
            auto cell = rowRect(index);
            if (!PtInRect(&cell, info->pt))
                continue;
            auto box = checkBoxRect(cell);
            info->flags = hasCheckBoxes() && info->pt.x < box.right ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
            info->iItem = index;
            return index;
        }
        return -1;
    }
    // Rows have one height, so the index is computed rather than searched for. With m_top 5, rows
    // of 18 pixels and a point 40 pixels below the first row's top, 40 / 18 is 2 and the item is
    // 7.
    auto index = m_top + (info->pt.y - top) / rowHeight();
    if (index >= static_cast<int>(m_items.size()))
        return -1;
    // A point right of the last column is not on the item, so pressing there counts as empty
    // space.
    auto row = rowRect(index);
    auto box = checkBoxRect(row);
    if (hasCheckBoxes() && info->pt.x >= box.left && info->pt.x < box.right)
        info->flags = LVHT_ONITEMSTATEICON;
    else if (info->pt.x < row.right || !isReport())
        info->flags = LVHT_ONITEMLABEL;
    else
        return -1;
    info->iItem = index;
    if (subItems) {
        // A column that is scrolled off to the left has a negative left edge, which columnLeft
        // already includes, so the point needs no correction for m_left.
        for (std::size_t column = 0; column < m_columns.size(); ++column) {
            if (info->pt.x >= columnLeft(column) && info->pt.x < columnLeft(column) + m_columns[column].width)
                info->iSubItem = static_cast<int>(column);
        }
    }
    return index;
}

LRESULT ListView::itemRect(WPARAM index, RECT* rect) const
{
    if (!rect || !isValid(index))
        return FALSE;
    auto row = rowRect(static_cast<int>(index));
    // On the way in rect->left names the part wanted, so it has to be read before the rectangle is
    // overwritten. A part other than label or icon gets the whole row or cell.
    auto part = rect->left;
    if (part == LVIR_LABEL)
        row = labelRect(static_cast<int>(index));
    if (part == LVIR_ICON) {
        int width = 0;
        int height = 0;
        if (auto images = viewImages())
            ImageList_GetIconSize(images, &width, &height);
        if (view() == LVS_ICON) {
            // Centres the image in the icon view: a cell from 10 to 86 and a 32-pixel image give
            // (96 - 32) / 2 = 32, leaving 22 pixels on either side.
            row.left = (row.left + row.right - width) / 2;
            row.top += 2;
            row.bottom = row.top + height;
        }
        row.right = row.left + width;
    }
    *rect = row;
    return TRUE;
}

// rect->top names the sub-item on the way in.
LRESULT ListView::subItemRect(WPARAM index, RECT* rect) const
{
    if (!rect || !isValid(index) || rect->top < 0 || static_cast<std::size_t>(rect->top) >= m_columns.size())
        return FALSE;
    auto column = static_cast<std::size_t>(rect->top);
    // The row supplies top and bottom and the column the sides, so sub-item 0 gives just the first
    // column, not the whole row.
    auto row = rowRect(static_cast<int>(index));
    row.left = columnLeft(column);
    row.right = row.left + m_columns[column].width;
    *rect = row;
    return TRUE;
}

LRESULT ListView::setExtendedStyle(WPARAM mask, LPARAM value)
{
    auto old = m_extendedStyle;
    // A mask of zero means that the value replaces the whole style. Otherwise only the masked bits
    // change, so a caller can switch one option without knowing the others.
    auto change = mask ? static_cast<DWORD>(mask) : 0xFFFFFFFF;
    m_extendedStyle = (m_extendedStyle & ~change) | (static_cast<DWORD>(value) & change);
    // When check boxes are first switched on, items without a state image become unchecked. This
    // is written straight into the state, without asking or telling the parent; marks the items
    // already carry are kept.
    if (hasCheckBoxes() && !(old & LVS_EX_CHECKBOXES)) {
        for (auto& item : m_items) {
            if (!(item.state & LVIS_STATEIMAGEMASK))
                item.state |= kUnchecked;
        }
    }
    invalidate();
    return old;
}

LRESULT ListView::setImageList(WPARAM which, LPARAM list)
{
    auto handle = reinterpret_cast<HIMAGELIST>(list);
    // The previous list goes back to the caller, and the control no longer destroys it at the end.
    // Image sizes feed the row and cell sizes, so the layout is redone.
    HIMAGELIST old = nullptr;
    switch (which) {
    case LVSIL_SMALL:
        old = std::exchange(m_smallImages, handle);
        break;
    case LVSIL_STATE:
        old = std::exchange(m_stateImages, handle);
        break;
    default:
        old = std::exchange(m_normalImages, handle);
        break;
    }
    relayout();
    return reinterpret_cast<LRESULT>(old);
}

// Clears the selection of the other items before setting the new one. An index of -1 clears the
// whole selection, which is how a press on empty space uses it.
void ListView::selectOnly(int index)
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (static_cast<int>(i) != index)
            changeState(static_cast<int>(i), 0, LVIS_SELECTED);
    }
    if (index >= 0)
        changeState(index, LVIS_SELECTED, LVIS_SELECTED);
}

// Moves the focus mark without touching the selection, so that Ctrl with an arrow key can travel
// through the list and leave the selected items alone.
void ListView::focusItem(int index)
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (static_cast<int>(i) != index)
            changeState(static_cast<int>(i), 0, LVIS_FOCUSED);
    }
    if (index >= 0)
        changeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
}

void ListView::onButtonDown(UINT message, WPARAM keys, LPARAM point)
{
    // Ending an open label edit can store a new text and lay the list out again, so it comes
    // before the point is matched to an item.
    m_editor.end(true);
    SetFocus(hwnd());
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    auto client = clientRect();
    // The header is part of the client area, and a press on it is matched to a column here. It
    // returns even when no column is hit, so such a press doesn't clear the selection.
    if (isReport() && !(style() & LVS_NOCOLUMNHEADER) && at.y < client.top + classic::kFieldBorder + headerHeight()) {
        for (std::size_t column = 0; column < m_columns.size(); ++column) {
            if (at.x >= columnLeft(column) && at.x < columnLeft(column) + m_columns[column].width) {
                NMLISTVIEW click;
                click.iSubItem = static_cast<int>(column);
                notify(click.hdr, LVN_COLUMNCLICK);
            }
        }
        return;
    }
    LVHITTESTINFO info;
    info.pt = at;
    auto index = static_cast<int>(hitTest(&info, true));
    if (message == WM_RBUTTONDOWN) {
        notifyActivate(NM_RCLICK, index, info.iSubItem, at);
        return;
    }
    // A double click only notifies. The release that follows finds no press recorded, so the label
    // edit a slow second click would open doesn't start.
    if (message == WM_LBUTTONDBLCLK) {
        notifyActivate(NM_DBLCLK, index, info.iSubItem, at);
        return;
    }
    m_press = {};
    m_press.m_down = true;
    m_press.m_at = at;
    m_press.m_top = m_top;
    m_press.m_item = index;
    // Has to be read before the selection changes below, after which the item would always look
    // selected. It makes the first click select and a later one edit; Ctrl, Shift and the check
    // box don't count as such a click.
    m_press.m_wasSelected = index >= 0 && (m_items[static_cast<std::size_t>(index)].state & (LVIS_SELECTED | LVIS_FOCUSED)) ==
                                              (LVIS_SELECTED | LVIS_FOCUSED) &&
                            !(keys & (MK_CONTROL | MK_SHIFT)) && !(info.flags & LVHT_ONITEMSTATEICON);
    // With the capture, moves and the release arrive here even when the pointer leaves the window
    // during a drag.
    SetCapture(hwnd());
    if (index >= 0 && (info.flags & LVHT_ONITEMSTATEICON)) {
        // Pressing the check box toggles the mark and leaves the selection as it was. A state
        // image other than kChecked counts as unchecked.
        auto checked = (m_items[static_cast<std::size_t>(index)].state & LVIS_STATEIMAGEMASK) == kChecked;
        changeState(index, checked ? kUnchecked : kChecked, LVIS_STATEIMAGEMASK);
    } else if (index < 0) {
        if (!(style() & LVS_SINGLESEL) || !(keys & MK_CONTROL))
            selectOnly(-1);
    } else if ((keys & MK_CONTROL) && !(style() & LVS_SINGLESEL)) {
        auto selected = m_items[static_cast<std::size_t>(index)].state & LVIS_SELECTED;
        changeState(index, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        // A plain or a Ctrl press sets the anchor, the fixed end of a later Shift range.
        m_anchor = index;
    } else if ((keys & MK_SHIFT) && !(style() & LVS_SINGLESEL)) {
        // Selects the range between anchor and pressed item and clears the rest. The anchor stays:
        // with anchor 3, Shift on 6 selects 3 to 6, and Shift on 1 then selects 1 to 3.
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            auto position = static_cast<int>(i);
            bool inside = position >= std::min(m_anchor, index) && position <= std::max(m_anchor, index);
            changeState(position, inside ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
    } else {
        selectOnly(index);
        m_anchor = index;
    }
    // The parent was notified in the steps above and may have removed items, so the index is
    // checked again before it takes the focus.
    if (index >= 0 && isValid(static_cast<WPARAM>(index)))
        focusItem(index);
    notifyActivate(NM_CLICK, index, info.iSubItem, at);
}

void ListView::onKeyDown(WPARAM key)
{
    NMLVKEYDOWN pressed;
    pressed.wVKey = static_cast<WORD>(key);
    notify(pressed.hdr, LVN_KEYDOWN);
    // The count is read after the notification, since the parent may add or delete items in
    // response to the key.
    auto count = static_cast<int>(m_items.size());
    if (count == 0)
        return;
    auto focused = static_cast<int>(nextItem(static_cast<WPARAM>(-1), LVNI_FOCUSED));
    int target = focused < 0 ? 0 : focused;
    // Up and down step through a line of the grid, left and right through a column of the list.
    int across = isReport() ? 0 : scrollsSideways() ? perLine() : 1;
    // In the list view items run down a column and then on to the next, so down is 1 and across is
    // perLine(). In the icon views they run across first: with five to a line, down goes from item
    // 2 to item 7.
    int down = isReport() || scrollsSideways() ? 1 : perLine();
    switch (key) {
    case VK_F2:
        if (focused >= 0)
            editLabel(focused);
        return;
    case VK_UP:
        target = std::max(0, target - down);
        break;
    case VK_DOWN:
        // With nothing focused, down or right goes to the first item instead of stepping past it.
        // Near the end the step is cut to the last item.
        target = std::min(count - 1, focused < 0 ? 0 : target + down);
        break;
    case VK_LEFT:
        if (across == 0)
            return;
        target = std::max(0, target - across);
        break;
    case VK_RIGHT:
        if (across == 0)
            return;
        target = std::min(count - 1, focused < 0 ? 0 : target + across);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count - 1;
        break;
    case VK_PRIOR:
        // A page is one line less than is visible, so one line stays in sight for orientation;
        // with a single visible line it still moves by one. Ten visible report rows take Page Down
        // from item 3 to item 12.
        target = std::max(0, target - std::max(1, linesVisible() - 1) * perLine());
        break;
    case VK_NEXT:
        target = std::min(count - 1, target + std::max(1, linesVisible() - 1) * perLine());
        break;
    case VK_SPACE:
        if (hasCheckBoxes() && focused >= 0) {
            auto checked = (m_items[static_cast<std::size_t>(focused)].state & LVIS_STATEIMAGEMASK) == kChecked;
            changeState(focused, checked ? kUnchecked : kChecked, LVIS_STATEIMAGEMASK);
        }
        return;
    default:
        return;
    }
    // Ctrl moves only the focus, Shift stretches the range from the anchor, and a plain key
    // selects the target and makes it the new anchor. A single-selection list takes the last way
    // whatever is held.
    if (controlDown() && !(style() & LVS_SINGLESEL)) {
        focusItem(target);
    } else if (shiftDown() && !(style() & LVS_SINGLESEL)) {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            auto position = static_cast<int>(i);
            bool inside = position >= std::min(m_anchor, target) && position <= std::max(m_anchor, target);
            changeState(position, inside ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
        focusItem(target);
    } else {
        selectOnly(target);
        focusItem(target);
        m_anchor = target;
    }
    ensureVisible(target);
}

void ListView::notifyActivate(UINT code, int index, int subItem, POINT point)
{
    NMITEMACTIVATE activate;
    activate.iItem = index;
    activate.iSubItem = subItem;
    activate.ptAction = point;
    notify(activate.hdr, code);
}

void ListView::ensureVisible(int index)
{
    auto lines = linesVisible();
    auto line = index / perLine();
    if (line < m_top)
        scrollTo(line);
    else if (line >= m_top + lines)
        scrollTo(line - lines + 1);
}

void ListView::onMouseMove(LPARAM point)
{
    if (!m_press.m_down)
        return;
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    int moved = scrollsSideways() ? at.x - m_press.m_at.x : at.y - m_press.m_at.y;
    // Small movements count as a click until the threshold is passed once; after that the drag
    // goes on even if the pointer comes back to where it started.
    if (!m_press.m_dragging && std::abs(moved) < kDragDistance)
        return;
    m_press.m_dragging = true;
    auto cell = cellSize();
    int step = std::max<int>(1, scrollsSideways() ? cell.cx : cell.cy);
    // The target is worked out from the line at the time of the press, not from the last move, so
    // rounding doesn't add up. Dragging up 40 pixels over 18-pixel rows gives -40 / 18 = -2, so
    // the top moves 2 lines on and the items follow the pointer.
    scrollTo(m_press.m_top - moved / step);
}

// A release where the press began, on an item already selected and focused, edits its label.
void ListView::onButtonUp(LPARAM)
{
    // The press is taken out before the capture is released, because ReleaseCapture sends
    // WM_CAPTURECHANGED, whose handler clears m_press.
    auto press = std::exchange(m_press, {});
    if (!press.m_down)
        return;
    if (GetCapture() == hwnd())
        ReleaseCapture();
    if (!press.m_dragging && press.m_wasSelected && (style() & LVS_EDITLABELS))
        editLabel(press.m_item);
}

void ListView::onScroll(WORD code)
{
    // The request is turned into a line only if it asks for a move; otherwise the position stays.
    if (auto line = ScrollRequestTarget(hwnd(), scrollsSideways() ? SB_HORZ : SB_VERT, code, m_top, linesVisible(),
                                        lineCount()))
        scrollTo(*line);
}

// The bar across counts pixels; its arrows move a step, its track a view's width.
void ListView::onSidewaysScroll(WORD code)
{
    switch (code) {
    case SB_LINELEFT:
        return scrollSideways(m_left - kSidewaysStep);
    case SB_LINERIGHT:
        return scrollSideways(m_left + kSidewaysStep);
    case SB_PAGELEFT:
        return scrollSideways(m_left - innerWidth());
    case SB_PAGERIGHT:
        return scrollSideways(m_left + innerWidth());
    case SB_LEFT:
        return scrollSideways(0);
    case SB_RIGHT:
        // This lies past the furthest position on purpose; scrollSideways clamps it to the right
        // end.
        return scrollSideways(columnsWidth());
    default:
        if (auto left = ScrollRequestTarget(hwnd(), SB_HORZ, code, m_left, innerWidth(), columnsWidth()))
            scrollSideways(*left);
    }
}

void ListView::scrollSideways(int left)
{
    // The furthest position puts the last column's right edge at the view's edge: columns of 500
    // pixels in a view of 300 stop at 200. Columns that all fit give 0.
    left = std::clamp(left, 0, std::max(0, columnsWidth() - innerWidth()));
    if (left == m_left)
        return;
    // The edit box stands at a fixed place in the window and wouldn't follow the items. It is
    // ended only when the position really changes, so a scroll at the limit leaves it open.
    m_editor.end(true);
    m_left = left;
    updateScrollBar();
    invalidate();
}

// Scrolling by wheel, drag, keys and bar comes together here, so callers may pass lines out of
// range. With 20 lines and 8 visible, the top line ends up between 0 and 12.
void ListView::scrollTo(int line)
{
    auto top = std::clamp(line, 0, std::max(0, lineCount() - linesVisible()));
    if (top == m_top)
        return;
    m_editor.end(true);
    m_top = top;
    updateScrollBar();
    invalidate();
}

void ListView::relayout()
{
    // Showing or hiding a scroll bar changes the client area and sends WM_SIZE, which calls
    // relayout again. The flag stops that inner call; the outer one finishes the work.
    if (m_inLayout)
        return;
    m_inLayout = true;
    // A label width of zero means it isn't known, after a label changed or the list was emptied.
    // It has to be measured before the bars are set, since the cell size and so the number of
    // lines depend on it.
    if (!isReport() && m_labelWidth == 0 && !m_items.empty()) {
        auto dc = GetDC(hwnd());
        auto old = SelectObject(dc, font());
        for (const auto& item : m_items)
            m_labelWidth = std::max(m_labelWidth, classic::textWidth(dc, item.texts[0]));
        SelectObject(dc, old);
        ReleaseDC(hwnd(), dc);
    }
    // The first call decides which bars show, which fixes the room for lines and columns. Only
    // then can the positions be clamped, and the second call gives the bars the clamped values.
    updateScrollBar();
    m_top = std::clamp(m_top, 0, std::max(0, lineCount() - linesVisible()));
    m_left = isReport() ? std::clamp(m_left, 0, std::max(0, columnsWidth() - innerWidth())) : 0;
    updateScrollBar();
    m_inLayout = false;
    invalidate();
}

// The bar shows while the lines do not all fit; showing it narrows the client area, so the
// lines that fit are counted again after. The report view's columns wider than the view add the
// bar across, which takes height from the rows.
void ListView::updateScrollBar()
{
    if (style() & LVS_NOSCROLL)
        return;
    int bar = scrollsSideways() ? SB_HORZ : SB_VERT;
    int other = scrollsSideways() ? SB_VERT : SB_HORZ;
    // Whether a bar is shown is read from the window style, so it reflects what ShowScrollBar has
    // just done.
    auto isShown = [&](int which) { return (style() & (which == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0; };
    // One bar takes room from the other direction and can make the second necessary, which in turn
    // affects the first. A few rounds settle this, and the fixed limit ends it if the answers
    // should keep alternating.
    for (int pass = 0; pass < 3; ++pass) {
        bool needed = lineCount() > linesVisible();
        if (needed != isShown(bar))
            ShowScrollBar(hwnd(), bar, needed);
        bool across = isReport() && columnsWidth() > innerWidth();
        if (across != isShown(other))
            ShowScrollBar(hwnd(), other, across);
    }
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    if (isShown(other)) {
        // The maximum is inclusive, and Windows lets the thumb reach nMax - nPage + 1. For 500
        // pixels of columns and a page of 300 that is 499 - 300 + 1 = 200, the same limit
        // scrollSideways uses. The line bar below follows the same rule.
        info.nMax = columnsWidth() - 1;
        info.nPage = static_cast<UINT>(innerWidth());
        info.nPos = m_left;
        SetScrollInfo(hwnd(), other, &info, TRUE);
    }
    if (!isShown(bar))
        return;
    info.nMax = std::max(0, lineCount() - 1);
    info.nPage = static_cast<UINT>(linesVisible());
    info.nPos = m_top;
    SetScrollInfo(hwnd(), bar, &info, TRUE);
}

// Starts editing an item's label and returns the edit window, or 0 if the index is invalid or the
// parent refuses. The outcome arrives later, through the callback given to m_editor.
LRESULT ListView::editLabel(int index)
{
    m_editor.end(true);
    if (index < 0 || !isValid(static_cast<WPARAM>(index)))
        return 0;
    // The item is scrolled into view first, because the edit box is placed by labelRect, which
    // depends on m_top.
    ensureVisible(index);
    NMLVDISPINFOW begin;
    begin.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    begin.item.iItem = index;
    begin.item.lParam = m_items[static_cast<std::size_t>(index)].param;
    begin.item.state = m_items[static_cast<std::size_t>(index)].state;
    // The parent gets a copy of the label. What it writes there doesn't reach the edit box, which
    // is filled from the item itself.
    auto text = m_items[static_cast<std::size_t>(index)].texts[0];
    begin.item.pszText = text.data();
    if (notify(begin.hdr, LVN_BEGINLABELEDITW) || !isValid(static_cast<WPARAM>(index)))
        return 0;
    auto label = labelRect(index);
    // A short or empty label still gets an edit box at least 80 pixels wide and tall enough for
    // one line and its frame.
    label.right = std::max<LONG>(label.right, label.left + 80);
    label.bottom = std::max<LONG>(label.bottom, label.top + lineHeight() + 6);
    // Remembered to recognise the item when the edit ends, since by then the index may belong to
    // another one.
    auto param = m_items[static_cast<std::size_t>(index)].param;
    return reinterpret_cast<LRESULT>(
        m_editor.begin(hwnd(), label, m_items[static_cast<std::size_t>(index)].texts[0], font(),
                       [this, index, param](bool kept, const std::u16string& edited) {
                           // The item may have moved or gone while the edit was open.
                           if (isValid(static_cast<WPARAM>(index)) && m_items[static_cast<std::size_t>(index)].param == param)
                               endLabelEdit(index, kept, edited);
                       }));
}

// LVN_ENDLABELEDIT: a null text for an edit dropped; the parent's TRUE keeps the new label.
void ListView::endLabelEdit(int index, bool kept, const std::u16string& text)
{
    NMLVDISPINFOW end;
    end.item.mask = LVIF_TEXT | LVIF_PARAM;
    end.item.iItem = index;
    end.item.lParam = m_items[static_cast<std::size_t>(index)].param;
    // The parent receives a writable copy, and the same buffer is stored afterwards, so a text it
    // corrects in place is the one that is kept.
    auto edited = text;
    end.item.pszText = kept ? edited.data() : nullptr;
    end.item.cchTextMax = static_cast<int>(edited.size() + 1);
    // A nonzero answer alone isn't enough: for a dropped edit it has no effect, and the item must
    // still exist once the parent has returned.
    if (notify(end.hdr, LVN_ENDLABELEDITW) && kept && isValid(static_cast<WPARAM>(index))) {
        LVITEMW item;
        item.pszText = edited.data();
        setItemText(static_cast<WPARAM>(index), &item);
    }
}

LRESULT ListView::approximateViewRect(int count) const
{
    // A count of -1 asks for the items the list holds now. The result packs the width into the low
    // word and the height into the high word.
    if (count < 0)
        count = static_cast<int>(m_items.size());
    const int border = 2 * classic::kFieldBorder;
    if (isReport())
        return MAKELONG(columnsWidth() + border, headerHeight() + count * rowHeight() + border);
    auto cell = cellSize();
    int across = std::max(1, perLine());
    // Rounds up, so a started line counts in full: 10 items at 4 to a line make 3 lines.
    int lines = (count + across - 1) / across;
    if (scrollsSideways())
        return MAKELONG(lines * cell.cx + border, std::min(count, across) * cell.cy + border);
    return MAKELONG(std::min(count, across) * cell.cx + border, lines * cell.cy + border);
}

// Zero when no header is shown, so callers can subtract it without asking about the view first.
int ListView::headerHeight() const
{
    if (!isReport() || (style() & LVS_NOCOLUMNHEADER))
        return 0;
    return lineHeight() + 6;
}

// The height the parent gave wins; otherwise the tallest of text, image and check box decides. A
// line height of 13 gives 15, 16-pixel images raise it to 17, and check boxes need at least 16.
int ListView::rowHeight() const
{
    if (m_ownerRowHeight > 0)
        return m_ownerRowHeight;
    int height = lineHeight() + 2;
    int width = 0;
    int imageHeight = 0;
    if (m_smallImages && ImageList_GetIconSize(m_smallImages, &width, &imageHeight))
        height = std::max(height, imageHeight + 1);
    if (hasCheckBoxes())
        height = std::max(height, kCheckSize + 3);
    return height;
}

int ListView::rowsVisible() const
{
    auto client = clientRect();
    // Counts rows that fit completely, so 174 pixels at 18 to a row give 9. It is never below 1,
    // which keeps paging and scrolling moving in a very small window.
    return std::max(1, (client.bottom - client.top - 2 * classic::kFieldBorder - headerHeight()) / rowHeight());
}

HIMAGELIST ListView::viewImages() const
{
    return view() == LVS_ICON ? m_normalImages : m_smallImages;
}

// The size of one item's place in the grid. perLine, linesVisible, rowRect and labelRect build on
// it, so a change here moves painting and hit testing together.
SIZE ListView::cellSize() const
{
    int width = 0;
    int height = 0;
    if (auto images = viewImages())
        ImageList_GetIconSize(images, &width, &height);
    switch (view()) {
    case LVS_REPORT:
        return {totalWidth(), rowHeight()};
    case LVS_ICON:
        // Room for the image and two lines of label beneath it. A 32-pixel image with a line
        // height of 13 gives 76 by 32 + 26 + 10 = 68; without images 16 pixels are still kept
        // free.
        return {std::max(kIconCellWidth, width + 12), std::max(height, 16) + 2 * lineHeight() + 10};
    default: {
        auto box = hasCheckBoxes() ? kCheckSize + 4 : 0;
        // Check box, image, label and padding side by side. With 16-pixel images, no check boxes
        // and a widest label of 100 pixels the width is 16 + 4 + 100 + 12 = 132.
        return {box + width + 4 + std::min(m_labelWidth, kLabelWidthLimit) + 2 * kCellPadding, rowHeight()};
    }
    }
}

// How many items stand side by side across the scrolling direction: one in the report view, the
// rows of a column where the view scrolls sideways, the cells of a row otherwise. At least 1, as
// other methods divide by it.
int ListView::perLine() const
{
    if (isReport())
        return 1;
    auto client = clientRect();
    auto cell = cellSize();
    if (scrollsSideways())
        return std::max(1, static_cast<int>((client.bottom - 2 * classic::kFieldBorder) / std::max<LONG>(1, cell.cy)));
    return std::max(1, static_cast<int>((client.right - 2 * classic::kFieldBorder) / std::max<LONG>(1, cell.cx)));
}

int ListView::lineCount() const
{
    auto count = static_cast<int>(m_items.size());
    // Rounded up, so an unfinished last line can be scrolled to as well; an empty list gives 0.
    return (count + perLine() - 1) / perLine();
}

// The counterpart of perLine: it measures along the scrolling direction, where perLine measures
// across it. A partly visible line isn't counted, so painting and hit testing add one.
int ListView::linesVisible() const
{
    if (isReport())
        return rowsVisible();
    auto client = clientRect();
    auto cell = cellSize();
    if (scrollsSideways())
        return std::max(1, static_cast<int>((client.right - 2 * classic::kFieldBorder) / std::max<LONG>(1, cell.cx)));
    return std::max(1, static_cast<int>((client.bottom - 2 * classic::kFieldBorder) / std::max<LONG>(1, cell.cy)));
}

// The column's left edge in client coordinates, which may be negative when scrolled. An index
// equal to the number of columns gives the right edge of the last one.
int ListView::columnLeft(std::size_t column) const
{
    int left = classic::kFieldBorder - (isReport() ? m_left : 0);
    for (std::size_t i = 0; i < column && i < m_columns.size(); ++i)
        left += m_columns[i].width;
    return left;
}

int ListView::columnsWidth() const
{
    int width = 0;
    for (const auto& column : m_columns)
        width += column.width;
    return width;
}

int ListView::innerWidth() const
{
    return std::max<int>(0, clientRect().right - 2 * classic::kFieldBorder);
}

int ListView::totalWidth() const
{
    // With no columns a report row spans the view, so it can still be seen and clicked.
    if (!isReport() || m_columns.empty())
        return clientRect().right - 2 * classic::kFieldBorder;
    return columnsWidth();
}

// Where an item stands in client coordinates, visible or not; items above the top line get places
// above the view. In the report view hitTest does the reverse calculation, so the two must agree
// on border, header and row height.
RECT ListView::rowRect(int index) const
{
    if (isReport()) {
        int top = classic::kFieldBorder + headerHeight() + (index - m_top) * rowHeight();
        int left = classic::kFieldBorder - m_left;
        return {left, top, left + totalWidth(), top + rowHeight()};
    }
    auto cell = cellSize();
    int line = index / perLine() - m_top;
    int place = index % perLine();
    int left = classic::kFieldBorder + (scrollsSideways() ? line : place) * cell.cx;
    int top = classic::kFieldBorder + (scrollsSideways() ? place : line) * cell.cy;
    return {left, top, left + cell.cx, top + cell.cy};
}

RECT ListView::labelRect(int index) const
{
    auto cell = rowRect(index);
    int width = 0;
    int height = 0;
    if (auto images = viewImages())
        ImageList_GetIconSize(images, &width, &height);
    // In the icon view the label takes the cell's width below the image, using the same 16-pixel
    // minimum as cellSize. In the other views it starts right of the check box and image.
    if (view() == LVS_ICON)
        return {cell.left, cell.top + std::max(height, 16) + 4, cell.right, cell.bottom};
    cell.left = checkBoxRect(cell).right + 2 + (width > 0 ? width + 2 : 0);
    // The label belongs to the first column, so in the report view it ends there instead of
    // running across the row.
    if (isReport() && !m_columns.empty())
        cell.right = std::min<LONG>(cell.right, columnLeft(0) + m_columns[0].width);
    return cell;
}

// Without check boxes this is a rectangle of zero width at the row's left edge, so callers can
// start the image or label at its right side in both cases. Otherwise the box is centred: a row
// from 100 to 118 puts it at 102 to 115.
RECT ListView::checkBoxRect(const RECT& row) const
{
    if (!hasCheckBoxes())
        return {row.left, row.top, row.left, row.bottom};
    int top = (row.top + row.bottom - kCheckSize) / 2;
    return {row.left + 2, top, row.left + 2 + kCheckSize, top + kCheckSize};
}

void ListView::paint(HDC dc)
{
    auto client = clientRect();
    auto back = m_backColor == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : m_backColor;
    auto brush = CreateSolidBrush(back);
    bool framed = (style() & WS_BORDER) || (GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    if (framed)
        classic::sunkenField(dc, client, brush);
    else
        FillRect(dc, &client, brush);
    DeleteObject(brush);
    RECT inner = client;
    InflateRect(&inner, -classic::kFieldBorder, -classic::kFieldBorder);
    // The saved state is restored at the end, which undoes both clip rectangles as well as the
    // text colour and background mode.
    auto saved = SaveDC(dc);
    IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    paintHeader(dc, inner);
    // The clip is narrowed again once the header is drawn, so rows can't paint over it. Clipping
    // can only shrink here, which is why the header has to come first.
    IntersectClipRect(dc, inner.left, inner.top + headerHeight(), inner.right, inner.bottom);
    SetBkMode(dc, TRANSPARENT);
    if (isReport()) {
        for (int index = m_top; index < static_cast<int>(m_items.size()); ++index) {
            auto row = rowRect(index);
            // Rows follow one another downwards, so the first one below the view ends the loop and
            // a long list costs no more than what is visible.
            if (row.top >= inner.bottom)
                break;
            paintRow(dc, index, row);
        }
    } else {
        auto count = static_cast<int>(m_items.size());
        // Includes the partly visible line at the far edge, as hitTest does, and stops at the last
        // item.
        auto last = std::min(count, (m_top + linesVisible() + 1) * perLine());
        for (int index = std::min(count, m_top * perLine()); index < last; ++index)
            paintCell(dc, index, rowRect(index));
    }
    RestoreDC(dc, saved);
}

void ListView::paintHeader(HDC dc, const RECT& inner)
{
    int height = headerHeight();
    if (height == 0)
        return;
    RECT strip{inner.left, inner.top, inner.right, inner.top + height};
    // The strip is drawn across the whole view first, so the part right of the last column looks
    // like header too; the column cells then go on top.
    classic::buttonFrame(dc, strip, false, false);
    for (std::size_t column = 0; column < m_columns.size(); ++column) {
        RECT cell{columnLeft(column), inner.top, columnLeft(column) + m_columns[column].width, inner.top + height};
        classic::buttonFrame(dc, cell, false, false);
        RECT label = cell;
        InflateRect(&label, -kCellPadding, 0);
        UINT align = m_columns[column].format == LVCFMT_RIGHT    ? DT_RIGHT
                     : m_columns[column].format == LVCFMT_CENTER ? DT_CENTER
                                                                 : DT_LEFT;
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        classic::text(dc, m_columns[column].text, label, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, isEnabled());
    }
}

void ListView::paintRow(HDC dc, int index, const RECT& row)
{
    const auto& item = m_items[static_cast<std::size_t>(index)];
    bool selected = item.state & LVIS_SELECTED;
    // Without the focus a selection is hidden unless the style asks for it to stay visible.
    bool showSelection = selected && (hasFocus() || (style() & LVS_SHOWSELALWAYS));
    // The parent draws the whole row, selection and focus included, from the states passed here;
    // nothing below runs for it.
    if (isReport() && (style() & LVS_OWNERDRAWFIXED)) {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_LISTVIEW;
        draw.CtlID = static_cast<UINT>(id());
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = (selected ? ODS_SELECTED : 0) | ((item.state & LVIS_FOCUSED) && hasFocus() ? ODS_FOCUS : 0);
        draw.hwndItem = hwnd();
        draw.hDC = dc;
        draw.rcItem = row;
        draw.itemData = static_cast<ULONG_PTR>(item.param);
        if (auto owner = parent())
            SendMessageW(owner, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    auto box = checkBoxRect(row);
    if (hasCheckBoxes())
        classic::checkBox(dc, box, (item.state & LVIS_STATEIMAGEMASK) == kChecked ? BST_CHECKED : BST_UNCHECKED, true);
    int left = box.right + 2;
    int imageWidth = 0;
    int imageHeight = 0;
    if (m_smallImages && ImageList_GetIconSize(m_smallImages, &imageWidth, &imageHeight)) {
        ImageList_Draw(m_smallImages, item.image, dc, left, (row.top + row.bottom - imageHeight) / 2, ILD_TRANSPARENT);
        left += imageWidth + 2;
    }
    // The highlight starts after the check box and image. It runs to the end of the row with
    // full-row selection and otherwise ends with the first column.
    bool fullRow = (m_extendedStyle & LVS_EX_FULLROWSELECT) || !isReport();
    int firstRight = m_columns.empty() || !isReport() ? row.right : columnLeft(0) + m_columns[0].width;
    RECT highlight{left, row.top, fullRow ? row.right : firstRight, row.bottom};
    auto textColor = m_textColor == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : m_textColor;
    // Without the focus, a selection shown anyway is the quiet face colour, as in the tree.
    if (showSelection)
        FillRect(dc, &highlight, GetSysColorBrush(hasFocus() ? COLOR_HIGHLIGHT : COLOR_3DFACE));
    // At least one column is painted, so the labels show even before the list has any columns.
    auto columns = isReport() ? std::max<std::size_t>(1, m_columns.size()) : 1;
    for (std::size_t column = 0; column < columns; ++column) {
        RECT cell{column == 0 ? left : columnLeft(column), row.top,
                  isReport() && column < m_columns.size() ? columnLeft(column) + m_columns[column].width : row.right,
                  row.bottom};
        InflateRect(&cell, -kCellPadding / 2, 0);
        // The highlight text colour is used only where the dark highlight was filled in: in the
        // first column, or in every column with full-row selection. Elsewhere the normal colour
        // stays readable.
        bool inHighlight = showSelection && hasFocus() && (fullRow || column == 0);
        SetTextColor(dc, inHighlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
        UINT align = column < m_columns.size() && m_columns[column].format == LVCFMT_RIGHT    ? DT_RIGHT
                     : column < m_columns.size() && m_columns[column].format == LVCFMT_CENTER ? DT_CENTER
                                                                                              : DT_LEFT;
        // A missing text becomes an empty string; the conditional yields a temporary, which the
        // const reference keeps alive until the text is drawn.
        const auto& text = column < item.texts.size() ? item.texts[column] : std::u16string();
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &cell,
                  align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if ((m_extendedStyle & LVS_EX_GRIDLINES) && isReport()) {
        // Drawn in the row's last pixel line after the highlight, which would otherwise cover it.
        RECT line{row.left, row.bottom - 1, row.right, row.bottom};
        FillRect(dc, &line, GetSysColorBrush(COLOR_3DLIGHT));
    }
    if ((item.state & LVIS_FOCUSED) && hasFocus())
        DrawFocusRect(dc, &highlight);
}

// An item of the icon, small-icon or list view: its image, then its label, which carries the
// selection.
void ListView::paintCell(HDC dc, int index, const RECT& cell)
{
    const auto& item = m_items[static_cast<std::size_t>(index)];
    bool showSelection = (item.state & LVIS_SELECTED) && (hasFocus() || (style() & LVS_SHOWSELALWAYS));
    auto box = checkBoxRect(cell);
    if (hasCheckBoxes())
        classic::checkBox(dc, box, (item.state & LVIS_STATEIMAGEMASK) == kChecked ? BST_CHECKED : BST_UNCHECKED, true);
    RECT image;
    // Names the part wanted, since itemRect reads it from the left field before filling in the
    // rectangle.
    image.left = LVIR_ICON;
    itemRect(static_cast<WPARAM>(index), &image);
    if (auto images = viewImages())
        ImageList_Draw(images, item.image, dc, image.left,
                       view() == LVS_ICON ? image.top : (cell.top + cell.bottom - (image.bottom - image.top)) / 2,
                       ILD_TRANSPARENT);
    auto label = labelRect(index);
    const auto& text = item.texts[0];
    UINT format = DT_NOPREFIX | DT_END_ELLIPSIS;
    RECT highlight = label;
    if (view() == LVS_ICON) {
        // The label is centred and wraps between words. DT_EDITCONTROL leaves out a last line that
        // would show only in part.
        format |= DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL;
        InflateRect(&highlight, -2, 0);
    } else {
        format |= DT_LEFT | DT_SINGLELINE | DT_VCENTER;
        // In the small-icon and list views the highlight hugs the text instead of filling the
        // cell, whose width follows the widest label.
        highlight.right = std::min<LONG>(label.right, label.left + classic::textWidth(dc, text) + kCellPadding);
    }
    auto textColor = m_textColor == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : m_textColor;
    if (showSelection)
        FillRect(dc, &highlight, GetSysColorBrush(hasFocus() ? COLOR_HIGHLIGHT : COLOR_3DFACE));
    SetTextColor(dc, showSelection && hasFocus() ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
    RECT inside = highlight;
    InflateRect(&inside, -kCellPadding / 2, 0);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inside, format);
    // The focus rectangle is drawn by inverting pixels, so it comes last, over the finished
    // background and text.
    if ((item.state & LVIS_FOCUSED) && hasFocus())
        DrawFocusRect(dc, &highlight);
}
