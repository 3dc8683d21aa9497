#include "platform/activex/CControlWindow.h"

#include "platform/framework/CPaintDC.h"

// As a user control's window (its ClipControls on, the default): the control's drawing never
// covers its constituent windows, whichever of them paints first.
BOOL CControlWindow::CreateControlWindow(HWND parent, const RECT& rect, UINT id)
{
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN,
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
        reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)));
}

LRESULT CControlWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_owner.OnWindowMessage(message, wParam, lParam, result))
        return result;
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        CRect bounds;
        GetClientRect(&bounds);
        m_owner.OnDraw(&dc, bounds);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return TRUE;
    return CWnd::WindowProc(message, wParam, lParam);
}
