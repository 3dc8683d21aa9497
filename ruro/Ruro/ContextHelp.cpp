#include "ruro/Ruro/ContextHelp.h"

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"
#include "platform/win/ShellApi.h"

namespace {

bool inHelpMode()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_bHelpMode;
}

void leaveHelpMode()
{
    CWinApp* app = AfxGetApp();
    if (auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd))
        frame->ExitHelpMode();
    app->m_bHelpMode = FALSE;
}

DWORD helpIdOf(HWND hwnd) { return CWnd::FromHandle(hwnd)->GetWindowContextHelpId(); }

void showPopup(DWORD topic)
{
    leaveHelpMode();
    AfxGetApp()->WinHelp(topic, HELP_CONTEXTPOPUP);
}

POINT unpacked(LPARAM point)
{
    return {static_cast<short>(LOWORD(static_cast<ULONG_PTR>(point))),
        static_cast<short>(HIWORD(static_cast<ULONG_PTR>(point)))};
}

// Windows have no regions here: the rectangle is the whole shape.
bool shows(HWND hwnd, POINT screen)
{
    const bool visible = ::IsWindowVisible(hwnd) || (::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    return visible && ::PtInRect(&rect, screen);
}

LONG areaOf(HWND hwnd)
{
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    return (rect.right - rect.left) * (rect.bottom - rect.top);
}

} // namespace

BOOL ruroHelpEnumChildProc(HWND hwnd, LPARAM point)
{
    const POINT screen = unpacked(point);
    if (!inHelpMode() || !shows(hwnd, screen))
        return TRUE;
    if (::GetWindow(hwnd, GW_CHILD)) {
        ::EnumChildWindows(hwnd, ruroHelpEnumChildProc, point);
        if (inHelpMode() && helpIdOf(hwnd) != 0)
            showPopup(helpIdOf(hwnd));
        return TRUE;
    }
    // Overlapping siblings (a group box around its buttons): the smallest one holding the point.
    HWND chosen = hwnd;
    for (HWND next = ::GetWindow(hwnd, GW_HWNDNEXT); next; next = ::GetWindow(next, GW_HWNDNEXT)) {
        if (::IsWindowVisible(next) && shows(next, screen) && areaOf(next) < areaOf(chosen))
            chosen = next;
    }
    if (helpIdOf(chosen) == 0)
        return TRUE;
    showPopup(helpIdOf(chosen));
    return FALSE;
}

LRESULT ruroHelpHitTest(CWnd* window, LPARAM lParam)
{
    if (!inHelpMode())
        return 0;
    POINT point = unpacked(lParam);
    window->ClientToScreen(&point);
    ::EnumChildWindows(window->GetSafeHwnd(), ruroHelpEnumChildProc, MAKELPARAM(point.x, point.y));
    if (inHelpMode())
        showPopup(window->GetWindowContextHelpId());
    return 0;
}
