/*
 * Runs a combo box as a field window around a ComboLBox list, plus an Edit child in the styles
 * that allow typing. The list holds the items and the selection, so most CB_ messages are passed
 * on as their LB_ counterparts and the current row is read back from the list when needed. Keys,
 * clicks, the wheel and the list's own pick message end in setCurrent, which selects the row and
 * copies its text into the edit. Code acting for the user then sends the CBN_ notifications;
 * setCurrent sends none. onCreate must build the list before the edit and layout, and
 * m_fieldHeight must be set before either is placed.
 */
#include "platform/controls/ComboBox.h"

#include "platform/controls/ClassicLook.h"
#include "platform/controls/ListBox.h"

#include <algorithm>

namespace {

// The edit of a combo box hands the keys that work the list to the combo box.
WNDPROC g_editProc = nullptr;

// Subclass procedure of the inner edit. The edit holds the focus, so without it the list keys
// would never reach ComboBox::onKeyDown.
LRESULT comboEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Up, Down and F4 go to the combo box at any time, but Return and Escape only while the list
    // is dropped; otherwise they stay with the edit.
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_F4 ||
                                  ((wParam == VK_RETURN || wParam == VK_ESCAPE) &&
                                   SendMessageW(GetParent(hwnd), CB_GETDROPPEDSTATE, 0, 0))))
        return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    // While the list is dropped the edit claims every key, so that a dialog's keyboard handling
    // does not take Return or Escape for its default or Cancel button.
    if (message == WM_GETDLGCODE && SendMessageW(GetParent(hwnd), CB_GETDROPPEDSTATE, 0, 0))
        return CallWindowProcW(g_editProc, hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
    return CallWindowProcW(g_editProc, hwnd, message, wParam, lParam);
}

} // namespace

