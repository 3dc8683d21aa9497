/*
 * Keeps the rows of a list box in one vector and answers the LB_* messages, the mouse, the
 * keyboard and painting from it. handle is the entry point and passes the longer work to the other
 * methods. They share the top row, the current row, the caret, the anchor and the sideways offset,
 * and paint draws from that state after an invalidate. Hit testing, scrolling and painting all
 * measure with listArea and the rows' own heights, so they agree on where a row lies. As a combo
 * box's drop-down, the list sends its owner-draw messages to the combo's parent and its pick to
 * the combo.
 */
#include "platform/controls/ListBox.h"

#include "platform/controls/ClassicLook.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The text is cut to the prefix's length and the two are compared whole, so "tr" matches "Trace"
// and an empty prefix matches any text.
bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    if (prefix.size() > text.size())
        return false;
    auto head = QString::fromUtf16(text.data(), static_cast<qsizetype>(prefix.size()));
    auto wanted = QString::fromUtf16(prefix.data(), static_cast<qsizetype>(prefix.size()));
    return head.compare(wanted, Qt::CaseInsensitive) == 0;
}

// Negative, zero or positive, like a sort order. insert places sorted rows by it and find tests
// exact matches with it, so both agree on which texts are equal.
int compareNoCase(std::u16string_view a, std::u16string_view b)
{
    return QString::fromUtf16(a.data(), static_cast<qsizetype>(a.size()))
        .compare(QString::fromUtf16(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive);
}

} // namespace

