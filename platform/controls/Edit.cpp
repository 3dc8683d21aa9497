/*
 * Implements a text field, single-line or multi-line, on top of m_buffer, which holds the text,
 * caret, selection, undo and limit. handle() receives the messages and passes keys, mouse and
 * scrolling on to helpers, while this class keeps the view: scroll position, margins, format
 * rectangle and password character. textRect() is the common geometry, and positionOf() and
 * indexAt() convert between text indexes and points through it. Typing and pasting meet in type(),
 * and edits end in changed(), which scrolls, notifies the parent and asks for a repaint.
 * Horizontal scrolling is counted in pixels and vertical scrolling in lines.
 */
#include "platform/controls/Edit.h"

#include "platform/controls/ClassicLook.h"
#include "platform/controls/WindowScrollApi.h"

#include <QChar>

#include "platform/win/ClipboardApi.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Returns an empty string when the clipboard cannot be opened or has no Unicode text, so callers
// need no separate failure case.
std::u16string clipboardText(HWND hwnd)
{
    if (!OpenClipboard(hwnd))
        return {};
    std::u16string text;
    if (auto block = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* chars = static_cast<const char16_t*>(GlobalLock(block))) {
            text.assign(chars, GlobalSize(block) / sizeof(char16_t));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    // The block may be larger than its text, so everything from the first zero on is dropped.
    if (auto end = text.find(u'\0'); end != std::u16string::npos)
        text.resize(end);
    return text;
}

void putOnClipboard(HWND hwnd, const std::u16string& text)
{
    if (!OpenClipboard(hwnd))
        return;
    // Besides clearing the old contents, this makes the window the clipboard's owner, which
    // placing new data requires.
    EmptyClipboard();
    auto bytes = (text.size() + 1) * sizeof(char16_t);
    if (auto block = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(block), text.c_str(), bytes);
        GlobalUnlock(block);
        // After success the system owns the block and it must not be freed; it remains ours only
        // when the call fails.
        if (!SetClipboardData(CF_UNICODETEXT, block))
            GlobalFree(block);
    }
    CloseClipboard();
}

} // namespace