LRESULT ComboBox::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return onCreate(reinterpret_cast<const CREATESTRUCTW*>(lParam));
    // The list may already be gone, hence the IsWindow test. Clearing m_list makes forward answer
    // CB_ERR and currentIndex answer -1 from here on.
    case WM_DESTROY:
        if (m_list && IsWindow(m_list))
            DestroyWindow(m_list);
        m_list = nullptr;
        return 0;
    case WM_GETDLGCODE: {
        auto* msg = reinterpret_cast<const MSG*>(lParam);
        // Without an edit the combo box has the focus itself, so it makes the same claim on Return
        // and Escape, again only while dropped.
        bool listKey = msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (m_dropped && listKey ? DLGC_WANTALLKEYS : 0);
    }
    case WM_SETFONT:
        handleDefault(message, wParam, lParam);
        if (m_edit)
            SendMessageW(m_edit, WM_SETFONT, wParam, lParam);
        if (m_list)
            SendMessageW(m_list, WM_SETFONT, wParam, lParam);
        fitRows();
        layout();
        return 0;
    case WM_ENABLE:
        if (m_edit)
            EnableWindow(m_edit, wParam != 0);
        invalidate();
        return 0;
    case WM_WINDOWPOSCHANGING:
        keepFieldHeight(*reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_SIZE:
        layout();
        return 0;
    case WM_SETTEXT:
        return setText(reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
        return getText(wParam, lParam);
    case WM_GETTEXTLENGTH:
        return m_edit ? GetWindowTextLengthW(m_edit) : static_cast<LRESULT>(itemText(currentIndex()).size());
    case WM_COMMAND:
        return onCommand(wParam, lParam);
    case WM_KEYDOWN:
        onKeyDown(wParam);
        return 0;
    case WM_CHAR:
        onChar(static_cast<WCHAR>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        onButtonDown(lParam);
        return 0;
    // One message moves one row, whatever the size of the delta; a positive delta, the wheel
    // turned away from the user, moves up.
    case WM_MOUSEWHEEL:
        if (!m_dropped)
            step(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        onFocus(message == WM_SETFOCUS);
        return 0;
    case ListBox::kPicked:
        picked(static_cast<int>(wParam), true);
        return 0;
    case CB_ADDSTRING:
        return forward(LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING:
        return forward(LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING:
        return forward(LB_DELETESTRING, wParam, lParam);
    case CB_RESETCONTENT:
        forward(LB_RESETCONTENT, 0, 0);
        if (m_edit)
            SetWindowTextW(m_edit, u"");
        invalidate();
        return CB_OKAY;
    case CB_GETCOUNT:
        return forward(LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL:
        return currentIndex();
    case CB_SETCURSEL:
        return setCurrent(wParam);
    case CB_GETLBTEXT:
        return forward(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return forward(LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING:
        return forward(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return forward(LB_FINDSTRINGEXACT, wParam, lParam);
    // The search result goes through setCurrent so that the edit follows the match. LB_ERR and
    // CB_ERR are both -1, so the list's failure can be compared directly.
    case CB_SELECTSTRING: {
        auto found = forward(LB_FINDSTRING, wParam, lParam);
        return found == CB_ERR ? CB_ERR : setCurrent(static_cast<WPARAM>(found));
    }
    case CB_GETITEMDATA:
        return forward(LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA:
        return forward(LB_SETITEMDATA, wParam, lParam);
    case CB_DIR:
        return forward(LB_DIR, wParam, lParam);
    case CB_SETITEMHEIGHT:
        // Index -1 means the selection field, not a row; the cast to LONG accepts it whether or
        // not the caller sign-extended it to pointer size. The field adds its frame and 2 pixels:
        // a height of 18 gives 18 + 4 + 2 = 24, and CB_GETITEMHEIGHT takes the same 6 off again.
        if (static_cast<LONG>(wParam) == -1) {
            m_fieldHeight = std::max(1, static_cast<int>(lParam)) + 2 * classic::kFieldBorder + 2;
            layout();
            return CB_OKAY;
        }
        return forward(LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
        if (static_cast<LONG>(wParam) == -1)
            return m_fieldHeight - 2 * classic::kFieldBorder - 2;
        return forward(LB_GETITEMHEIGHT, wParam, lParam);
    case CB_SHOWDROPDOWN:
        showDropDown(wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped;
    case CB_GETDROPPEDCONTROLRECT: {
        if (!lParam)
            return CB_ERR;
        RECT rect;
        GetWindowRect(hwnd(), &rect);
        // The dropped width is a minimum that never narrows the list below the field. m_dropHeight
        // counts the field too, so the rectangle starts at the field's top.
        rect.right = rect.left + std::max<int>(rect.right - rect.left, m_droppedWidth);
        rect.bottom = rect.top + m_dropHeight;
        *reinterpret_cast<RECT*>(lParam) = rect;
        return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
        m_droppedWidth = static_cast<int>(wParam);
        return std::max<LRESULT>(m_droppedWidth, clientRect().right);
    case CB_GETDROPPEDWIDTH:
        return std::max<LRESULT>(m_droppedWidth, clientRect().right);
    case CB_LIMITTEXT:
        if (m_edit)
            SendMessageW(m_edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        return m_edit ? SendMessageW(m_edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        if (!m_edit)
            return CB_ERR;
        // Both ends travel as 16-bit halves of lParam. Going through SHORT turns 0xFFFF back into
        // -1, which EM_SETSEL treats specially: 0 and -1 select the whole text.
        SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam)))),
                     static_cast<SHORT>(HIWORD(static_cast<ULONG_PTR>(lParam))));
        return TRUE;
    case CB_SETEXTENDEDUI:
        m_extendedUi = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return m_extendedUi;
    default:
        return handleDefault(message, wParam, lParam);
    }
}

// Returning -1 makes the creation of the window fail, which happens when the list or a needed edit
// cannot be made.
LRESULT ComboBox::onCreate(const CREATESTRUCTW* create)
{
    if (!create)
        return -1;
    // Must be taken before the window is shrunk below, as this is the only place the full creation
    // height is kept.
    m_dropHeight = create->cy;
    m_fieldHeight = lineHeight() + 2 * classic::kFieldBorder + 4;
    // The list takes over sorting, string storage and owner drawing, so each of those combo styles
    // is translated into its list box counterpart.
    auto listStyle = WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
    if (style() & CBS_OWNERDRAWFIXED)
        listStyle |= LBS_OWNERDRAWFIXED;
    if (style() & CBS_OWNERDRAWVARIABLE)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    if (style() & CBS_HASSTRINGS)
        listStyle |= LBS_HASSTRINGS;
    if (style() & CBS_SORT)
        listStyle |= LBS_SORT;
    // The simple style keeps its list open as a child under the field: with a height of 150 and a
    // field of 24 the list gets 126. A height smaller than the field gives an empty list, not a
    // negative one.
    if (kind() == CBS_SIMPLE) {
        m_list = CreateWindowExW(0, u"ComboLBox", nullptr, listStyle | WS_CHILD | WS_VISIBLE, 0, m_fieldHeight,
                                 create->cx, std::max(0, create->cy - m_fieldHeight), hwnd(),
                                 reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kListId)), create->hInstance, nullptr);
    } else {
        // A pop-up owned by the combo box: it lies above everything while dropped, and the focus
        // stays in the combo box.
        m_list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, u"ComboLBox", nullptr, (listStyle & ~WS_BORDER) | WS_POPUP, 0, 0,
                                 create->cx, std::max(m_fieldHeight, create->cy - m_fieldHeight), hwnd(), nullptr,
                                 create->hInstance, nullptr);
    }
    if (!m_list)
        return -1;
    fitRows();
    if (hasEdit()) {
        // The 10 by 10 size is only provisional; layout gives the edit its real place at the end.
        m_edit = CreateWindowExW(0, u"Edit", create->lpszName, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10,
                                 hwnd(), reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kEditId)), create->hInstance,
                                 nullptr);
        if (!m_edit)
            return -1;
        // The replaced procedure is stored once and shared by all combo boxes, since their edits
        // are of one class. It has to be in place before layout moves the edit, because
        // comboEditProc hands those messages on to it.
        auto proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_edit, GWLP_WNDPROC,
                                                                reinterpret_cast<LONG_PTR>(&comboEditProc)));
        if (!g_editProc)
            g_editProc = proc;
    }
    // Shrinks the window to its field. The height passed equals m_fieldHeight, so keepFieldHeight
    // leaves m_dropHeight alone.
    if (kind() != CBS_SIMPLE)
        SetWindowPos(hwnd(), nullptr, 0, 0, create->cx, m_fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    layout();
    return 0;
}

// Passes a message to the list and returns its answer unchanged. The field is repainted each time
// because an added, deleted or reset item can change what it shows.
LRESULT ComboBox::forward(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!m_list)
        return CB_ERR;
    auto result = SendMessageW(m_list, message, wParam, lParam);
    InvalidateRect(hwnd(), nullptr, TRUE);
    return result;
}

// Selects a row without notifying the parent; index -1 clears the selection and empties the edit.
// Callers acting for the user send CBN_SELCHANGE themselves and update m_reported.
LRESULT ComboBox::setCurrent(WPARAM index)
{
    auto result = SendMessageW(m_list, LB_SETCURSEL, index, 0);
    updateEditFromSelection();
    invalidate();
    return result;
}

LRESULT ComboBox::setText(LPCWSTR text)
{
    if (m_edit)
        return SetWindowTextW(m_edit, text ? text : u"");
    // A drop-list shows only its items: the text selects the item that has it.
    auto found = SendMessageW(m_list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    if (found == LB_ERR)
        return CB_ERR;
    setCurrent(static_cast<WPARAM>(found));
    return TRUE;
}

LRESULT ComboBox::getText(WPARAM bufferChars, LPARAM buffer) const
{
    if (m_edit)
        return GetWindowTextW(m_edit, reinterpret_cast<LPWSTR>(buffer), static_cast<int>(bufferChars));
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    if (!out || bufferChars == 0)
        return 0;
    auto text = itemText(currentIndex());
    // One place is kept for the terminator: "Monday" into a buffer of 5 copies "Mond" and returns
    // 4.
    auto count = std::min<std::size_t>(text.size(), bufferChars - 1);
    std::copy_n(text.data(), count, out);
    out[count] = 0;
    return static_cast<LRESULT>(count);
}

LRESULT ComboBox::onCommand(WPARAM wParam, LPARAM lParam)
{
    // Notifications of the edit alone are translated; others, such as those of a simple style's
    // child list, stop here. The null test matters for a drop-list, where a null lParam would
    // otherwise match the null m_edit. m_settingEdit mutes changes made by
    // updateEditFromSelection.
    if (reinterpret_cast<HWND>(lParam) != m_edit || !m_edit || m_settingEdit)
        return 0;
    switch (HIWORD(wParam)) {
    case EN_CHANGE:
        notifyCommand(CBN_EDITCHANGE);
        break;
    case EN_UPDATE:
        notifyCommand(CBN_EDITUPDATE);
        break;
    case EN_SETFOCUS:
        notifyCommand(CBN_SETFOCUS);
        break;
    case EN_KILLFOCUS:
        // The list is closed first, so the parent gets CBN_CLOSEUP before CBN_KILLFOCUS.
        showDropDown(false);
        notifyCommand(CBN_KILLFOCUS);
        break;
    default:
        break;
    }
    return 0;
}

void ComboBox::onKeyDown(WPARAM key)
{
    bool alt = GetKeyState(VK_MENU) & 0x8000;
    switch (key) {
    case VK_F4:
        showDropDown(!m_dropped);
        return;
    case VK_UP:
    case VK_DOWN:
        if (alt) {
            showDropDown(!m_dropped);
            return;
        }
        step(key == VK_UP ? -1 : 1);
        return;
    case VK_RETURN:
        if (m_dropped)
            picked(currentIndex(), true);
        return;
    case VK_ESCAPE:
        // Backing out puts back the row that was selected when the list dropped.
        if (m_dropped)
            picked(m_selectionWhenDropped, false);
        return;
    default:
        return;
    }
}

void ComboBox::onChar(WCHAR character)
{
    if (m_edit) {
        SendMessageW(m_edit, WM_CHAR, character, 0);
        return;
    }
    if (character < 0x20)
        return;
    std::u16string prefix(1, character);
    // LB_FINDSTRING begins after the given row and wraps round, so typing the same letter again
    // walks through the items that start with it. If the current row is the only match, it comes
    // back itself and nothing is reported.
    auto found = SendMessageW(m_list, LB_FINDSTRING, static_cast<WPARAM>(currentIndex()),
                              reinterpret_cast<LPARAM>(prefix.c_str()));
    if (found == LB_ERR || found == currentIndex())
        return;
    setCurrent(static_cast<WPARAM>(found));
    m_reported = static_cast<int>(found);
    notifyCommand(CBN_SELCHANGE);
}

void ComboBox::onButtonDown(LPARAM point)
{
    SetFocus(m_edit ? m_edit : hwnd());
    if (kind() == CBS_SIMPLE)
        return;
    auto button = buttonRect();
    bool onButton = PtInRect(&button, {GET_X_LPARAM(point), GET_Y_LPARAM(point)});
    // A drop-list opens from a click anywhere in it; with an edit only the arrow button toggles
    // the list.
    if (kind() == CBS_DROPDOWNLIST || onButton)
        showDropDown(!m_dropped);
}

void ComboBox::onFocus(bool gained)
{
    // The edit takes the focus over, and its EN_SETFOCUS reaches the parent as CBN_SETFOCUS
    // through onCommand. Sending it here as well would report it twice.
    if (gained && m_edit) {
        SetFocus(m_edit);
        SendMessageW(m_edit, EM_SETSEL, 0, -1);
        return;
    }
    invalidate();
    if (m_edit)
        return;
    if (!gained)
        showDropDown(false);
    notifyCommand(gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

// As on Windows, the height a drop-down combo box is given is its dropped list's: the window
// itself stays one field high. A height no taller than the field is the field's own, as code that
// moves or rescales a dialog's children reads it back: the dropped list keeps its height.
void ComboBox::keepFieldHeight(WINDOWPOS& pos)
{
    // A request for exactly the field height is no news about the list and passes through. With a
    // field of 24, a height of 200 sets m_dropHeight to 200 and the window stays at 24.
    if (kind() == CBS_SIMPLE || (pos.flags & SWP_NOSIZE) || pos.cy == m_fieldHeight)
        return;
    if (pos.cy > m_fieldHeight)
        m_dropHeight = pos.cy;
    pos.cy = m_fieldHeight;
}

// A finger picks a row: the rows of the list are as tall as the field it drops from, or as the
// font's line where that is taller. Owner-drawn rows keep the height their owner measured.
void ComboBox::fitRows()
{
    if (!m_list || (style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
        return;
    // For a list without variable rows, one LB_SETITEMHEIGHT sets the height of all rows. A field
    // of 24 and a line of 16 give rows of 24.
    SendMessageW(m_list, LB_SETITEMHEIGHT, 0, std::max(m_fieldHeight, lineHeight()));
}

void ComboBox::showDropDown(bool show)
{
    if (kind() == CBS_SIMPLE || show == m_dropped || !m_list)
        return;
    if (!show) {
        // The flag is cleared before the notification, so a parent that closes the list again from
        // its handler hits the early return.
        m_dropped = false;
        ShowWindow(m_list, SW_HIDE);
        invalidate();
        notifyCommand(CBN_CLOSEUP);
        return;
    }
    // Sent before the selection, width and place are read, so the parent can still fill the list
    // or change its width in the handler.
    notifyCommand(CBN_DROPDOWN);
    // The first copy is what Escape restores; the second lets picked tell whether the choice
    // differs from what the parent knows.
    m_selectionWhenDropped = m_reported = currentIndex();
    RECT field;
    GetWindowRect(hwnd(), &field);
    int width = std::max<int>(field.right - field.left, m_droppedWidth);
    auto place = dropPlace(field);
    SetWindowPos(m_list, HWND_TOP, field.left, place.top, width, place.bottom - place.top,
        SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_dropped = true;
    invalidate();
}

// The dropped list's top and bottom on the screen: the height given, at least one row, below the
// field, or above it when the screen has more room there; as many rows as fit the screen.
RECT ComboBox::dropPlace(const RECT& field) const
{
    const int row = static_cast<int>(SendMessageW(m_list, LB_GETITEMHEIGHT, 0, 0));
    // A row needs 2 pixels more for the list's frame. With a drop height of 100, a field of 24 and
    // rows of 24, wanted is max(76, 26) = 76.
    const int wanted = std::max(m_dropHeight - m_fieldHeight, row + 2);
    const int screen = GetSystemMetrics(SM_CYSCREEN);
    const int below = screen - field.bottom;
    const int above = field.top;
    // The list flips up only if it does not fit below and has more room above. On a screen 600
    // high with the field at 536 to 560, 40 pixels are left below, so a list of 76 goes above,
    // from 460 to 536.
    const bool up = below < wanted && above > below;
    const int height = std::min(wanted, std::max(up ? above : below, row + 2));
    if (up)
        return {0, field.top - height, 0, field.top};
    return {0, field.bottom, 0, field.bottom + height};
}

// The user chose in the list (accept) or backed out of it.
void ComboBox::picked(int index, bool accept)
{
    if (!accept)
        index = m_selectionWhenDropped;
    // An accepted -1 means no row was chosen and leaves the selection alone. A cancelled -1 is
    // applied, as it restores the empty selection.
    if (index >= 0 || !accept)
        setCurrent(static_cast<WPARAM>(index));
    // Choosing the row the parent already knows sends no CBN_SELCHANGE, only CBN_SELENDOK.
    if (accept && index != m_reported) {
        m_reported = index;
        notifyCommand(CBN_SELCHANGE);
    }
    notifyCommand(accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    showDropDown(false);
}

void ComboBox::step(int delta)
{
    auto count = static_cast<int>(SendMessageW(m_list, LB_GETCOUNT, 0, 0));
    if (count == 0)
        return;
    auto current = currentIndex();
    // With nothing selected, either direction goes to the first row. At the ends the clamp gives
    // the current row back: in a list of 3, a step down from row 2 stays at 2 and sends nothing.
    auto target = current < 0 ? 0 : std::clamp(current + delta, 0, count - 1);
    if (target == current)
        return;
    setCurrent(static_cast<WPARAM>(target));
    m_reported = target;
    notifyCommand(CBN_SELCHANGE);
}

void ComboBox::updateEditFromSelection()
{
    if (!m_edit)
        return;
    auto index = currentIndex();
    // The edit changes without telling the parent, as the user did not type.
    auto text = index < 0 ? std::u16string() : itemText(index);
    m_settingEdit = true;
    SetWindowTextW(m_edit, text.c_str());
    m_settingEdit = false;
    // Selecting the whole text lets the next typed character replace it.
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
}

// Places the edit one pixel inside the field; a drop-list paints its own text and has nothing to
// place.
void ComboBox::layout()
{
    if (!m_edit)
        return;
    auto field = fieldRect();
    MoveWindow(m_edit, field.left + 1, field.top + 1, field.right - field.left - 2, field.bottom - field.top - 2, TRUE);
}

int ComboBox::currentIndex() const
{
    return m_list ? static_cast<int>(SendMessageW(m_list, LB_GETCURSEL, 0, 0)) : -1;
}

std::u16string ComboBox::itemText(int index) const
{
    if (index < 0 || !m_list)
        return {};
    auto length = SendMessageW(m_list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    // LB_GETTEXT also writes a terminator, so the buffer has one character more than the text, cut
    // off again afterwards. A failed length query, such as for a row out of range, has already
    // returned an empty string.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    SendMessageW(m_list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

RECT ComboBox::buttonRect() const
{
    auto client = clientRect();
    int height = kind() == CBS_SIMPLE ? m_fieldHeight : client.bottom;
    // The simple style has no button: an empty rectangle at the right edge lets no click hit it
    // and lets fieldRect run the full width.
    if (kind() == CBS_SIMPLE)
        return {client.right, 0, client.right, 0};
    return {client.right - classic::kFieldBorder - GetSystemMetrics(SM_CXVSCROLL), classic::kFieldBorder, client.right - classic::kFieldBorder, height - classic::kFieldBorder};
}

RECT ComboBox::fieldRect() const
{
    auto client = clientRect();
    auto button = buttonRect();
    // The height is capped at m_fieldHeight because a simple combo box's client area also covers
    // its list. For a drop-down of 120 by 24 with a 17-pixel button, the button starts at 101 and
    // the field is 2, 2 to 101, 22.
    return {client.left + classic::kFieldBorder, client.top + classic::kFieldBorder, button.left, std::min<LONG>(client.bottom, m_fieldHeight) - classic::kFieldBorder};
}

void ComboBox::paint(HDC dc)
{
    auto client = clientRect();
    RECT outer{client.left, client.top, client.right, std::min<LONG>(client.bottom, m_fieldHeight)};
    bool enabled = isEnabled();
    auto brush = controlColor(dc, m_edit && enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    if (kind() == CBS_DROPDOWNLIST && enabled)
        brush = controlColor(dc, WM_CTLCOLORLISTBOX);
    classic::sunkenField(dc, outer, brush);
    if (kind() != CBS_SIMPLE)
        classic::arrowButton(dc, buttonRect(), classic::Arrow::Down, m_dropped, enabled);
    // With an edit only the frame and button are painted here, as the child draws the text.
    if (m_edit)
        return;
    auto field = fieldRect();
    InflateRect(&field, -1, -1);
    auto index = currentIndex();
    if (style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = static_cast<UINT>(id());
        // With no selection the item id is -1 cast to UINT, and the owner is still asked to draw
        // the field. ODS_COMBOBOXEDIT tells it that this is the field and not a row of the list.
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = ODS_COMBOBOXEDIT | (hasFocus() && !m_dropped ? ODS_SELECTED | ODS_FOCUS : 0) |
                         (enabled ? 0 : ODS_DISABLED);
        draw.hwndItem = hwnd();
        draw.hDC = dc;
        draw.rcItem = field;
        draw.itemData = index < 0 ? 0 : static_cast<ULONG_PTR>(SendMessageW(m_list, LB_GETITEMDATA, index, 0));
        if (auto owner = parent())
            SendMessageW(owner, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    // The highlight shows only while the list is closed.
    bool highlighted = hasFocus() && !m_dropped;
    if (highlighted) {
        FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    RECT textRect = field;
    textRect.left += 2;
    auto text = itemText(index);
    SetBkMode(dc, TRANSPARENT);
    // Set after the highlight colour, so grey wins for a disabled control.
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (highlighted)
        DrawFocusRect(dc, &field);
}
