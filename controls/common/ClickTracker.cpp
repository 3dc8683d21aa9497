#include "controls/common/ClickTracker.h"

#include "platform/win/WinApi.h"

#include <utility>

void ClickTracker::Press(CWnd& window)
{
    window.SetCapture();
    m_pressed = true;
}

bool ClickTracker::Release(CWnd& window)
{
    // Another window may have taken the capture since the press, and that one must keep it.
    if (::GetCapture() == window.m_hWnd)
        ::ReleaseCapture();
    return std::exchange(m_pressed, false);
}

bool ClickTracker::Inside(const CWnd& window, int x, int y, Edges edges)
{
    RECT bounds{};
    window.GetClientRect(&bounds);
    if (edges == Edges::Included)
        return x >= bounds.left && x <= bounds.right && y >= bounds.top && y <= bounds.bottom;
    // In a window 10 pixels wide, x = 10 is outside here but inside with Included.
    return x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom;
}