LRESULT ListBox::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return onCreate(lParam);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        handleDefault(message, wParam, lParam);
        // A list of fixed owner-drawn rows keeps the height its owner gave in onCreate, whatever
        // the font.
        if (!(style() & LBS_OWNERDRAWFIXED))
            m_itemHeight = lineHeight();
        return 0;
    case LB_ADDSTRING:
        return insert(-1, lParam);
    case LB_INSERTSTRING:
        return insert(static_cast<int>(wParam), lParam);
    case LB_DELETESTRING:
        return remove(wParam);
    case LB_RESETCONTENT:
        reset();
        return 0;
    case LB_GETCOUNT:
        return static_cast<LRESULT>(m_items.size());
    case LB_GETTEXT:
        return getText(wParam, lParam);
    case LB_GETTEXTLEN:
        if (!isValid(wParam))
            return LB_ERR;
        // The length leaves out the terminator, so the buffer for LB_GETTEXT needs one character
        // more. Without strings it is the size of the data value that getText writes.
        return hasStrings() ? static_cast<LRESULT>(m_items[wParam].text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA:
        return isValid(wParam) ? static_cast<LRESULT>(m_items[wParam].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!isValid(wParam))
            return LB_ERR;
        m_items[wParam].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_FINDSTRING:
        return find(wParam, lParam, false);
    case LB_FINDSTRINGEXACT:
        return find(wParam, lParam, true);
    case LB_SELECTSTRING: {
        auto found = find(wParam, lParam, false);
        if (found == LB_ERR)
            return LB_ERR;
        return isMultiple() ? setSelected(true, found) : setCurrent(static_cast<WPARAM>(found));
    }
    case LB_SETCURSEL:
        return setCurrent(wParam);
    case LB_GETCURSEL:
        return current();
    case LB_SETSEL:
        return setSelected(wParam != 0, lParam);
    case LB_GETSEL:
        if (!isValid(wParam))
            return LB_ERR;
        // In a single-selection list m_current alone says which row is selected; the rows' own
        // marks count only in the multiple styles.
        return isMultiple() ? m_items[wParam].selected : static_cast<LRESULT>(m_current) == static_cast<LRESULT>(wParam);
    case LB_GETSELCOUNT:
        if (!isMultiple())
            return LB_ERR;
        return std::count_if(m_items.begin(), m_items.end(), [](const Item& item) { return item.selected; });
    case LB_GETSELITEMS:
        return selectedItems(wParam, lParam);
    case LB_SELITEMRANGE:
        return selectRange(wParam != 0, LOWORD(static_cast<ULONG_PTR>(lParam)), HIWORD(static_cast<ULONG_PTR>(lParam)));
    case LB_SELITEMRANGEEX: {
        auto first = static_cast<int>(wParam);
        auto last = static_cast<int>(lParam);
        // The order of the ends carries the choice: 2 to 5 selects rows 2, 3, 4 and 5, while 5 to
        // 2 clears the same rows.
        return first <= last ? selectRange(true, first, last) : selectRange(false, last, first);
    }
    case LB_GETTOPINDEX:
        return m_top;
    case LB_SETTOPINDEX:
        // Index 0 is accepted even when the list is empty.
        if (!isValid(wParam) && wParam != 0)
            return LB_ERR;
        m_top = static_cast<int>(wParam);
        invalidate();
        return LB_OKAY;
    case LB_GETCARETINDEX:
        return m_items.empty() ? 0 : m_caret;
    case LB_SETCARETINDEX:
        if (!isValid(wParam))
            return LB_ERR;
        m_caret = static_cast<int>(wParam);
        ensureVisible(m_caret);
        invalidate();
        return LB_OKAY;
    case LB_GETANCHORINDEX:
        return m_anchor;
    case LB_SETANCHORINDEX:
        if (!isValid(wParam))
            return LB_ERR;
        m_anchor = static_cast<int>(wParam);
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        if ((style() & LBS_OWNERDRAWVARIABLE) && isValid(wParam))
            return m_items[wParam].height;
        return m_itemHeight;
    case LB_SETITEMHEIGHT:
        return setItemHeight(wParam, lParam);
    case LB_GETITEMRECT:
        return itemRect(wParam, lParam);
    case LB_ITEMFROMPOINT:
        return itemFromPoint(lParam);
    case LB_INITSTORAGE:
        m_items.reserve(m_items.size() + wParam);
        return static_cast<LRESULT>(m_items.capacity());
    case LB_SETTABSTOPS:
    case LB_SETCOLUMNWIDTH:
        return TRUE;
    case LB_SETHORIZONTALEXTENT:
        setHorizontalExtent(static_cast<int>(wParam));
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return m_extent;
    case LB_DIR:
        return directory(wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        onButtonDown(message, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        // A held thumb takes the moves first, so dragging it across the rows does not change the
        // selection.
        if (m_thumbGrab) {
            dragThumb(GET_Y_LPARAM(lParam));
            return 0;
        }
        // In a drop-down the highlight follows the pointer with no button held; elsewhere it
        // follows only while m_tracking is set. Where there is no row, indexAtY gives -1 and the
        // highlight stays.
        if (m_tracking || (m_combo && GET_X_LPARAM(lParam) < listArea().right)) {
            auto index = indexAtY(GET_Y_LPARAM(lParam));
            if (index >= 0 && index != m_current && !isMultiple())
                selectOnly(index);
        }
        return 0;
    case WM_LBUTTONUP:
        // The end of a thumb drag returns before the drop-down's test below, so letting go over a
        // row does not pick it.
        if (m_thumbGrab) {
            m_thumbGrab.reset();
            ReleaseCapture();
            return 0;
        }
        if (m_tracking) {
            m_tracking = false;
            ReleaseCapture();
        }
        // A release on the bar beside the rows scrolled the list: it picks nothing.
        if (m_combo && GET_X_LPARAM(lParam) < listArea().right && indexAtY(GET_Y_LPARAM(lParam)) >= 0)
            SendMessageW(m_combo, kPicked, static_cast<WPARAM>(m_current), 0);
        return 0;
    case WM_CAPTURECHANGED:
        // The capture can go to another window with no button release. Both drags end here, or
        // later moves would carry them on.
        m_tracking = false;
        m_thumbGrab.reset();
        return 0;
    case WM_MOUSEWHEEL:
        // One notch away from the user is a delta of 120 and gives -120 / 120 * 3 = -3, three rows
        // up.
        scrollBy(-GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
        return 0;
    case WM_KEYDOWN:
        onKeyDown(wParam);
        return 0;
    case WM_CHAR:
        onChar(static_cast<WCHAR>(wParam));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus rectangle appears or goes, so the rows are drawn again.
        invalidate();
        if (!m_combo)
            notifyCommand(message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_DESTROY:
        // The rows are removed one by one, so the owner still gets its WM_DELETEITEM messages and
        // can free what the item data refers to.
        reset();
        return 0;
    default:
        return handleDefault(message, wParam, lParam);
    }
}

// An owner-drawn list without LBS_HASSTRINGS holds only a data value for each row. Then insert,
// find and getText take or give that value where they otherwise use text.
bool ListBox::hasStrings() const
{
    return !isOwnerDraw() || (style() & LBS_HASSTRINGS);
}

HWND ListBox::notifyTarget() const
{
    // A drop-down's owner messages go past the combo to the combo's parent, under the combo's id
    // from ownerId, so that the dialog sees them as coming from the combo.
    return m_combo ? GetParent(m_combo) : parent();
}

UINT ListBox::ownerId() const
{
    return static_cast<UINT>(m_combo ? GetDlgCtrlID(m_combo) : id());
}

LRESULT ListBox::onCreate(LPARAM lParam)
{
    auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // A drop-down list is a pop-up window: the combo box that made it is its owner.
    if (create && (create->style & WS_POPUP))
        m_combo = create->hwndParent;
    m_itemHeight = lineHeight();
    if (style() & LBS_OWNERDRAWFIXED) {
        // No row exists yet, so an empty probe is measured, and its height serves the rows
        // inserted later. m_itemHeight already holds the line height, which measure sends as the
        // suggestion.
        Item probe;
        measure(probe, 0);
        m_itemHeight = probe.height;
    }
    return 0;
}

void ListBox::measure(Item& item, UINT index)
{
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ownerType();
    measure.CtlID = ownerId();
    measure.itemID = index;
    measure.itemWidth = static_cast<UINT>(clientRect().right);
    measure.itemHeight = static_cast<UINT>(m_itemHeight);
    measure.itemData = item.data;
    if (auto target = notifyTarget())
        SendMessageW(target, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // A height of 0 or less becomes 1, so a measured row always takes up some room and can be hit.
    item.height = std::max(1, static_cast<int>(measure.itemHeight));
}

// Answers the index where the row ended up, which under LBS_SORT need not be the end, or LB_ERR
// for a null text or an index past the end.
LRESULT ListBox::insert(int index, LPARAM value)
{
    Item item;
    if (hasStrings()) {
        if (!value)
            return LB_ERR;
        item.text = reinterpret_cast<LPCWSTR>(value);
    } else {
        item.data = static_cast<ULONG_PTR>(value);
    }
    auto count = static_cast<int>(m_items.size());
    // A negative index means the end, or the sorted place under LBS_SORT. An index from 0 to the
    // count is used as given, without sorting.
    if (index < 0 || index > count) {
        if (index > count)
            return LB_ERR;
        index = count;
        if ((style() & LBS_SORT) && hasStrings()) {
            // The search counts on rows that are already in order. It lands after equal texts: "b"
            // put into "a", "B", "c" gets index 2.
            auto at = std::upper_bound(m_items.begin(), m_items.end(), item.text, [](const std::u16string& text,
                                                                                     const Item& other) {
                return compareNoCase(text, other.text) < 0;
            });
            index = static_cast<int>(at - m_items.begin());
        }
    }
    item.height = m_itemHeight;
    // The owner is asked before the row is in the list, with the index it is about to get; its
    // data is set by then.
    if (style() & LBS_OWNERDRAWVARIABLE)
        measure(item, static_cast<UINT>(index));
    m_items.insert(m_items.begin() + index, std::move(item));
    // The selection stays on its row: with row 3 current, an insertion at 1 makes it 4. No
    // selection is -1, which is below any index here and so does not move.
    if (m_current >= index)
        ++m_current;
    invalidate();
    return index;
}

LRESULT ListBox::remove(WPARAM index)
{
    if (!isValid(index))
        return LB_ERR;
    // Copied before the erase, as WM_DELETEITEM below still needs the data of a row that has left
    // the list.
    auto removed = m_items[index];
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    auto position = static_cast<int>(index);
    // Removing the current row leaves no selection, and removing one above it moves the index
    // down, from 5 to 4 when row 2 goes.
    if (m_current == position)
        m_current = -1;
    else if (m_current > position)
        --m_current;
    // The caret and the top stay on an existing row, or at 0 when the list is now empty.
    m_caret = std::clamp(m_caret, 0, std::max(0, static_cast<int>(m_items.size()) - 1));
    m_top = std::clamp(m_top, 0, std::max(0, static_cast<int>(m_items.size()) - 1));
    // Lists without owner drawing send the message too when the row's data is not 0. The row is
    // already gone, so an owner that asks for the count gets the new one.
    if (isOwnerDraw() || removed.data) {
        DELETEITEMSTRUCT deleted;
        deleted.CtlType = ownerType();
        deleted.CtlID = ownerId();
        deleted.itemID = static_cast<UINT>(index);
        deleted.hwndItem = hwnd();
        deleted.itemData = removed.data;
        if (auto target = notifyTarget())
            SendMessageW(target, WM_DELETEITEM, deleted.CtlID, reinterpret_cast<LPARAM>(&deleted));
    }
    invalidate();
    return static_cast<LRESULT>(m_items.size());
}

void ListBox::reset()
{
    // Removing from the end moves no other rows, and each removal tells the owner as
    // LB_DELETESTRING does.
    while (!m_items.empty())
        remove(m_items.size() - 1);
    m_current = -1;
    m_top = m_caret = m_anchor = 0;
}

// A prefix search (or exact, both without regard to case) from the item after `start`, wrapping.
LRESULT ListBox::find(WPARAM start, LPARAM text, bool exact) const
{
    if (m_items.empty())
        return LB_ERR;
    auto count = m_items.size();
    // A negative or too large start searches from row 0. A start at the last row gives `count`,
    // which the remainder below turns into 0. The start row itself is tested last, so it is found
    // again when it is the only match.
    auto first = static_cast<LONG>(start) < 0 || start >= count ? 0 : start + 1;
    for (std::size_t step = 0; step < count; ++step) {
        auto index = (first + step) % count;
        const auto& item = m_items[index];
        // Without strings the value passed is compared with the rows' data, and `exact` makes no
        // difference.
        if (!hasStrings()) {
            if (item.data == static_cast<ULONG_PTR>(text))
                return static_cast<LRESULT>(index);
            continue;
        }
        if (!text)
            return LB_ERR;
        std::u16string_view wanted(reinterpret_cast<LPCWSTR>(text));
        bool match = exact ? item.text.size() == wanted.size() && compareNoCase(item.text, wanted) == 0
                           : startsWithNoCase(item.text, wanted);
        if (match)
            return static_cast<LRESULT>(index);
    }
    return LB_ERR;
}

LRESULT ListBox::getText(WPARAM index, LPARAM buffer) const
{
    // The buffer's size is not known here: the caller must have room for the text and its
    // terminator.
    if (!isValid(index) || !buffer)
        return LB_ERR;
    if (!hasStrings()) {
        *reinterpret_cast<ULONG_PTR*>(buffer) = m_items[index].data;
        return sizeof(ULONG_PTR);
    }
    const auto& text = m_items[index].text;
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = 0;
    return static_cast<LRESULT>(text.size());
}

LRESULT ListBox::setCurrent(WPARAM index)
{
    if (isMultiple())
        return LB_ERR;
    // The cast to LONG also catches a -1 that was widened from 32 bits. Such an index clears the
    // selection and is answered with LB_ERR, as is one past the end; the caret and the anchor
    // stay.
    if (static_cast<LONG>(index) < 0 || !isValid(index)) {
        m_current = -1;
        invalidate();
        return LB_ERR;
    }
    m_current = m_caret = m_anchor = static_cast<int>(index);
    ensureVisible(m_current);
    invalidate();
    return m_current;
}

LRESULT ListBox::current() const
{
    // A multiple-selection list has no single current row, so the caret is given instead.
    if (isMultiple())
        return m_items.empty() ? LB_ERR : m_caret;
    return m_current;
}

LRESULT ListBox::setSelected(bool select, LPARAM index)
{
    if (!isMultiple())
        return LB_ERR;
    // -1 stands for all rows.
    if (index == -1) {
        for (auto& item : m_items)
            item.selected = select;
    } else {
        if (!isValid(static_cast<WPARAM>(index)))
            return LB_ERR;
        m_items[static_cast<std::size_t>(index)].selected = select;
    }
    invalidate();
    return LB_OKAY;
}

LRESULT ListBox::selectedItems(WPARAM max, LPARAM buffer) const
{
    if (!isMultiple())
        return LB_ERR;
    // Writes at most `max` indexes, in rising order, and answers how many. With a null buffer
    // nothing is counted and the answer is 0.
    auto* out = reinterpret_cast<int*>(buffer);
    LRESULT count = 0;
    for (std::size_t i = 0; i < m_items.size() && static_cast<WPARAM>(count) < max; ++i) {
        if (m_items[i].selected && out)
            out[count++] = static_cast<int>(i);
    }
    return count;
}

LRESULT ListBox::selectRange(bool select, int first, int last)
{
    if (!isMultiple())
        return LB_ERR;
    auto count = static_cast<int>(m_items.size());
    // Ends outside the list are cut to it: 3 to 100 in a list of 10 rows changes rows 3 to 9.
    for (int i = std::max(0, first); i <= std::min(last, count - 1); ++i)
        m_items[static_cast<std::size_t>(i)].selected = select;
    invalidate();
    return LB_OKAY;
}

LRESULT ListBox::itemRect(WPARAM index, LPARAM rect) const
{
    // Index 0 of an empty list is allowed and gives the place the first row would take, with the
    // default height.
    if (!rect || (!isValid(index) && !(index == 0 && m_items.empty())))
        return LB_ERR;
    auto area = listArea();
    auto top = itemTop(static_cast<int>(index));
    int height = isValid(index) ? m_items[index].height : m_itemHeight;
    *reinterpret_cast<RECT*>(rect) = {area.left, top, area.right, top + height};
    return LB_OKAY;
}

// The nearest item, in the low word; the high word is 1 when the point lies outside the items.
LRESULT ListBox::itemFromPoint(LPARAM point) const
{
    if (m_items.empty())
        return MAKELONG(0, 1);
    int y = GET_Y_LPARAM(point);
    int x = GET_X_LPARAM(point);
    auto area = listArea();
    auto index = indexAtY(y);
    bool outside = index < 0 || x < area.left || x >= area.right;
    // Above the rows the nearest is the top one shown, below them the last of the list. With 10
    // rows, a point under the last gives 9 in the low word and 1 in the high one.
    if (index < 0)
        index = y < area.top ? m_top : static_cast<int>(m_items.size()) - 1;
    return MAKELONG(static_cast<WORD>(index), outside ? 1 : 0);
}

LRESULT ListBox::setItemHeight(WPARAM index, LPARAM height)
{
    auto value = LOWORD(static_cast<ULONG_PTR>(height));
    if (value == 0 || value > 255)
        return LB_ERR;
    // With variable heights only the given row changes. Otherwise the index is ignored and all
    // rows take the height, as do those inserted later.
    if (style() & LBS_OWNERDRAWVARIABLE) {
        if (!isValid(index))
            return LB_ERR;
        m_items[index].height = value;
    } else {
        m_itemHeight = value;
        for (auto& item : m_items)
            item.height = value;
    }
    invalidate();
    return LB_OKAY;
}

// File names matching the pattern ("*.sor", or a folder and a pattern), folders as "[name]".
LRESULT ListBox::directory(WPARAM attributes, LPARAM pattern)
{
    if (!pattern)
        return LB_ERR;
    auto request = QString::fromUtf16(reinterpret_cast<LPCWSTR>(pattern)).replace(u'\\', u'/');
    auto slash = request.lastIndexOf(u'/');
    auto folder = slash < 0 ? QStringLiteral(".") : request.left(slash + 1);
    auto mask = slash < 0 ? request : request.mid(slash + 1);
    auto wildcard = QRegularExpression::fromWildcard(mask, Qt::CaseInsensitive);
    std::error_code error;
    // With the error code a folder that cannot be opened is answered with LB_ERR instead of an
    // exception.
    std::filesystem::directory_iterator it(folder.toStdString(), error);
    if (error)
        return LB_ERR;
    LRESULT last = LB_ERR;
    bool exclusive = attributes & DDL_EXCLUSIVE;
    for (const auto& entry : it) {
        auto name = QString::fromStdString(entry.path().filename().string());
        bool isFolder = entry.is_directory(error);
        // Folders are taken when DDL_DIRECTORY asks for them, without a test against the mask.
        // DDL_EXCLUSIVE leaves out the files.
        if (isFolder) {
            if (!(attributes & DDL_DIRECTORY))
                continue;
            name = u'[' + name + u']';
        } else if (exclusive || !wildcard.match(name).hasMatch()) {
            continue;
        }
        // insert copies the text, so the temporary name may go. Under LBS_SORT the answer is the
        // place of the row added last, not the highest index; it stays LB_ERR when nothing was
        // added.
        last = insert(-1, reinterpret_cast<LPARAM>(name.utf16()));
    }
    return last;
}

void ListBox::onButtonDown(UINT message, WPARAM keys, LPARAM point)
{
    // A drop-down does not take the focus when it is clicked.
    if (!m_combo)
        SetFocus(hwnd());
    int x = GET_X_LPARAM(point);
    int y = GET_Y_LPARAM(point);
    auto area = listArea();
    // The bars lie outside listArea and are tested first, so a press on them never reaches a row.
    if (hasScrollBar() && x >= area.right) {
        onScrollBar(y);
        return;
    }
    if (hasHorizontalBar() && y >= area.bottom) {
        onHorizontalBar(x);
        return;
    }
    auto index = indexAtY(GET_Y_LPARAM(point));
    if (index < 0)
        return;
    // The first click of the pair has already selected the row, so the second only notifies, and
    // only under LBS_NOTIFY.
    if (message == WM_LBUTTONDBLCLK) {
        if (style() & LBS_NOTIFY)
            notifyCommand(LBN_DBLCLK);
        return;
    }
    // With LBS_EXTENDEDSEL, Shift extends and Ctrl toggles. With LBS_MULTIPLESEL each click
    // toggles its row, and a single-selection list simply moves its selection.
    if (style() & LBS_EXTENDEDSEL)
        moveCaretTo(index, keys & MK_SHIFT, keys & MK_CONTROL);
    else
        moveCaretTo(index, false, style() & LBS_MULTIPLESEL);
    if (!isMultiple() && !m_combo) {
        m_tracking = true;
        // With the capture the moves keep coming when the pointer leaves the window, and so does
        // the release that ends the tracking.
        SetCapture(hwnd());
    }
}

void ListBox::onKeyDown(WPARAM key)
{
    if (style() & LBS_WANTKEYBOARDINPUT) {
        // The owner sees the key first. -2 means it has dealt with the key, an index from 0 moves
        // the caret there, and any other negative answer goes on to the usual handling.
        auto answer = SendMessageW(notifyTarget(), WM_VKEYTOITEM, MAKEWPARAM(static_cast<WORD>(key),
                                                                             static_cast<WORD>(m_caret)),
                                   reinterpret_cast<LPARAM>(hwnd()));
        if (answer == -2)
            return;
        if (answer >= 0) {
            moveCaretTo(static_cast<int>(answer), false, false);
            return;
        }
    }
    auto count = static_cast<int>(m_items.size());
    if (count == 0)
        return;
    int target = m_caret;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        target = m_caret - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        target = m_caret + 1;
        break;
    case VK_PRIOR:
        // A page is one row less than what is shown, so one row stays in sight: with 10 rows
        // shown, the caret moves by 9. It moves by at least one row.
        target = m_caret - std::max(1, rowsFrom(m_top) - 1);
        break;
    case VK_NEXT:
        target = m_caret + std::max(1, rowsFrom(m_top) - 1);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count - 1;
        break;
    case VK_SPACE:
        // Space toggles the caret's row, in the multiple styles only.
        if (style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
            moveCaretTo(m_caret, false, true);
        return;
    default:
        return;
    }
    target = std::clamp(target, 0, count - 1);
    // With LBS_MULTIPLESEL the keys move the caret alone; the selection waits for Space or a
    // click.
    if (style() & LBS_MULTIPLESEL) {
        m_caret = target;
        ensureVisible(target);
        invalidate();
        return;
    }
    moveCaretTo(target, shiftDown() && (style() & LBS_EXTENDEDSEL), false);
}

void ListBox::onChar(WCHAR character)
{
    if (!hasStrings() || character < 0x20 || m_items.empty())
        return;
    std::u16string prefix(1, character);
    // The search starts after the caret, so pressing the same letter again walks through the rows
    // that begin with it. With such rows at 0, 2 and 5 and the caret at 2, it goes to 5 and then
    // to 0.
    auto found = find(static_cast<WPARAM>(m_caret), reinterpret_cast<LPARAM>(prefix.c_str()), false);
    if (found != LB_ERR)
        moveCaretTo(static_cast<int>(found), false, false);
}

// The user moves to an item: it becomes the selection (or is toggled, or extends the range).
void ListBox::moveCaretTo(int index, bool extend, bool toggle)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    // With LBS_NOSEL nothing moves, not even the caret.
    if (style() & LBS_NOSEL)
        return;
    m_caret = index;
    ensureVisible(index);
    if (!isMultiple()) {
        // Choosing the current row again sends no notification, though the row may have been
        // scrolled into view.
        if (index != m_current) {
            selectOnly(index);
            notifySelectionChange();
        }
        invalidate();
        return;
    }
    // Toggling is tested first, so Ctrl with Shift toggles. It moves the anchor, from which a
    // later extension starts.
    if (toggle) {
        auto& item = m_items[static_cast<std::size_t>(index)];
        item.selected = !item.selected;
        m_anchor = index;
    } else if (extend) {
        // The range replaces the old selection and the anchor stays. With the anchor at 4,
        // extending to 7 selects 4 to 7, and then extending to 2 selects 2 to 4.
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            auto position = static_cast<int>(i);
            m_items[i].selected = position >= std::min(m_anchor, index) && position <= std::max(m_anchor, index);
        }
    } else {
        for (auto& item : m_items)
            item.selected = false;
        m_items[static_cast<std::size_t>(index)].selected = true;
        m_anchor = index;
    }
    invalidate();
    notifySelectionChange();
}

// Changes the state without telling the owner; moveCaretTo sends the notification where one is
// due.
void ListBox::selectOnly(int index)
{
    m_current = m_caret = m_anchor = index;
    invalidate();
}

void ListBox::notifySelectionChange()
{
    // A drop-down reports nothing here: its combo hears of a choice through kPicked, when the
    // button is let go over a row.
    if (m_combo || !(style() & LBS_NOTIFY))
        return;
    notifyCommand(LBN_SELCHANGE);
}

void ListBox::ensureVisible(int index)
{
    if (index < m_top) {
        m_top = std::max(0, index);
        return;
    }
    // The top moves down a row at a time, since rows may differ in height. With 3 rows fitting and
    // the top at 0, row 5 is reached with the top at 3. A row taller than the list ends up as the
    // top itself.
    while (m_top < index && index >= m_top + rowsFrom(m_top))
        ++m_top;
}

void ListBox::scrollBy(int items)
{
    scrollTo(m_top + items);
}

void ListBox::scrollTo(int top)
{
    // Scrolling stops where the last row is wholly shown, and callers may pass values out of
    // range, such as the -1 that pageAbove gives for 0.
    top = std::clamp(top, 0, lastTop());
    if (top == m_top)
        return;
    m_top = top;
    invalidate();
}

// An arrow moves one item, the track beside the thumb a page, and the thumb follows the finger.
void ListBox::onScrollBar(int y)
{
    auto bar = scrollBarParts();
    if (y < bar.up.bottom) {
        scrollBy(-1);
    } else if (y >= bar.down.top) {
        scrollBy(1);
    } else if (y < bar.thumb.top) {
        scrollTo(pageAbove(m_top));
    } else if (y >= bar.thumb.bottom) {
        // The first row that was not wholly shown becomes the top: with the top at 0 and 3 rows
        // fitting, it is row 3.
        scrollTo(m_top + rowsFrom(m_top));
    } else {
        // Where in the thumb it was grabbed, so that it does not jump under the pointer. A grab at
        // its very top stores 0 and still counts as held.
        m_thumbGrab = y - bar.thumb.top;
        SetCapture(hwnd());
    }
}

void ListBox::dragThumb(int y)
{
    auto bar = scrollBarParts();
    // The way the thumb can go is the track less the thumb's own length. When nothing is left
    // there is no position to work out, and the division below would be by 0.
    int travel = (bar.down.top - bar.up.bottom) - (bar.thumb.bottom - bar.thumb.top);
    if (travel <= 0)
        return;
    int offset = std::clamp(y - *m_thumbGrab - bar.up.bottom, 0, travel);
    // Half of `travel` is added to round to the nearest row. With a travel of 100 and a last top
    // of 10, an offset of 37 gives (370 + 50) / 100 = 4.
    scrollTo((offset * lastTop() + travel / 2) / travel);
}

// An arrow moves the lines by a few characters, the track beside the thumb by a page.
void ListBox::onHorizontalBar(int x)
{
    constexpr int kArrowStep = 16;
    auto area = listArea();
    int arrow = GetSystemMetrics(SM_CXHSCROLL);
    int page = area.right - area.left;
    if (x < area.left + arrow)
        scrollAcross(-kArrowStep);
    else if (x >= area.right - arrow)
        scrollAcross(kArrowStep);
    else
        scrollAcross(x < (area.left + area.right) / 2 ? -page : page);
}

void ListBox::scrollAcross(int pixels)
{
    auto area = listArea();
    // The furthest offset brings the right end of the lines to the right edge: an extent of 500 in
    // a list 200 wide stops at 300. Lines that fit keep it at 0.
    auto left = std::clamp(m_left + pixels, 0, std::max(0, m_extent - (area.right - area.left)));
    if (left == m_left)
        return;
    m_left = left;
    invalidate();
}

void ListBox::setHorizontalExtent(int extent)
{
    m_extent = std::max(0, extent);
    // A new extent starts again at the left edge. The bar itself may come or go with it, hence the
    // repaint even when the offset was 0 already.
    m_left = 0;
    scrollAcross(0);
    invalidate();
}

// Items of variable height count by their own heights: the whole items shown from `top`, at least one.
int ListBox::rowsFrom(int top) const
{
    auto area = listArea();
    int room = area.bottom - area.top;
    int rows = 0;
    for (auto i = static_cast<std::size_t>(std::max(0, top)); i < m_items.size(); ++i) {
        room -= m_items[i].height;
        // A row cut off at the bottom does not count: with 50 pixels of room and rows of 16, three
        // fit and 2 pixels are left.
        if (room < 0)
            break;
        ++rows;
    }
    // With no rows from `top` on, the loop has not touched `room`, and the answer is how many rows
    // of the default height would fit.
    if (rows == 0 && static_cast<std::size_t>(std::max(0, top)) >= m_items.size())
        rows = room / std::max(1, m_itemHeight);
    return std::max(1, rows);
}

// The highest top that still fills the list: from it the last item is wholly shown.
int ListBox::lastTop() const
{
    auto area = listArea();
    int room = area.bottom - area.top;
    auto top = static_cast<int>(m_items.size());
    // Fills the room from the last row upwards. Ten rows of 16 in 50 pixels take rows 9, 8 and 7,
    // so the last top is 7.
    while (top > 0 && room - m_items[static_cast<std::size_t>(top - 1)].height >= 0) {
        room -= m_items[static_cast<std::size_t>(top - 1)].height;
        --top;
    }
    // A last row taller than the list would leave `top` at the count; it is then shown as the top
    // row. An empty list gives 0.
    return std::min(top, std::max(0, static_cast<int>(m_items.size()) - 1));
}

// The top that shows the page of items just above `top`.
int ListBox::pageAbove(int top) const
{
    auto area = listArea();
    int room = area.bottom - area.top;
    int first = top;
    while (first > 0 && room - m_items[static_cast<std::size_t>(first - 1)].height >= 0) {
        room -= m_items[static_cast<std::size_t>(first - 1)].height;
        --first;
    }
    // When even the row above does not fit, it still moves up by one, so the page step never
    // stands still. From 7, with three rows fitting, it gives 4.
    return first < top ? first : top - 1;
}

int ListBox::itemTop(int index) const
{
    auto area = listArea();
    int y = area.top;
    if (index >= m_top) {
        for (int i = m_top; i < index && i < static_cast<int>(m_items.size()); ++i)
            y += m_items[static_cast<std::size_t>(i)].height;
        return y;
    }
    // Rows scrolled off the top get places above the list, found by adding up their heights
    // backwards from the top row.
    for (int i = index; i < m_top; ++i)
        y -= m_items[static_cast<std::size_t>(i)].height;
    return y;
}

int ListBox::indexAtY(int y) const
{
    auto area = listArea();
    // Points on the frame or on the horizontal bar give no row. The x is not looked at, so callers
    // test it themselves.
    if (y < area.top || y >= area.bottom)
        return -1;
    int top = area.top;
    for (auto i = static_cast<std::size_t>(m_top); i < m_items.size(); ++i) {
        top += m_items[i].height;
        if (y < top)
            return static_cast<int>(i);
    }
    return -1;
}

// Inside the frame, scroll bars included.
RECT ListBox::framedArea() const
{
    auto area = clientRect();
    bool framed = (style() & WS_BORDER) || (GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    if (framed)
        InflateRect(&area, -classic::kFieldBorder, -classic::kFieldBorder);
    else if (m_combo)
        InflateRect(&area, -1, -1);
    return area;
}

// The part left for the rows. The bars are asked about on each call, so it follows changes to the
// rows, the extent and the style.
RECT ListBox::listArea() const
{
    auto area = framedArea();
    if (hasScrollBar())
        area.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (hasHorizontalBar())
        area.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    return area;
}

bool ListBox::hasHorizontalBar() const
{
    if (!(style() & WS_HSCROLL))
        return false;
    // Takes off the vertical bar by itself and does not use listArea, which calls this method and
    // would recurse without end.
    auto area = framedArea();
    if (hasScrollBar())
        area.right -= GetSystemMetrics(SM_CXVSCROLL);
    return m_extent > area.right - area.left;
}

bool ListBox::hasScrollBar() const
{
    if (!(style() & WS_VSCROLL))
        return false;
    // With LBS_DISABLENOSCROLL the bar keeps its place even when all rows fit.
    if (style() & LBS_DISABLENOSCROLL)
        return true;
    // Works from the client area and not from listArea, which asks this method in turn.
    auto client = clientRect();
    int total = 0;
    for (const auto& item : m_items)
        total += item.height;
    return total > client.bottom - client.top - 2 * classic::kFieldBorder;
}

void ListBox::paint(HDC dc)
{
    auto client = clientRect();
    auto brush = controlColor(dc, WM_CTLCOLORLISTBOX);
    bool framed = (style() & WS_BORDER) || (GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    if (framed) {
        classic::sunkenField(dc, client, brush);
    } else {
        FillRect(dc, &client, brush);
        if (m_combo)
            FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    auto area = listArea();
    auto saved = SaveDC(dc);
    // The last row may be only partly in sight. The clip keeps it, and rows moved sideways, off
    // the frame and the bars.
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    int y = area.top;
    // Rows reach to the extent or to the list's edge, whichever is further, and are then moved by
    // the offset. In a list from 0 to 200 with an extent of 500 and an offset of 100, a row runs
    // from -100 to 400.
    const int right = std::max(area.right, area.left + m_extent) - m_left;
    for (auto i = static_cast<std::size_t>(m_top); i < m_items.size() && y < area.bottom; ++i) {
        RECT rect{area.left - m_left, y, right, y + m_items[i].height};
        paintItem(dc, static_cast<int>(i), rect);
        y = rect.bottom;
    }
    // The clip has to go before the bars are drawn, as they lie outside it.
    RestoreDC(dc, saved);
    if (hasScrollBar())
        paintScrollBar(dc);
    if (hasHorizontalBar())
        paintHorizontalBar(dc);
}

void ListBox::paintItem(HDC dc, int index, const RECT& rect)
{
    const auto& item = m_items[static_cast<std::size_t>(index)];
    bool selected = isMultiple() ? item.selected : index == m_current;
    bool focused = (hasFocus() || m_combo) && index == m_caret;
    // An owner-drawn row is left wholly to the owner: no background, text or focus rectangle is
    // drawn here. The state flags tell it what to show.
    if (isOwnerDraw()) {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ownerType();
        draw.CtlID = ownerId();
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = (selected ? ODS_SELECTED : 0) | (focused && hasFocus() ? ODS_FOCUS : 0) |
                         (isEnabled() ? 0 : ODS_DISABLED);
        draw.hwndItem = hwnd();
        draw.hDC = dc;
        draw.rcItem = rect;
        draw.itemData = item.data;
        if (auto target = notifyTarget())
            SendMessageW(target, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    if (selected) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    RECT textRect = rect;
    textRect.left += 2;
    SetBkMode(dc, TRANSPARENT);
    // CLR_INVALID marks that the colour was set above for a selected row and is not put back
    // below.
    auto old = selected ? CLR_INVALID : SetTextColor(dc, GetSysColor(isEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // DT_NOPREFIX draws an "&" in the text as it stands.
    DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
    if (old != CLR_INVALID)
        SetTextColor(dc, old);
    if (focused && hasFocus())
        DrawFocusRect(dc, &rect);
}

// Painting, pressing and dragging all take the bar's layout from here, so the thumb is grabbed
// where it was drawn.
ListBox::ScrollBarParts ListBox::scrollBarParts() const
{
    auto area = listArea();
    ScrollBarParts parts;
    parts.bar = {area.right, area.top, area.right + GetSystemMetrics(SM_CXVSCROLL), area.bottom};
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    parts.up = {parts.bar.left, parts.bar.top, parts.bar.right, parts.bar.top + arrow};
    parts.down = {parts.bar.left, parts.bar.bottom - arrow, parts.bar.right, parts.bar.bottom};
    auto count = static_cast<int>(m_items.size());
    int track = parts.down.top - parts.up.bottom;
    int last = lastTop();
    // With nothing to scroll, or a track too short for the smallest thumb of 8 pixels, the thumb
    // is not set. The test also keeps `last` from being 0 in the division below.
    if (last <= 0 || track <= 8)
        return parts;
    // The thumb takes the share of rows in sight: 5 of 20 on a track of 100 give 25 pixels. With
    // the last top at 15 and the top there too, it starts 75 pixels down and touches the lower
    // arrow. A top set beyond `last` is held to it.
    int thumb = std::clamp(track * rowsFrom(m_top) / std::max(1, count), 8, track);
    int position = parts.up.bottom + (track - thumb) * std::min(m_top, last) / last;
    parts.thumb = {parts.bar.left, position, parts.bar.right, position + thumb};
    return parts;
}

void ListBox::paintScrollBar(HDC dc)
{
    auto parts = scrollBarParts();
    FillSolidRect(dc, &parts.bar, GetSysColor(COLOR_3DLIGHT));
    classic::arrowButton(dc, parts.up, classic::Arrow::Up, false, isEnabled());
    classic::arrowButton(dc, parts.down, classic::Arrow::Down, false, isEnabled());
    if (!IsRectEmpty(&parts.thumb))
        classic::buttonFrame(dc, parts.thumb, false, false);
}

void ListBox::paintHorizontalBar(HDC dc)
{
    auto area = listArea();
    // The bar lies just under the rows and as wide as they are, so it leaves the corner beside the
    // vertical bar free.
    RECT bar{area.left, area.bottom, area.right, area.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    FillSolidRect(dc, &bar, GetSysColor(COLOR_3DLIGHT));
    int arrow = GetSystemMetrics(SM_CXHSCROLL);
    RECT left{bar.left, bar.top, bar.left + arrow, bar.bottom};
    RECT right{bar.right - arrow, bar.top, bar.right, bar.bottom};
    classic::arrowButton(dc, left, classic::Arrow::Left, false, isEnabled());
    classic::arrowButton(dc, right, classic::Arrow::Right, false, isEnabled());
    int track = right.left - left.right;
    int page = area.right - area.left;
    if (track <= 8)
        return;
    // The thumb is to the track as the list's width is to the extent. A track of 168 with a page
    // of 200 and an extent of 500 gives 67 pixels, and at the furthest offset, 300, it starts 101
    // pixels along and meets the right arrow.
    int thumb = std::max(8, track * page / std::max(1, m_extent));
    int position = left.right + (track - thumb) * m_left / std::max(1, m_extent - page);
    RECT box{position, bar.top, position + thumb, bar.bottom};
    classic::buttonFrame(dc, box, false, false);
}