LRESULT Edit::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Done before the message is handled, so a tip disappears as soon as the user types, clicks or
    // leaves, whatever the message then does.
    if (message == WM_CHAR || message == WM_KEYDOWN || message == WM_LBUTTONDOWN || message == WM_KILLFOCUS ||
        message == WM_DESTROY)
        m_balloon.hide();
    switch (message) {
    case EM_SHOWBALLOONTIP:
        return showBalloon(lParam);
    case EM_HIDEBALLOONTIP:
        m_balloon.hide();
        return TRUE;
    case WM_TIMER:
        // Timers other than the balloon's belong to the base class.
        if (wParam != EditBalloon::kTimer)
            return handleDefault(message, wParam, lParam);
        m_balloon.hide();
        return 0;
    case WM_CREATE:
        return onCreate(lParam);
    case WM_GETDLGCODE:
        return dialogCode(lParam);
    case WM_SETTEXT:
        m_buffer.setText(lParam ? std::u16string_view(reinterpret_cast<LPCWSTR>(lParam)) : std::u16string_view());
        // The old scroll position refers to text that is gone, so the view returns to the start.
        m_scrollX = 0;
        m_firstLine = 0;
        updateScrollBars();
        invalidate();
        // A multi-line edit keeps quiet about text set by its program, as on Windows.
        if (!isMultiLine()) {
            notifyCommand(EN_UPDATE);
            notifyCommand(EN_CHANGE);
        }
        return TRUE;
    case WM_GETTEXT:
        return getText(wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_buffer.size());
    case WM_CHAR:
        onChar(static_cast<WCHAR>(wParam));
        return 0;
    case WM_KEYDOWN:
        onKeyDown(wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        onMouse(message, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse, so the drag ends here even though no button release will
        // arrive.
        m_dragging = false;
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        onFocus(message == WM_SETFOCUS);
        return 0;
    case EM_GETSEL: {
        // The pointers receive the full 32-bit positions, while the packed return value stops at
        // 65535: a selection from 10 to 70000 returns 10 and 65535.
        auto start = static_cast<DWORD>(m_buffer.selectionStart());
        auto end = static_cast<DWORD>(m_buffer.selectionEnd());
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min<DWORD>(start, 0xFFFF)),
                                             static_cast<WORD>(std::min<DWORD>(end, 0xFFFF))));
    }
    case EM_SETSEL: {
        // -1 as the start removes the selection; -1 as the end selects to the end.
        auto start = static_cast<LONG>(wParam);
        auto end = static_cast<LONG>(lParam);
        if (start < 0)
            m_buffer.select(m_buffer.caret(), m_buffer.caret());
        else
            m_buffer.select(static_cast<std::size_t>(start), end < 0 ? m_buffer.size() : static_cast<std::size_t>(end));
        scrollToCaret();
        invalidate();
        return 0;
    }
    case EM_REPLACESEL:
        if (lParam) {
            // Comes from the program, so read-only does not block it, unlike typing, pasting and
            // clearing. EN_MAXTEXT reports text that did not go in completely, and the usual
            // change notifications follow in either case.
            if (!m_buffer.replaceSelection(reinterpret_cast<LPCWSTR>(lParam), wParam != 0))
                notifyCommand(EN_MAXTEXT);
            changed();
        }
        return 0;
    case EM_LIMITTEXT:
        m_buffer.setLimit(static_cast<std::size_t>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(m_buffer.limit());
    case EM_SETMARGINS:
        return setMargins(wParam, lParam);
    case EM_GETMARGINS:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(m_leftMargin), static_cast<WORD>(m_rightMargin)));
    case EM_SETREADONLY:
        setStyle(wParam ? style() | ES_READONLY : style() & ~ES_READONLY);
        invalidate();
        return TRUE;
    case EM_GETMODIFY:
        return m_buffer.isModified();
    case EM_SETMODIFY:
        m_buffer.setModified(wParam != 0);
        return 0;
    case EM_SETPASSWORDCHAR:
        // A zero character turns masking off. The style bit is kept in step, but display and
        // copying go by m_passwordChar.
        m_passwordChar = static_cast<WCHAR>(wParam);
        setStyle(m_passwordChar ? style() | ES_PASSWORD : style() & ~ES_PASSWORD);
        invalidate();
        return 0;
    case EM_GETPASSWORDCHAR:
        return m_passwordChar;
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(m_buffer.lineCount());
    case EM_LINEINDEX: {
        // A negative number means the line that holds the caret; a line past the last gives -1.
        auto line = static_cast<LONG>(wParam) < 0 ? m_buffer.lineFromChar(m_buffer.caret()) : wParam;
        if (line >= m_buffer.lineCount())
            return -1;
        return static_cast<LRESULT>(m_buffer.lineIndex(line));
    }
    case EM_LINELENGTH: {
        // The parameter is a character index, not a line number, and a negative one again means
        // the caret's line.
        if (static_cast<LONG>(wParam) < 0)
            return static_cast<LRESULT>(m_buffer.lineLength(m_buffer.lineFromChar(m_buffer.caret())));
        return static_cast<LRESULT>(m_buffer.lineLength(m_buffer.lineFromChar(wParam)));
    }
    case EM_LINEFROMCHAR:
        return static_cast<LRESULT>(
            m_buffer.lineFromChar(static_cast<LONG>(wParam) < 0 ? m_buffer.selectionStart() : wParam));
    case EM_GETLINE:
        return getLine(wParam, lParam);
    case EM_GETFIRSTVISIBLELINE:
        return isMultiLine() ? static_cast<LRESULT>(m_firstLine) : 0;
    case EM_POSFROMCHAR: {
        // An index equal to the size is valid: it is the place after the last character, where the
        // caret can stand.
        if (wParam > m_buffer.size())
            return -1;
        auto point = positionOf(wParam);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    }
    case EM_CHARFROMPOS: {
        auto index = indexAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        auto line = m_buffer.lineFromChar(index);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(index), static_cast<WORD>(line)));
    }
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = textRect();
        return 0;
    case EM_SETRECT:
        // A null rectangle returns to the computed one. While a format rectangle is set,
        // textRect() uses it as it is, without borders or margins.
        m_hasFormatRect = lParam != 0;
        if (lParam)
            m_formatRect = *reinterpret_cast<const RECT*>(lParam);
        invalidate();
        return 0;
    case EM_SCROLLCARET:
        scrollToCaret();
        invalidate();
        return TRUE;
    case EM_FMTLINES:
        return static_cast<LRESULT>(wParam);
    case EM_SETTABSTOPS:
        return TRUE;
    case EM_CANUNDO:
        return m_buffer.canUndo();
    case EM_UNDO:
    case WM_UNDO:
        if (!m_buffer.canUndo())
            return FALSE;
        m_buffer.undo();
        changed();
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        m_buffer.emptyUndo();
        return 0;
    case WM_COPY:
        copy();
        return 0;
    case WM_CUT:
        // Cut is copy followed by clear. In a read-only edit the text is still copied but stays,
        // and in a password edit nothing is copied although the selection is removed.
        copy();
        [[fallthrough]];
    case WM_CLEAR:
        if (!isReadOnly() && m_buffer.hasSelection()) {
            m_buffer.replaceSelection({});
            changed();
        }
        return 0;
    case WM_PASTE:
        if (!isReadOnly())
            paste();
        return 0;
    case WM_SIZE:
        // A smaller window can leave the caret outside the view, so it is brought back in before
        // the default handling.
        scrollToCaret();
        return handleDefault(message, wParam, lParam);
    case WM_VSCROLL:
        if (isMultiLine())
            onVerticalBar(LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        if (isMultiLine())
            onHorizontalBar(LOWORD(wParam));
        return 0;
    // The delta is multiplied before it is divided, so partial notches count: with a notch of 120,
    // a delta of 120 scrolls up three lines, 40 scrolls one and 30 none.
    case WM_MOUSEWHEEL:
        if (!isMultiLine())
            return handleDefault(message, wParam, lParam);
        // Three lines a notch, as the system's default.
        scrollTo(static_cast<long>(m_firstLine) - GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA, m_scrollX, true);
        return 0;
    case EM_LINESCROLL:
        if (!isMultiLine())
            return FALSE;
        // Both amounts are signed, the horizontal one in average characters. The program asked for
        // this scroll itself, so no notification is sent.
        scrollTo(static_cast<long>(m_firstLine) + static_cast<LONG>(lParam),
                 m_scrollX + static_cast<int>(static_cast<LONG>(wParam)) * averageCharWidth(), false);
        return TRUE;
    case EM_SCROLL:
        return scrollCommand(LOWORD(wParam));
    default:
        return handleDefault(message, wParam, lParam);
    }
}

