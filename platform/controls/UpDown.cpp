/*
 * Keeps one position within a range and mirrors it in the buddy window's text when UDS_SETBUDDYINT
 * is set. A press on an arrow or an arrow key goes to step, which takes over a number typed in the
 * buddy, lets the parent refuse or change the move through UDN_DELTAPOS, stores the result and
 * reports it as a scroll message. Position changes from the range, position and step messages pass
 * through setPosition, which clamps and rewrites the text. The position getters read the text
 * first, so a typed number counts without a step.
 */
#include "platform/controls/UpDown.h"

#include "platform/controls/ClassicLook.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

LRESULT UpDown::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return onCreate();
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case UDM_SETRANGE:
        // Both ends are signed 16-bit halves, the upper one in the low word: MAKELPARAM(100, 0)
        // gives 100 and 0, and a half of 0xFFFF reads as -1.
        m_upper = static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam)));
        m_lower = static_cast<SHORT>(HIWORD(static_cast<ULONG_PTR>(lParam)));
        // Storing the position again pulls it into the new range: 80 becomes 50 when the range
        // shrinks to 0..50.
        setPosition(m_position);
        return 0;
    case UDM_SETRANGE32:
        m_lower = static_cast<int>(wParam);
        m_upper = static_cast<int>(lParam);
        setPosition(m_position);
        return 0;
    case UDM_GETRANGE:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(m_upper), static_cast<WORD>(m_lower)));
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = m_lower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = m_upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        auto old = m_position;
        setPosition(message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam)))
                                          : static_cast<int>(lParam));
        return old;
    }
    case UDM_GETPOS: {
        bool ok = readBuddy();
        // A non-zero high word tells the caller that the text held no valid number; the low word
        // is then the last good position.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(m_position), ok ? 0 : 1));
    }
    case UDM_GETPOS32: {
        bool ok = readBuddy();
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
        return m_position;
    }
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(setBuddy(reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(m_buddy);
    case UDM_SETBASE: {
        if (wParam != 10 && wParam != 16)
            return 0;
        auto old = m_base;
        m_base = static_cast<int>(wParam);
        // The same position is shown anew in the new base: 255 turns into 0x00FF.
        writeBuddy();
        return old;
    }
    case UDM_GETBASE:
        return m_base;
    case UDM_SETACCEL:
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        auto client = clientRect();
        bool first = isHorizontal() ? GET_X_LPARAM(lParam) < client.right / 2 : GET_Y_LPARAM(lParam) < client.bottom / 2;
        // Up (or right, for a horizontal one) steps forward; the first half of a horizontal one steps back.
        m_pressed = isHorizontal() ? (first ? -1 : 1) : (first ? 1 : -1);
        invalidate();
        step(m_pressed);
        // Capture brings the button-up here even when the pointer has left the arrows, so the
        // arrow does not stay drawn as pressed.
        SetCapture(hwnd());
        return 0;
    }
    case WM_LBUTTONUP:
        if (m_pressed) {
            m_pressed = 0;
            ReleaseCapture();
            invalidate();
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_pressed = 0;
        invalidate();
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_RIGHT)
            step(1);
        else if (wParam == VK_DOWN || wParam == VK_LEFT)
            step(-1);
        return 0;
    default:
        return handleDefault(message, wParam, lParam);
    }
}

LRESULT UpDown::onCreate()
{
    // The buddy of UDS_AUTOBUDDY is the control made just before.
    if (style() & UDS_AUTOBUDDY)
        setBuddy(GetWindow(hwnd(), GW_HWNDPREV));
    return 0;
}

HWND UpDown::setBuddy(HWND buddy)
{
    auto old = m_buddy;
    // A handle that is no window counts as no buddy, and the two calls below then do nothing.
    m_buddy = buddy && IsWindow(buddy) ? buddy : nullptr;
    alignToBuddy();
    writeBuddy();
    return old;
}

