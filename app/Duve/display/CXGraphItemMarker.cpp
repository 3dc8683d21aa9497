/*
 * Draws a vertical line with its letter, tests for the mouse by column alone and repaints just the
 * strips a move touches. Track stores the new place and reportMove tells the graph window. Draw
 * records in m_ptDrawn what is on the screen, and Invalidate compares that with m_ptPos to find
 * the strips to erase and to paint.
 */
#include "app/Duve/display/CXGraphItemMarker.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"

#include <cstdlib>

bool CXGraphItemMarker::InArea(POINT point) const
{
    // All four edges count as inside, so a marker standing exactly on the right edge is still
    // drawn.
    return point.x >= m_rcArea.left && point.x <= m_rcArea.right && point.y >= m_rcArea.top
        && point.y <= m_rcArea.bottom;
}

BOOL CXGraphItemMarker::HitTest(const POINT* point)
{
    return m_bSelectable && std::abs(m_ptPos.x - point->x) <= m_nHitHalfWidth;
}

void CXGraphItemMarker::SetPosition(POINT* point)
{
    m_ptPos = {point->x, m_rcArea.top};
}

void CXGraphItemMarker::Track(POINT* point)
{
    m_ptPrevious = m_ptPos;
    point->y = m_rcArea.top;
    m_ptPos = *point;
    reportMove(m_ptPrevious);
}

void CXGraphItemMarker::reportMove(POINT previous)
{
    if (!m_hWnd)
        return;
    // The right edge is left out here: with an area from 50 to 450, a move from 60 to 50 sends
    // kItemAtLeftEdge and then kItemMoved, while a marker already at 450 sends just kItemMoved.
    const bool wasInside = previous.x >= m_rcArea.left && previous.x < m_rcArea.right;
    if (m_ptPos.x != previous.x && wasInside) {
        if (m_ptPos.x == m_rcArea.left)
            notify(kItemAtLeftEdge);
        else if (m_ptPos.x == m_rcArea.right)
            notify(kItemAtRightEdge);
    }
    notify(kItemMoved);
}

void CXGraphItemMarker::measureLabel(HDC dc)
{
    HGDIOBJ old = m_pFont ? SelectObject(dc, static_cast<HFONT>(*m_pFont)) : nullptr;
    GetTextExtentPoint32A(dc, &m_cLabel, 1, &m_labelSize);
    if (old)
        SelectObject(dc, old);
}

void CXGraphItemMarker::Draw(CDC* dc)
{
    // Recorded even when nothing is drawn, since Invalidate measures the next move from here.
    m_ptDrawn = m_ptPos;
    if (!m_bVisible || !InArea(m_ptPos))
        return;
    HDC hdc = dc->GetSafeHdc();
    const int saved = SaveDC(hdc);
    SetTextAlign(hdc, m_nAlign);
    SetBkMode(hdc, TRANSPARENT);
    if (m_pFont)
        SelectObject(hdc, static_cast<HFONT>(*m_pFont));
    if (m_pPen)
        SelectObject(hdc, static_cast<HPEN>(*m_pPen));
    SetTextColor(hdc, m_crColor);
    measureLabel(hdc);
    const int foot = m_rcArea.bottom - m_labelSize.cy;
    MoveToEx(hdc, m_ptPos.x, m_rcArea.top, nullptr);
    LineTo(hdc, m_ptPos.x, foot);
    TextOutA(hdc, m_ptPos.x, foot, &m_cLabel, 1);
    RestoreDC(hdc, saved);
}

RECT CXGraphItemMarker::labelBox(int x) const
{
    const int top = m_rcArea.bottom - m_labelSize.cy;
    if (m_nAlign == TA_CENTER)
        return {x - m_labelSize.cx / 2 - 1, top, x + m_labelSize.cx + 1, m_rcArea.bottom};
    if (m_nAlign == TA_RIGHT)
        return {x - m_labelSize.cx, top, x, m_rcArea.bottom};
    return {x, top, x + m_labelSize.cx, m_rcArea.bottom};
}

void CXGraphItemMarker::Invalidate(CWnd* wnd, BOOL force)
{
    if (!wnd || !wnd->m_hWnd || (m_ptDrawn.x == m_ptPos.x && !force))
        return;
    HWND hwnd = wnd->m_hWnd;
    // Before the first drawing there is no label size, so it is measured on a borrowed window
    // context.
    if (m_labelSize.cx == 0) {
        HDC dc = GetDC(hwnd);
        measureLabel(dc);
        ReleaseDC(hwnd, dc);
    }
    // The old strip is invalidated with background erase, or the line and letter would stay
    // behind.
    if (InArea(m_ptDrawn)) {
        RECT line{m_ptDrawn.x - 1, m_rcArea.top, m_ptDrawn.x + 1, m_rcArea.bottom};
        RECT label = labelBox(m_ptDrawn.x);
        InvalidateRect(hwnd, &line, TRUE);
        InvalidateRect(hwnd, &label, TRUE);
    }
    if (InArea(m_ptPos)) {
        RECT line{m_ptPos.x - 1, m_rcArea.top, m_ptPos.x + 1, m_rcArea.bottom};
        // Reaches a full label width to both sides, which covers left, centred and right alignment
        // alike.
        RECT label{m_ptPos.x - m_labelSize.cx, m_rcArea.bottom - m_labelSize.cy, m_ptPos.x + m_labelSize.cx,
            m_rcArea.bottom};
        InvalidateRect(hwnd, &line, FALSE);
        InvalidateRect(hwnd, &label, FALSE);
    }
}