LRESULT Edit::onCreate(LPARAM lParam)
{
    auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // The name may be a resource ordinal in place of a pointer, and must not be read as text then.
    // The initial text is set without notifying the parent.
    if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
        m_buffer.setText(create->lpszName);
    if (style() & ES_PASSWORD)
        m_passwordChar = u'*';
    return 0;
}

// Tells the dialog which keys the edit wants. A single-line edit claims characters and arrows,
// leaving Return, Escape and Tab to the dialog; a multi-line one decides by the key in the
// message.
LRESULT Edit::dialogCode(LPARAM lParam) const
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!isMultiLine())
        return code;
    auto* msg = reinterpret_cast<const MSG*>(lParam);
    // Without a key message to judge by, the question is a general one and every key is claimed.
    if (!msg || msg->message != WM_KEYDOWN)
        return code | DLGC_WANTALLKEYS;
    // Tab and Escape stay with the dialog; Return too unless the edit asks for it.
    if (msg->wParam == VK_TAB || msg->wParam == VK_ESCAPE)
        return code;
    if (msg->wParam == VK_RETURN && !(style() & ES_WANTRETURN))
        return code;
    return code | DLGC_WANTALLKEYS;
}

LRESULT Edit::getText(WPARAM bufferChars, LPARAM buffer) const
{
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    if (!out || bufferChars == 0)
        return 0;
    // The size given includes the terminating zero: a buffer of 5 receives 4 characters of
    // "abcdef" and the zero, and 4 is returned.
    auto count = std::min<std::size_t>(m_buffer.size(), bufferChars - 1);
    std::copy_n(m_buffer.text().data(), count, out);
    out[count] = 0;
    return static_cast<LRESULT>(count);
}

// The buffer's first WORD holds its size in characters; the line is copied without a NUL.
LRESULT Edit::getLine(WPARAM line, LPARAM buffer) const
{
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    if (!out)
        return 0;
    // Must be read before the copy, which overwrites this same first character.
    WORD room = static_cast<WORD>(out[0]);
    // A single-line edit ignores the line number and returns its whole text.
    auto text = isMultiLine() ? m_buffer.line(line) : std::u16string_view(m_buffer.text());
    auto count = std::min<std::size_t>(text.size(), room);
    std::copy_n(text.data(), count, out);
    return static_cast<LRESULT>(count);
}

LRESULT Edit::showBalloon(LPARAM tip)
{
    auto* balloon = reinterpret_cast<const EDITBALLOONTIP*>(tip);
    // The structure size has to match exactly; otherwise the tip is refused before its other
    // fields are used.
    if (!balloon || balloon->cbStruct != sizeof(EDITBALLOONTIP))
        return FALSE;
    return m_balloon.show(hwnd(), positionOf(m_buffer.caret()), font(), *balloon) ? TRUE : FALSE;
}

