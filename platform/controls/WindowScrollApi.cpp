// SetScrollInfo and its kin over scroll-bar controls: SB_CTL is the control itself, SB_HORZ and
// SB_VERT a control the window layer keeps beside the window's client area, made on first use.

#include "platform/controls/WindowScrollApi.h"

#include "platform/win/WinApi.h"
#include "platform/win/WindowScrollBars.h"

#include <algorithm>

namespace {

// Setters pass make as true and create a missing bar; getters pass false, so a mere question
// creates nothing and finds null.
HWND barControl(HWND hwnd, int bar, bool make)
{
    if (bar == SB_CTL)
        return IsWindow(hwnd) ? hwnd : nullptr;
    if (bar != SB_HORZ && bar != SB_VERT)
        return nullptr;
    if (auto existing = win::windowScrollBar(hwnd, bar))
        return existing;
    if (!make || !IsWindow(hwnd))
        return nullptr;
    // The bar starts without a size and without WS_VISIBLE, so making it shows nothing yet.
    auto control = CreateWindowExW(0, WC_SCROLLBARW, u"", WS_CHILD | (bar == SB_VERT ? SBS_VERT : SBS_HORZ), 0, 0, 0,
                                   0, hwnd, nullptr, nullptr, nullptr);
    // A control the window layer does not take is destroyed at once, or it would stay behind as a
    // stray child.
    if (control && !win::setWindowScrollBar(hwnd, bar, control)) {
        DestroyWindow(control);
        return nullptr;
    }
    return control;
}

DWORD styleBit(int bar)
{
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

} // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    auto control = barControl(hwnd, bar, true);
    if (!control || !info)
        return 0;
    return static_cast<int>(SendMessageW(control, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    auto control = barControl(hwnd, bar, false);
    if (!control || !info)
        return FALSE;
    return static_cast<BOOL>(SendMessageW(control, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}

int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw)
{
    auto control = barControl(hwnd, bar, true);
    return control ? static_cast<int>(SendMessageW(control, SBM_SETPOS, static_cast<WPARAM>(position), redraw)) : 0;
}

int GetScrollPos(HWND hwnd, int bar)
{
    auto control = barControl(hwnd, bar, false);
    return control ? static_cast<int>(SendMessageW(control, SBM_GETPOS, 0, 0)) : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw)
{
    auto control = barControl(hwnd, bar, true);
    if (!control)
        return FALSE;
    SendMessageW(control, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minimum), maximum);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum)
{
    auto control = barControl(hwnd, bar, false);
    if (!minimum || !maximum)
        return FALSE;
    *minimum = 0;
    *maximum = 0;
    // With no bar the range stays 0 to 0, and the call still succeeds.
    if (control)
        SendMessageW(control, SBM_GETRANGE, reinterpret_cast<WPARAM>(minimum), reinterpret_cast<LPARAM>(maximum));
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    // The comma drops ShowWindow's result, which tells the earlier visibility and not success.
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    if (!IsWindow(hwnd))
        return FALSE;
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : styleBit(bar);
    auto changed = show ? (style | bits) : (style & ~bits);
    // Nothing changes, so no WM_SIZE goes out. This also ends the recursion when a WM_SIZE handler
    // asks for the same bars again, since the new style is stored before the message is sent.
    if (changed == style)
        return TRUE;
    SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    // Bars to be shown must exist before they are placed; hiding only clears the style bits and
    // keeps the controls with their state.
    for (int which : {SB_HORZ, SB_VERT}) {
        if (show && (bits & styleBit(which)))
            barControl(hwnd, which, true);
    }
    win::placeWindowScrollBars(hwnd);
    // Measured after the bars are placed, so that WM_SIZE carries the room that is left.
    RECT client;
    GetClientRect(hwnd, &client);
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    auto control = barControl(hwnd, static_cast<int>(bar), false);
    return control ? static_cast<BOOL>(SendMessageW(control, SBM_ENABLE_ARROWS, arrows, 0)) : FALSE;
}

BOOL GetScrollBarInfo(HWND hwnd, LONG object, SCROLLBARINFO* info)
{
    // Any other object becomes -1, for which barControl finds nothing, and the call fails.
    int bar = object == OBJID_HSCROLL ? SB_HORZ : object == OBJID_VSCROLL ? SB_VERT
        : object == OBJID_CLIENT                                          ? SB_CTL
                                                                          : -1;
    auto control = barControl(hwnd, bar, false);
    if (!control || !info)
        return FALSE;
    return static_cast<BOOL>(SendMessageW(control, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(info)));
}

std::optional<int> ScrollRequestTarget(HWND hwnd, int bar, WORD request, int top, int shown, int count)
{
    const int page = std::max(1, shown - 1);
    switch (request) {
    case SB_LINEUP:
        return top - 1;
    case SB_LINEDOWN:
        return top + 1;
    case SB_PAGEUP:
        return top - page;
    case SB_PAGEDOWN:
        return top + page;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        // One past the last line, so it relies on the caller's clamping.
        return count;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        // The bar is asked for the thumb's place because the scroll message itself carries only 16
        // bits of it. Without a bar the zeroed structure yields 0.
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(hwnd, bar, &info);
        return info.nTrackPos;
    }
    default:
        return std::nullopt;
    }
}
