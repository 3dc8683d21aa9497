#include "platform/framework/DemoScroll.h"

#include "platform/controls/WindowScrollApi.h"
#include "platform/win/GuiThread.h"
#include "platform/win/ScrollApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>

namespace {

constexpr int kLine = 40;

int lines(int pixels)
{
    return (pixels + kLine - 1) / kLine;
}

int clientExtent(HWND window, int bar)
{
    RECT client {};
    ::GetClientRect(window, &client);
    return bar == SB_HORZ ? client.right : client.bottom;
}

} // namespace

// A bar takes room from the client area: the window grows by it where the screen leaves room, so
// that a design that is only too high needs no horizontal bar.
void DemoScroll::fitToScreen(HWND window)
{
    if (GuiThread::isOffscreen())
        return;
    RECT client {};
    ::GetClientRect(window, &client);
    m_design = {client.right, client.bottom};
    RECT place {};
    ::GetWindowRect(window, &place);
    const SIZE room {::GetSystemMetrics(SM_CXSCREEN) - place.left, ::GetSystemMetrics(SM_CYSCREEN) - place.top};
    const SIZE design {place.right - place.left, place.bottom - place.top};
    const LONG barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const LONG barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    bool vertical = design.cy > room.cy;
    bool horizontal = design.cx > room.cx;
    horizontal = horizontal || (vertical && design.cx + barWidth > room.cx);
    vertical = vertical || (horizontal && design.cy + barHeight > room.cy);
    if (!vertical && !horizontal)
        return;
    m_window = window;
    m_bars = (horizontal ? WS_HSCROLL : 0) | (vertical ? WS_VSCROLL : 0);
    ::SetWindowLongW(window, GWL_STYLE,
        static_cast<LONG>(static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE)) | m_bars));
    ::MoveWindow(window, place.left, place.top, std::min(room.cx, design.cx + (vertical ? barWidth : 0)),
        std::min(room.cy, design.cy + (horizontal ? barHeight : 0)), TRUE);
    setBars();
}

// The bars count lines of kLine pixels, the last one short where the design ends.
void DemoScroll::setBars()
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (!(m_bars & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)))
            continue;
        SCROLLINFO info {};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = lines(designExtent(bar)) - 1;
        info.nPage = static_cast<UINT>(clientExtent(m_window, bar) / kLine);
        info.nPos = m_line[bar];
        SetScrollInfo(m_window, bar, &info, TRUE);
    }
}

bool DemoScroll::handle(UINT message, WPARAM wParam, LPARAM)
{
    if (!m_window || (message != WM_HSCROLL && message != WM_VSCROLL && message != WM_MOUSEWHEEL))
        return false;
    if (message == WM_MOUSEWHEEL) {
        scrollTo(SB_VERT, m_line[SB_VERT] - static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA);
        return true;
    }
    const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
    if (const auto target = ScrollRequestTarget(m_window, bar, LOWORD(wParam), m_line[bar],
            clientExtent(m_window, bar) / kLine, lines(designExtent(bar))))
        scrollTo(bar, *target);
    return true;
}

void DemoScroll::scrollTo(int bar, int line)
{
    const int hidden = std::max(0, designExtent(bar) - clientExtent(m_window, bar));
    m_line[bar] = std::clamp(line, 0, lines(hidden));
    const int origin = std::min(m_line[bar] * kLine, hidden);
    LONG& shown = bar == SB_HORZ ? m_origin.x : m_origin.y;
    const int moved = static_cast<int>(shown) - origin;
    shown = origin;
    if (moved != 0) {
        if (bar == SB_HORZ)
            ::ScrollWindow(m_window, moved, 0, nullptr, nullptr);
        else
            ::ScrollWindow(m_window, 0, moved, nullptr, nullptr);
        // The children the move brought into view draw themselves again, not only the window.
        ::RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    setBars();
}

int DemoScroll::designExtent(int bar) const
{
    return bar == SB_HORZ ? m_design.cx : m_design.cy;
}