LRESULT Edit::setMargins(WPARAM which, LPARAM margins)
{
    // EC_USEFONTINFO: a small margin, as Windows gives for most fonts.
    auto pick = [&](WORD value) { return value == EC_USEFONTINFO ? kFontMargin : static_cast<int>(value); };
    // Each side changes only when its flag is set, so one margin can be altered without knowing
    // the other.
    if (which & EC_LEFTMARGIN)
        m_leftMargin = pick(LOWORD(static_cast<ULONG_PTR>(margins)));
    if (which & EC_RIGHTMARGIN)
        m_rightMargin = pick(HIWORD(static_cast<ULONG_PTR>(margins)));
    invalidate();
    return 0;
}

// Shortcuts arrive here as control characters and are handled before the read-only test, so
// selecting and copying still work in a read-only edit. Paste, cut and undo are sent as messages
// rather than called, which lets a procedure that subclasses the edit see them.
void Edit::onChar(WCHAR character)
{
    switch (character) {
    case 0x01: // Ctrl+A
        m_buffer.select(0, m_buffer.size());
        invalidate();
        return;
    case 0x03: // Ctrl+C
        copy();
        return;
    case 0x16: // Ctrl+V
        SendMessageW(hwnd(), WM_PASTE, 0, 0);
        return;
    case 0x18: // Ctrl+X
        SendMessageW(hwnd(), WM_CUT, 0, 0);
        return;
    case 0x1A: // Ctrl+Z
        SendMessageW(hwnd(), EM_UNDO, 0, 0);
        return;
    case VK_BACK:
        eraseByKey(true);
        return;
    default:
        break;
    }
    if (isReadOnly())
        return;
    // A line break is stored as a pair, whichever of the two characters arrived; VK_LEFT relies on
    // this to step over both. In a single-line edit the key does nothing.
    if (character == u'\r' || character == u'\n') {
        if (isMultiLine())
            type(u"\r\n");
        return;
    }
    if (character == u'\t' && isMultiLine()) {
        type(u"\t");
        return;
    }
    if (character < 0x20)
        return;
    // Filters typed characters; pasted text reaches type() without passing here.
    if ((style() & ES_NUMBER) && (character < u'0' || character > u'9'))
        return;
    if (style() & ES_UPPERCASE)
        character = QChar::toUpper(character);
    if (style() & ES_LOWERCASE)
        character = QChar::toLower(character);
    type(std::u16string_view(&character, 1));
}

// Moves the caret, with Shift extending the selection. Movement keys leave the switch with break
// and share the scrolling and repaint at the end, while the editing keys return early because
// changed() does that for them.
void Edit::onKeyDown(WPARAM key)
{
    bool extend = shiftDown();
    auto caret = m_buffer.caret();
    switch (key) {
    case VK_LEFT:
        // Without Shift an existing selection collapses to its start and the caret moves no
        // further. Otherwise a line break counts as one step: in "ab\r\ncd" the caret goes from 4
        // to 2.
        if (m_buffer.hasSelection() && !extend)
            m_buffer.moveCaret(m_buffer.selectionStart(), false);
        else if (controlDown())
            m_buffer.moveCaret(m_buffer.wordStart(caret), extend);
        else if (caret > 0)
            m_buffer.moveCaret(caret - ((caret >= 2 && m_buffer.text()[caret - 1] == u'\n') ? 2 : 1), extend);
        break;
    case VK_RIGHT:
        if (m_buffer.hasSelection() && !extend)
            m_buffer.moveCaret(m_buffer.selectionEnd(), false);
        else if (controlDown())
            m_buffer.moveCaret(m_buffer.wordEnd(caret), extend);
        else
            m_buffer.moveCaret(caret + 1, extend);
        break;
    case VK_HOME:
        // A single-line edit treats Home like Ctrl+Home, and End below likewise.
        m_buffer.moveCaret(controlDown() || !isMultiLine() ? 0 : m_buffer.lineIndex(m_buffer.lineFromChar(caret)),
                           extend);
        break;
    case VK_END: {
        auto line = m_buffer.lineFromChar(caret);
        bool toEnd = controlDown() || !isMultiLine();
        m_buffer.moveCaret(toEnd ? m_buffer.size() : m_buffer.lineIndex(line) + m_buffer.lineLength(line), extend);
        break;
    }
    case VK_UP:
    case VK_DOWN:
        if (!isMultiLine())
            return;
        moveVertically(key == VK_UP ? -1 : 1, extend);
        break;
    case VK_DELETE:
        // Shift+Delete cuts, and under VK_INSERT Ctrl copies and Shift pastes, the older
        // equivalents of Ctrl+X, Ctrl+C and Ctrl+V.
        if (extend)
            SendMessageW(hwnd(), WM_CUT, 0, 0);
        else
            eraseByKey(false);
        return;
    case VK_INSERT:
        if (controlDown())
            copy();
        else if (extend)
            SendMessageW(hwnd(), WM_PASTE, 0, 0);
        return;
    default:
        return;
    }
    scrollToCaret();
    invalidate();
}

