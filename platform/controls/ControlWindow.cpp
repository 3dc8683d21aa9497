/*
 * Answers the messages that controls treat alike and gives derived controls their access to the
 * window. A message comes from procedure<T> into the virtual handle, and what an override leaves
 * goes to handleDefault, which deals with font, focus, enabling and painting and hands the rest to
 * DefWindowProcW. Both paint messages run through paintNow into the derived class's paint. Apart
 * from the font, nothing is cached: style, id, parent and text are read from the window at each
 * call.
 */
#include "platform/controls/ControlWindow.h"

ATOM ControlWindow::registerClass(LPCWSTR name, WNDPROC proc, UINT classStyle)
{
    WNDCLASSEXW description;
    description.style = classStyle | CS_GLOBALCLASS;
    description.lpfnWndProc = proc;
    // Room for the pointer that procedure<T> stores at offset 0 on WM_NCCREATE and reads back for
    // every later message.
    description.cbWndExtra = sizeof(ControlWindow*);
    description.lpszClassName = name;
    return RegisterClassExW(&description);
}

LRESULT ControlWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    return handleDefault(message, wParam, lParam);
}

LRESULT ControlWindow::handleDefault(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT:
        // Only the handle is kept and this class never deletes it, so the sender must keep the
        // font alive while the control uses it.
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<ULONG_PTR>(lParam)))
            invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Enabled state and focus can change how a control looks, so each change asks for a
        // repaint.
        invalidate();
        return 0;
    case WM_ERASEBKGND:
        // Nonzero claims the background is already erased, so paint has to cover the whole client
        // area itself.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region; without it the system would go on sending
        // WM_PAINT.
        auto dc = BeginPaint(m_hwnd, &ps);
        paintNow(dc);
        EndPaint(m_hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintNow(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

void ControlWindow::paintNow(HDC dc)
{
    if (!dc)
        return;
    // Undoes the font selection and whatever paint selects, which matters for WM_PRINTCLIENT,
    // where the DC belongs to the sender.
    auto saved = SaveDC(dc);
    SelectObject(dc, font());
    paint(dc);
    RestoreDC(dc, saved);
}

DWORD ControlWindow::style() const
{
    return static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE));
}

void ControlWindow::setStyle(DWORD style)
{
    SetWindowLongPtrW(m_hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
}

int ControlWindow::id() const
{
    return GetDlgCtrlID(m_hwnd);
}

HWND ControlWindow::parent() const
{
    return GetParent(m_hwnd);
}

bool ControlWindow::isEnabled() const
{
    return IsWindowEnabled(m_hwnd);
}

bool ControlWindow::hasFocus() const
{
    return GetFocus() == m_hwnd;
}

RECT ControlWindow::clientRect() const
{
    RECT rect;
    GetClientRect(m_hwnd, &rect);
    return rect;
}

std::u16string ControlWindow::text() const
{
    // The extra place is for the terminator GetWindowTextW writes: "abc" has length 3, gets a
    // buffer of 4, and the returned count 3 trims it again.
    std::u16string result(static_cast<std::size_t>(GetWindowTextLengthW(m_hwnd)) + 1, u'\0');
    result.resize(static_cast<std::size_t>(GetWindowTextW(m_hwnd, result.data(), static_cast<int>(result.size()))));
    return result;
}

// Without WM_SETFONT a control draws in the dialog font rather than the bold system font.
HFONT ControlWindow::font() const
{
    return m_font ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int ControlWindow::lineHeight() const
{
    auto dc = GetDC(m_hwnd);
    // A DC from GetDC does not carry the control's font, so it is selected for measuring and the
    // old one put back before release.
    auto old = SelectObject(dc, font());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    // The metrics start zeroed, so a failed query ends in the fallback and callers never get a
    // height of 0.
    return metrics.tmHeight > 0 ? metrics.tmHeight : 13;
}

void ControlWindow::invalidate() const
{
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void ControlWindow::notifyCommand(WORD code) const
{
    auto target = parent();
    if (!target)
        return;
    // The id goes in the low word and the code in the high word: id 5 with code 2 gives
    // 0x00020005. The parent handles this before the call returns, and if it destroys the control
    // there, procedure<T> deletes this object.
    SendMessageW(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id()), code), reinterpret_cast<LPARAM>(m_hwnd));
}

LRESULT ControlWindow::notify(NMHDR& header, UINT code) const
{
    header.hwndFrom = m_hwnd;
    header.idFrom = static_cast<UINT_PTR>(id());
    header.code = code;
    auto target = parent();
    if (!target)
        return 0;
    // The parent receives the caller's own structure, so a larger one that begins with this header
    // can carry data both ways.
    return SendMessageW(target, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

HBRUSH ControlWindow::controlColor(HDC dc, UINT message) const
{
    auto target = parent();
    HBRUSH brush = nullptr;
    if (target)
        brush = reinterpret_cast<HBRUSH>(SendMessageW(target, message, reinterpret_cast<WPARAM>(dc),
                                                      reinterpret_cast<LPARAM>(m_hwnd)));
    if (brush)
        return brush;
    // No parent, or one that answers nothing: the colours DefWindowProc would have given.
    return reinterpret_cast<HBRUSH>(DefWindowProcW(m_hwnd, message, reinterpret_cast<WPARAM>(dc),
                                                   reinterpret_cast<LPARAM>(m_hwnd)));
}
