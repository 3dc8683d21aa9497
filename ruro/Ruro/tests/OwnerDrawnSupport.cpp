#include "ruro/Ruro/tests/OwnerDrawnSupport.h"

#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"

namespace ruro::ownerdrawn {

bool RecordingHost::create(int width, int height)
{
    return CreateEx(0, nullptr, "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr) != FALSE;
}

LRESULT RecordingHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_watched.contains(message))
        sent.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
}

Picture::Picture(int width, int height) : m_width(width), m_height(height)
{
    m_dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    m_previous = m_dc.SelectObject(&m_bitmap);
    CRect all(0, 0, width, height);
    m_dc.FillSolidRect(&all, RGB(1, 2, 3));
}

Picture::~Picture() { m_dc.SelectObject(m_previous); }

DRAWITEMSTRUCT Picture::drawRequest(HWND control, UINT itemState, UINT itemAction) const
{
    DRAWITEMSTRUCT request{};
    request.CtlType = ODT_BUTTON;
    request.itemAction = itemAction;
    request.itemState = itemState;
    request.hwndItem = control;
    request.hDC = m_dc.GetSafeHdc();
    request.rcItem = {0, 0, m_width, m_height};
    return request;
}

LPARAM pointAt(int x, int y)
{
    return MAKELPARAM(x, y);
}

void drainQueue()
{
    AfxPumpQueuedMessages();
}

} // namespace ruro::ownerdrawn