void Edit::moveVertically(int lines, bool extend)
{
    auto caret = m_buffer.caret();
    auto line = m_buffer.lineFromChar(caret);
    // The column is counted in characters, not pixels, and taken afresh from the caret on each
    // move. Going from column 8 to a line of 3 characters gives column 3, and the next move starts
    // from 3.
    auto column = caret - m_buffer.lineIndex(line);
    if (lines < 0 && line == 0)
        return;
    auto target = lines < 0 ? line - 1 : line + 1;
    if (target >= m_buffer.lineCount())
        return;
    m_buffer.moveCaret(m_buffer.lineIndex(target) + std::min(column, m_buffer.lineLength(target)), extend);
}

void Edit::onMouse(UINT message, LPARAM lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus(hwnd());
        m_buffer.moveCaret(indexAt(point), shiftDown());
        m_dragging = true;
        // Capture keeps the mouse moves coming while the pointer is outside the window, so a drag
        // can select text beyond the view.
        SetCapture(hwnd());
        break;
    case WM_LBUTTONDBLCLK: {
        auto index = indexAt(point);
        // The minimum keeps the position in range when the double click lands after the last
        // character.
        m_buffer.select(m_buffer.wordStart(std::min(index + 1, m_buffer.size())), m_buffer.wordEnd(index));
        break;
    }
    case WM_MOUSEMOVE:
        if (!m_dragging)
            return;
        m_buffer.moveCaret(indexAt(point), true);
        break;
    case WM_LBUTTONUP:
        // A release that follows a double click has no drag to end and no capture to give up.
        if (!m_dragging)
            return;
        // Cleared before the capture is released, since that in turn sends WM_CAPTURECHANGED.
        m_dragging = false;
        ReleaseCapture();
        return;
    default:
        return;
    }
    scrollToCaret();
    invalidate();
}

