/*
 * Refreshes the graph window for an item and reports to it through SendMessage, which returns only
 * after the window has answered.
 */
#include "app/Duve/display/CXGraphItem.h"

#include "platform/framework/CWnd.h"
#include "platform/win/WinApi.h"

void CXGraphItem::Invalidate(CWnd* wnd, BOOL)
{
    if (wnd && wnd->m_hWnd)
        InvalidateRect(wnd->m_hWnd, nullptr, TRUE);
}

LRESULT CXGraphItem::notify(WPARAM kind)
{
    if (!m_hWnd || !IsWindow(m_hWnd))
        return 0;
    return SendMessage(m_hWnd, kGraphItemMessage, kind, reinterpret_cast<LPARAM>(this));
}