// UDS_ALIGNRIGHT and UDS_ALIGNLEFT: the arrows take the buddy's edge, the buddy gives up the room.
void UpDown::alignToBuddy()
{
    if (!m_buddy || !(style() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    RECT buddy;
    GetWindowRect(m_buddy, &buddy);
    POINT topLeft{buddy.left, buddy.top};
    // MoveWindow places children in the parent's client coordinates, while GetWindowRect answers
    // in screen ones.
    ScreenToClient(parent(), &topLeft);
    // Made 0 wide, the arrows take a scroll bar's width, as on Windows.
    int width = clientRect().right > 0 ? clientRect().right : GetSystemMetrics(SM_CXVSCROLL);
    int height = buddy.bottom - buddy.top;
    // The two windows overlap by 2 pixels. A buddy 100 wide at x 10 with arrows 16 wide becomes 86
    // wide; right-aligned arrows then start at 94 and end at 110, the buddy's old right edge.
    int buddyWidth = buddy.right - buddy.left - width + 2;
    if (style() & UDS_ALIGNRIGHT) {
        MoveWindow(m_buddy, topLeft.x, topLeft.y, buddyWidth, height, TRUE);
        MoveWindow(hwnd(), topLeft.x + buddyWidth - 2, topLeft.y, width, height, TRUE);
        return;
    }
    MoveWindow(hwnd(), topLeft.x, topLeft.y, width, height, TRUE);
    MoveWindow(m_buddy, topLeft.x + width - 2, topLeft.y, buddyWidth, height, TRUE);
}

bool UpDown::readBuddy()
{
    // Without a text to mirror, the stored position is the only truth, so this counts as success.
    if (!m_buddy || !(style() & UDS_SETBUDDYINT))
        return true;
    char16_t buffer[32] = {};
    GetWindowTextW(m_buddy, buffer, 32);
    std::string digits;
    for (auto c : std::u16string_view(buffer)) {
        // Separators that writeBuddy puts in are skipped, so "1,234" reads as 1234.
        if (c == u',' || c == u' ')
            continue;
        if (c > 0x7F)
            return false;
        digits.push_back(static_cast<char>(c));
    }
    if (digits.empty())
        return false;
    std::string_view view(digits);
    // from_chars takes no prefix, but writeBuddy writes one in base 16.
    if (m_base == 16 && (view.starts_with("0x") || view.starts_with("0X")))
        view.remove_prefix(2);
    long value = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value, m_base);
    // The whole text must be a number within the range: "12a", or 150 in 0..100, is refused and
    // leaves the position as it was.
    if (error != std::errc() || end != view.data() + view.size() || value < lowest() || value > highest())
        return false;
    m_position = static_cast<int>(value);
    return true;
}

void UpDown::writeBuddy() const
{
    if (!m_buddy || !(style() & UDS_SETBUDDYINT))
        return;
    std::string text;
    if (m_base == 16) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(m_position));
        text = buffer;
    } else {
        text = std::to_string(m_position);
        // Thousands separators, unless UDS_NOTHOUSANDS.
        if (!(style() & UDS_NOTHOUSANDS)) {
            // Starting after the sign keeps a comma from following it: "-123456" becomes
            // "-123,456" and the loop ends at index 1. "1234567" gets commas at 4 and then 1.
            auto digitsStart = text[0] == '-' ? 1 : 0;
            for (auto at = static_cast<int>(text.size()) - 3; at > digitsStart; at -= 3)
                text.insert(static_cast<std::size_t>(at), 1, ',');
        }
    }
    std::u16string wide(text.begin(), text.end());
    SetWindowTextW(m_buddy, wide.c_str());
}

void UpDown::step(int arrows)
{
    readBuddy();
    // With the upper end below the lower one, as in the default range, the up arrow lowers the
    // position.
    int delta = m_upper >= m_lower ? arrows : -arrows;
    NMUPDOWN change;
    change.iPos = m_position;
    change.iDelta = delta;
    if (notify(change.hdr, UDN_DELTAPOS))
        return;
    // The delta is read back from the structure because the parent may have changed it.
    auto target = m_position + change.iDelta;
    // In 0..100, a step from 100 to 101 gives 0 with UDS_WRAP; otherwise it stays at 100 and sends
    // no scroll message.
    if (target > highest())
        target = (style() & UDS_WRAP) ? lowest() : highest();
    if (target < lowest())
        target = (style() & UDS_WRAP) ? highest() : lowest();
    if (target == m_position)
        return;
    setPosition(target);
    auto message = isHorizontal() ? WM_HSCROLL : WM_VSCROLL;
    if (auto owner = parent()) {
        SendMessageW(owner, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_position)),
                     reinterpret_cast<LPARAM>(hwnd()));
        SendMessageW(owner, message, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(m_position)),
                     reinterpret_cast<LPARAM>(hwnd()));
    }
}

void UpDown::setPosition(int position)
{
    m_position = std::clamp(position, lowest(), highest());
    writeBuddy();
}

void UpDown::paint(HDC dc)
{
    auto client = clientRect();
    bool enabled = isEnabled();
    if (isHorizontal()) {
        // The same halving as in the button-down case, so the arrow drawn as pressed is the one
        // that was hit.
        int half = client.right / 2;
        classic::arrowButton(dc, {0, 0, half, client.bottom}, classic::Arrow::Left, m_pressed < 0, enabled);
        classic::arrowButton(dc, {half, 0, client.right, client.bottom}, classic::Arrow::Right, m_pressed > 0, enabled);
        return;
    }
    int half = client.bottom / 2;
    classic::arrowButton(dc, {0, 0, client.right, half}, classic::Arrow::Up, m_pressed > 0, enabled);
    classic::arrowButton(dc, {0, half, client.right, client.bottom}, classic::Arrow::Down, m_pressed < 0, enabled);
}