void Edit::onFocus(bool gained)
{
    // The caret and, without ES_NOHIDESEL, the selection are drawn only while the edit has the
    // focus, so both gaining and losing it need a repaint.
    invalidate();
    notifyCommand(gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

void Edit::type(std::u16string_view text)
{
    if (isReadOnly())
        return;
    // The whole buffer is copied, so that a refused insertion can be taken back with its selection
    // and caret.
    auto before = m_buffer;
    if (!m_buffer.replaceSelection(text))
        notifyCommand(EN_MAXTEXT);
    // Without ES_AUTOVSCROLL a multi-line edit holds no more lines than it shows.
    if (isMultiLine() && !(style() & ES_AUTOVSCROLL) && m_buffer.lineCount() > before.lineCount() &&
        m_buffer.lineCount() > static_cast<std::size_t>(visibleRows())) {
        // With three visible rows and three lines, Return would make a fourth: the copy is
        // restored and EN_MAXTEXT is sent without EN_CHANGE. Text already taller than the view can
        // still be edited, as long as the number of lines does not grow.
        m_buffer = before;
        notifyCommand(EN_MAXTEXT);
        return;
    }
    changed();
}

void Edit::eraseByKey(bool backward)
{
    if (isReadOnly())
        return;
    // When there was nothing to erase, the parent hears nothing.
    if (m_buffer.erase(backward))
        changed();
}

// EN_UPDATE before the new text is shown, EN_CHANGE after.
void Edit::changed()
{
    // Scrolls first, so that both notification handlers find the caret already in view.
    scrollToCaret();
    notifyCommand(EN_UPDATE);
    invalidate();
    notifyCommand(EN_CHANGE);
}

void Edit::copy() const
{
    // A password is never copied out.
    if (m_buffer.hasSelection() && !m_passwordChar)
        putOnClipboard(hwnd(), std::u16string(m_buffer.selectedText()));
}

// A single-line edit takes the clipboard's text up to its first line break, as on Windows.
void Edit::paste()
{
    auto text = clipboardText(hwnd());
    if (!isMultiLine()) {
        // Clipboard text "12\r\n34" enters a single-line edit as "12"; a multi-line edit takes all
        // of it.
        if (auto end = text.find_first_of(u"\r\n"); end != std::u16string::npos)
            text.resize(end);
    }
    type(text);
}

// Gives the area for text in client coordinates. Painting, hit testing, scrolling and the row
// count all start from it, so a change here shifts them together.
RECT Edit::textRect() const
{
    if (m_hasFormatRect)
        return m_formatRect;
    auto rect = clientRect();
    bool framed = (style() & WS_BORDER) || (GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    if (framed)
        InflateRect(&rect, -classic::kFieldBorder, -classic::kFieldBorder);
    rect.left += m_leftMargin;
    rect.right -= m_rightMargin;
    if (!isMultiLine()) {
        // A single line sits in the middle of the field.
        int height = lineHeight();
        int spare = (rect.bottom - rect.top) - height;
        // In a field 25 pixels high with 16-pixel lines, 9 are spare and the text starts 4 lower.
        // The bottom is then set from the line height even when nothing is spare.
        if (spare > 0)
            rect.top += spare / 2;
        rect.bottom = rect.top + height;
    } else if (framed) {
        rect.top += 1;
    }
    return rect;
}

std::u16string Edit::displayed(std::u16string_view line) const
{
    if (!m_passwordChar)
        return std::u16string(line);
    // One mask character stands for each real one, so indexes into the text also fit the displayed
    // string; paintLine() depends on that.
    return std::u16string(line.size(), m_passwordChar);
}

// Measures what is displayed, so in a password edit the widths are those of the mask. The edit's
// font has to be selected first, because a fresh device context has its own default.
int Edit::widthOf(std::u16string_view text) const
{
    if (text.empty())
        return 0;
    auto dc = GetDC(hwnd());
    auto old = SelectObject(dc, font());
    auto shown = displayed(text);
    int width = classic::textWidth(dc, shown);
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
    return width;
}

int Edit::lineOffset(std::u16string_view line) const
{
    auto area = textRect();
    int free = (area.right - area.left) - widthOf(line);
    // A line wider than the area starts at the left edge whatever its alignment, and m_scrollX
    // takes over from there. With 200 pixels of room and a line of 50, centring gives 75 and right
    // alignment 150.
    if (free <= 0)
        return 0;
    switch (style() & (ES_CENTER | ES_RIGHT)) {
    case ES_CENTER:
        return free / 2;
    case ES_RIGHT:
        return free;
    default:
        return 0;
    }
}

POINT Edit::positionOf(std::size_t index) const
{
    auto area = textRect();
    auto line = m_buffer.lineFromChar(index);
    auto start = m_buffer.lineIndex(line);
    auto text = m_buffer.line(line);
    int x = area.left - m_scrollX + lineOffset(text) + widthOf(text.substr(0, index - start));
    int y = area.top + (static_cast<int>(line) - static_cast<int>(m_firstLine)) * lineHeight();
    return {x, y};
}

// The reverse of positionOf(): finds the line from the height, then walks along its characters.
// Points outside the text yield the nearest line and one of its ends.
std::size_t Edit::indexAt(POINT point) const
{
    auto area = textRect();
    std::size_t line = 0;
    if (isMultiLine()) {
        int row = (point.y - area.top) / lineHeight();
        // Limits points above the text to one row up, so that dragging there scrolls a line at a
        // time. With 16-pixel lines, 40 pixels above gives row -2, which is raised to -1.
        auto wanted = static_cast<long>(m_firstLine) + std::max(row, point.y < area.top ? -1 : 0);
        line = static_cast<std::size_t>(std::clamp<long>(wanted, 0, static_cast<long>(m_buffer.lineCount()) - 1));
    }
    auto text = m_buffer.line(line);
    int x = point.x - area.left + m_scrollX - lineOffset(text);
    std::size_t column = 0;
    int previous = 0;
    while (column < text.size()) {
        int next = widthOf(text.substr(0, column + 1));
        // A click belongs to the gap nearest to it. With a first character 10 pixels wide, x = 4
        // gives column 0, and x = 5 already falls after the character.
        if (x < (previous + next) / 2)
            break;
        previous = next;
        ++column;
    }
    return m_buffer.lineIndex(line) + column;
}

// Changes the scroll position by the least that brings the caret into view, and leaves the repaint
// to the caller.
void Edit::scrollToCaret()
{
    auto area = textRect();
    int visible = std::max<int>(1, area.right - area.left);
    auto caret = m_buffer.caret();
    auto line = m_buffer.lineFromChar(caret);
    auto text = m_buffer.line(line);
    int x = widthOf(text.substr(0, caret - m_buffer.lineIndex(line)));
    // With 200 visible pixels and the caret at 250, the offset becomes 51, which puts the caret at
    // 199, the last visible column.
    if (x - m_scrollX > visible - 1)
        m_scrollX = x - visible + 1;
    if (x < m_scrollX)
        m_scrollX = x;
    if (!isMultiLine())
        return;
    auto rows = static_cast<std::size_t>(std::max<int>(1, (area.bottom - area.top) / lineHeight()));
    if (line < m_firstLine)
        m_firstLine = line;
    if (line >= m_firstLine + rows)
        m_firstLine = line - rows + 1;
    updateScrollBars();
}

int Edit::visibleRows() const
{
    auto area = textRect();
    // Counts whole rows alone, but at least one, so that paging moves even in a very low field.
    return std::max<int>(1, (area.bottom - area.top) / lineHeight());
}

int Edit::averageCharWidth() const
{
    // At least one pixel, so that a scroll step is never zero.
    return std::max(1, widthOf(u"x"));
}

// Measures all lines anew on each call, so the cost of scrolling grows with the length of the
// text.
int Edit::widestLine() const
{
    int widest = 0;
    for (std::size_t line = 0; line < m_buffer.lineCount(); ++line)
        widest = std::max(widest, widthOf(m_buffer.line(line)));
    return widest;
}

// The last line may come up to the bottom of the view, no further; the widest line to its right.
void Edit::scrollTo(long firstLine, int x, bool notify)
{
    auto rows = static_cast<long>(visibleRows());
    auto lines = static_cast<long>(m_buffer.lineCount());
    auto line = static_cast<std::size_t>(std::clamp(firstLine, 0L, std::max(0L, lines - rows)));
    auto area = textRect();
    // The extra pixel leaves room for the caret behind the end of the widest line, the same
    // furthest offset that scrollToCaret() can reach.
    int maxX = std::max(0, widestLine() - (area.right - area.left) + 1);
    x = std::clamp(x, 0, maxX);
    // Requests that end at the current position are dropped here, without a notification or
    // repaint.
    if (line == m_firstLine && x == m_scrollX)
        return;
    bool vertical = line != m_firstLine;
    m_firstLine = line;
    m_scrollX = x;
    // One notification is sent per call; when both directions changed, it is the vertical one.
    if (notify)
        notifyCommand(vertical ? EN_VSCROLL : EN_HSCROLL);
    updateScrollBars();
    invalidate();
}

void Edit::onVerticalBar(WORD request)
{
    if (request == SB_THUMBTRACK || request == SB_THUMBPOSITION) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        // The message itself carries just 16 bits of the thumb's position, so the full value is
        // fetched from the bar.
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(hwnd(), SB_VERT, &info);
        scrollTo(info.nTrackPos, m_scrollX, true);
        return;
    }
    scrollCommand(request);
}

// Targets may go below zero or past the end here, because scrollTo() clamps them. The first line
// is passed unchanged, so these scrolls are reported as horizontal.
void Edit::onHorizontalBar(WORD request)
{
    auto area = textRect();
    int page = std::max<int>(1, area.right - area.left);
    int step = averageCharWidth();
    switch (request) {
    case SB_LINELEFT:
        scrollTo(static_cast<long>(m_firstLine), m_scrollX - step, true);
        break;
    case SB_LINERIGHT:
        scrollTo(static_cast<long>(m_firstLine), m_scrollX + step, true);
        break;
    case SB_PAGELEFT:
        scrollTo(static_cast<long>(m_firstLine), m_scrollX - page, true);
        break;
    case SB_PAGERIGHT:
        scrollTo(static_cast<long>(m_firstLine), m_scrollX + page, true);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(hwnd(), SB_HORZ, &info);
        scrollTo(static_cast<long>(m_firstLine), info.nTrackPos, true);
        break;
    }
    default:
        break;
    }
}

// EM_SCROLL and the vertical bar's requests: the lines moved in the low word, TRUE in the high.
LRESULT Edit::scrollCommand(WORD request)
{
    if (!isMultiLine())
        return FALSE;
    long first = static_cast<long>(m_firstLine);
    long rows = visibleRows();
    long target = first;
    switch (request) {
    case SB_LINEUP:
        target = first - 1;
        break;
    case SB_LINEDOWN:
        target = first + 1;
        break;
    case SB_PAGEUP:
        target = first - rows;
        break;
    case SB_PAGEDOWN:
        target = first + rows;
        break;
    case SB_TOP:
        target = 0;
        break;
    case SB_BOTTOM:
        // Deliberately past the last possible first line; scrollTo() pulls it back to the lowest
        // allowed one.
        target = static_cast<long>(m_buffer.lineCount());
        break;
    default:
        return FALSE;
    }
    scrollTo(target, m_scrollX, true);
    auto moved = static_cast<long>(m_firstLine) - first;
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(static_cast<SHORT>(moved)), TRUE));
}

