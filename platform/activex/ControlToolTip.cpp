#include "platform/activex/ControlToolTip.h"

#include "platform/activex/CControlHost.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/GdiApi.h"

namespace {

constexpr UINT kCheckPeriod = 500;
constexpr int kTextMargin = 3;

class ToolTipWindow : public CWnd {
public:
    void track(HWND control)
    {
        if (control == m_target)
            return;
        hide();
        m_target = control;
        SetTimer(ControlToolTip::kCheckTimer, kCheckPeriod, nullptr);
    }

    void hide()
    {
        if (m_hWnd)
            ShowWindow(SW_HIDE);
        m_text.clear();
    }

    void stop()
    {
        hide();
        KillTimer(ControlToolTip::kCheckTimer);
        m_target = nullptr;
    }

    bool shown() const { return m_hWnd && (GetStyle() & WS_VISIBLE); }
    const std::u16string& text() const { return m_text; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == ControlToolTip::kCheckTimer) {
            check();
            return 0;
        }
        if (message == WM_PAINT) {
            paint();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    bool mouseOnTarget() const
    {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        HWND under = ::WindowFromPoint(cursor);
        return under && (under == m_target || ::IsChild(m_target, under));
    }

    void check()
    {
        if (!::IsWindow(m_target) || !mouseOnTarget()) {
            stop();
            return;
        }
        if (!shown())
            show();
    }

    void show()
    {
        CControlSite* site = CControlHost::GetSite(m_target);
        BSTR text = nullptr;
        if (site)
            site->get_ToolTipText(&text);
        m_text.assign(text ? text : u"", SysStringLen(text));
        SysFreeString(text);
        if (m_text.empty())
            return;
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, m_text.c_str(), static_cast<int>(m_text.size()), &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::SetWindowPos(m_hWnd, HWND_TOP, cursor.x, cursor.y + 20, size.cx + 2 * kTextMargin, size.cy + 2 * kTextMargin,
            SWP_NOACTIVATE | SWP_SHOWWINDOW);
        Invalidate();
    }

    void paint()
    {
        CPaintDC dc(this);
        CRect bounds;
        GetClientRect(&bounds);
        HBRUSH back = ::CreateSolidBrush(::GetSysColor(COLOR_INFOBK));
        ::FillRect(dc.m_hDC, &bounds, back);
        ::DeleteObject(back);
        ::FrameRect(dc.m_hDC, &bounds, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        HGDIOBJ old = ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(dc.m_hDC, TRANSPARENT);
        ::SetTextColor(dc.m_hDC, ::GetSysColor(COLOR_INFOTEXT));
        ::TextOutW(dc.m_hDC, kTextMargin, kTextMargin, m_text.c_str(), static_cast<int>(m_text.size()));
        ::SelectObject(dc.m_hDC, old);
    }

    HWND m_target = nullptr;
    std::u16string m_text;
};

ToolTipWindow& popup()
{
    // Kept to the end of the thread without tearing down a window after the window system.
    thread_local auto* window = new ToolTipWindow;
    if (!window->m_hWnd)
        window->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    return *window;
}

} // namespace

namespace ControlToolTip {

void RelayMouse(HWND control, UINT message)
{
    if (message == WM_MOUSEMOVE) {
        popup().track(control);
        return;
    }
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
        popup().hide();
}

HWND Window() { return popup().m_hWnd; }

bool IsShown() { return popup().shown(); }

std::u16string ShownText() { return popup().shown() ? popup().text() : std::u16string(); }

} // namespace ControlToolTip
