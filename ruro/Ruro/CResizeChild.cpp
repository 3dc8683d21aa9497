#include "ruro/Ruro/CResizeChild.h"

#include <cmath>

namespace {

RECT rectInParent(HWND child)
{
    RECT rect{};
    ::GetWindowRect(child, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::MapWindowPoints(nullptr, ::GetParent(child), corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

} // namespace

void CResizeChild::InitSize(CWnd* parent)
{
    if (!parent || !parent->GetSafeHwnd())
        return;
    FreeArray();
    RECT client{};
    ::GetClientRect(parent->GetSafeHwnd(), &client);
    m_nRefWidth = client.right - client.left;
    m_nRefHeight = client.bottom - client.top;
    GetAllChildPos(parent);
    m_bInit = TRUE;
}

void CResizeChild::GetAllChildPos(CWnd* parent)
{
    for (HWND child = ::GetWindow(parent->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        m_rects.push_back(rectInParent(child));
}

void CResizeChild::ResizeIT(CWnd* parent)
{
    if (!m_bInit || m_nRefWidth == 0 || m_nRefHeight == 0 || !parent || !parent->GetSafeHwnd())
        return;
    RECT client{};
    ::GetClientRect(parent->GetSafeHwnd(), &client);
    float sx = static_cast<float>(client.right - client.left) / static_cast<float>(m_nRefWidth);
    float sy = static_cast<float>(client.bottom - client.top) / static_cast<float>(m_nRefHeight);
    std::size_t i = 0;
    for (HWND child = ::GetWindow(parent->GetSafeHwnd(), GW_CHILD); child && i < m_rects.size();
         child = ::GetWindow(child, GW_HWNDNEXT), ++i) {
        const RECT& r = m_rects[i];
        auto left = static_cast<int>(std::trunc(static_cast<float>(r.left) * sx));
        auto top = static_cast<int>(std::trunc(static_cast<float>(r.top) * sy));
        auto right = static_cast<int>(std::trunc(static_cast<float>(r.right) * sx));
        auto bottom = static_cast<int>(std::trunc(static_cast<float>(r.bottom) * sy));
        ::MoveWindow(child, left, top, right - left, bottom - top, TRUE);
    }
}

void CResizeChild::SetSizeFactor(CSize size)
{
    m_nRefWidth = size.cx;
    m_nRefHeight = size.cy;
}