// The bars of WS_VSCROLL and WS_HSCROLL stay shown, disabled when everything fits, as an edit's do.
void Edit::updateScrollBars()
{
    // Setting a bar can resize the client area, and WM_SIZE leads through scrollToCaret() back to
    // this method; the flag stops that circle.
    if (m_updatingBars || !isMultiLine() || !(style() & (WS_VSCROLL | WS_HSCROLL)))
        return;
    m_updatingBars = true;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    if (style() & WS_VSCROLL) {
        // The maximum is inclusive: 20 lines give a range of 0 to 19, and with a page of 6 the
        // thumb ends at 14, the limit used in scrollTo().
        info.nMax = static_cast<int>(m_buffer.lineCount()) - 1;
        info.nPage = static_cast<UINT>(visibleRows());
        info.nPos = static_cast<int>(m_firstLine);
        SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
    }
    if (style() & WS_HSCROLL) {
        auto area = textRect();
        // Together with the page width, this lets the thumb travel as far as the largest offset
        // scrollTo() allows.
        info.nMax = widestLine();
        info.nPage = static_cast<UINT>(std::max<int>(1, area.right - area.left));
        info.nPos = m_scrollX;
        SetScrollInfo(hwnd(), SB_HORZ, &info, TRUE);
    }
    m_updatingBars = false;
}

