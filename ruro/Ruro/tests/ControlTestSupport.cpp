/*
 * Builds a window that stores a copy of each watched message before normal handling, and a white
 * bitmap for drawing tests.
 */
#include "ruro/Ruro/tests/ControlTestSupport.h"

#include "platform/framework/CRect.h"

namespace ruro::testing {

bool NoticeLog::create(int width, int height)
{
    return CreateEx(0, nullptr, "notices", WS_OVERLAPPED | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr) != FALSE;
}

LRESULT NoticeLog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_watched.contains(message))
        notices.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
}

Canvas::Canvas(int width, int height)
{
    m_dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    m_previous = m_dc.SelectObject(&m_bitmap);
    CRect all(0, 0, width, height);
    m_dc.FillSolidRect(&all, RGB(255, 255, 255));
}

// Members are destroyed in reverse order, m_bitmap before m_dc, so the bitmap must leave the DC
// first.
Canvas::~Canvas() { m_dc.SelectObject(m_previous); }

} // namespace ruro::testing
