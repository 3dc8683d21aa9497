/*
 * Keeps a short segment on the trace by asking the graph window for the trace's height whenever a
 * column is set. Track goes through SetPosition, so a drag follows the curve, and then reports the
 * move as a marker does.
 */
#include "app/Duve/display/CXGraphItemPointer.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>

void CXGraphItemPointer::SetPosition(POINT* point)
{
    // The column is stored before the request, because the message hands the window this item.
    m_ptPos.x = point->x;
    if (m_hWnd)
        point->y = static_cast<LONG>(notify(kItemWantsTraceY));
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires.
    m_ptPos.y = std::clamp<LONG>(point->y, m_rcArea.top, std::max(m_rcArea.top, m_rcArea.bottom));
}

void CXGraphItemPointer::Track(POINT* point)
{
    m_ptPrevious = m_ptPos;
    SetPosition(point);
    reportMove(m_ptPrevious);
}

void CXGraphItemPointer::Draw(CDC* dc)
{
    m_ptDrawn = m_ptPos;
    if (!m_bVisible || !InArea(m_ptPos))
        return;
    HDC hdc = dc->GetSafeHdc();
    const int saved = SaveDC(hdc);
    SetTextAlign(hdc, m_nAlign);
    SetBkMode(hdc, TRANSPARENT);
    if (m_pPen)
        SelectObject(hdc, static_cast<HPEN>(*m_pPen));
    measureLabel(hdc);
    // With length 120 and y 300 the segment runs from 240 to 360, cut at the area's edges.
    MoveToEx(hdc, m_ptPos.x, std::max<int>(m_ptPos.y - m_nLength / 2, m_rcArea.top), nullptr);
    LineTo(hdc, m_ptPos.x, std::min<int>(m_ptPos.y + m_nLength / 2, m_rcArea.bottom));
    RestoreDC(hdc, saved);
}

void CXGraphItemPointer::Invalidate(CWnd* wnd, BOOL force)
{
    if (!wnd || !wnd->m_hWnd || (m_ptDrawn.x == m_ptPos.x && m_ptDrawn.y == m_ptPos.y && !force))
        return;
    if (InArea(m_ptDrawn)) {
        RECT line{m_ptDrawn.x - 1, m_rcArea.top, m_ptDrawn.x + 1, m_rcArea.bottom};
        InvalidateRect(wnd->m_hWnd, &line, TRUE);
    }
    if (InArea(m_ptPos)) {
        RECT line{m_ptPos.x - 1, m_rcArea.top, m_ptPos.x + 1, m_rcArea.bottom};
        InvalidateRect(wnd->m_hWnd, &line, FALSE);
    }
}