// Draws background and frame, then the visible lines, then the caret. A read-only or disabled edit
// asks for its colours with the message for static text, so the parent can treat it differently
// from an editable one.
void Edit::paint(HDC dc)
{
    auto client = clientRect();
    bool grey = isReadOnly() || !isEnabled();
    auto brush = controlColor(dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    bool framed = (style() & WS_BORDER) || (GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    if (framed)
        classic::sunkenField(dc, client, brush);
    else
        FillRect(dc, &client, brush);
    // Set after controlColor(), so that the grey of a disabled edit overrides the text colour
    // chosen there.
    if (!isEnabled())
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    auto area = textRect();
    // Confines the clipping to the text. It is undone before the caret is drawn, because the caret
    // may stand in the margin.
    auto saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SetBkMode(dc, TRANSPARENT);
    int height = lineHeight();
    auto lines = isMultiLine() ? m_buffer.lineCount() : 1;
    for (auto line = m_firstLine; line < lines; ++line) {
        int y = area.top + static_cast<int>(line - m_firstLine) * height;
        if (y >= area.bottom)
            break;
        paintLine(dc, line, y, area);
    }
    RestoreDC(dc, saved);
    if (hasFocus())
        paintCaret(dc, area);
}

// The caret stands in the column before its character, in the margin at the start of a line, so
// that it never covers a letter.
void Edit::paintCaret(HDC dc, const RECT& area)
{
    auto caret = positionOf(m_buffer.caret());
    RECT bar{caret.x - 1, caret.y, caret.x, caret.y + lineHeight()};
    // Widened by the margins: at the start of a line the bar lies one pixel left of the text area
    // and would otherwise be cut off.
    RECT field{area.left - m_leftMargin, area.top, area.right + m_rightMargin, area.bottom};
    RECT shown;
    if (IntersectRect(&shown, &bar, &field))
        FillRect(dc, &shown, GetSysColorBrush(COLOR_WINDOWTEXT));
}

// Draws the whole line in the normal colour first, then covers the selected part with a
// highlighted band and draws that part again.
void Edit::paintLine(HDC dc, std::size_t line, int y, const RECT& area)
{
    auto text = m_buffer.line(line);
    auto start = m_buffer.lineIndex(line);
    auto shown = displayed(text);
    int x = area.left - m_scrollX + lineOffset(text);
    TextOutW(dc, x, y, shown.c_str(), static_cast<int>(shown.size()));
    bool showSelection = hasFocus() || (style() & ES_NOHIDESEL);
    if (!showSelection || !m_buffer.hasSelection())
        return;
    // Cuts the selection down to this line and makes it relative to the line's start. For a line
    // at 10 with 5 characters, a selection from 12 to 40 becomes 2 to 5; a selection elsewhere
    // gives two equal values and no band.
    auto from = std::clamp(m_buffer.selectionStart(), start, start + text.size()) - start;
    auto to = std::clamp(m_buffer.selectionEnd(), start, start + text.size()) - start;
    if (from == to)
        return;
    int left = x + widthOf(text.substr(0, from));
    int right = x + widthOf(text.substr(0, to));
    RECT band{left, y, right, y + lineHeight()};
    FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    auto oldColor = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    auto part = shown.substr(from, to - from);
    TextOutW(dc, left, y, part.c_str(), static_cast<int>(part.size()));
    SetTextColor(dc, oldColor);
}
