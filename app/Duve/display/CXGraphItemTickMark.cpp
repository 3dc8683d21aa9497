/*
 * Draws an event's segment, plain or with arrows at both ends, and its label, and works out where
 * that label would lie. The label functions all start from HalfHeight and the segment's ends, so
 * the rectangle used for planning agrees with the drawn text. The chosen drop must be set before
 * Draw, which uses it for both m_rcLabel and the text.
 */
#include "app/Duve/display/CXGraphItemTickMark.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPen.h"
#include "platform/gdi/GdiApi.h"

#include <cstdlib>

BOOL CXGraphItemTickMark::HitTest(const POINT* point)
{
    return m_bSelectable && std::abs(m_ptPos.x - point->x) <= 20;
}

int CXGraphItemTickMark::HalfHeight(HDC dc) const
{
    SIZE extent{1, 1};
    GetWindowExtEx(dc, &extent);
    double scale = 1.0;
    // An extent of 1 by 1 is the default pixel mapping, and also what remains if the call fails.
    // With 1080 rows the scale is 1.6875, so length 30 gives a half height of 25; under another
    // mapping it stays 15.
    if (extent.cx == 1 && extent.cy == 1)
        scale = GetDeviceCaps(dc, VERTRES) * 0.0015625;
    return static_cast<int>((m_nLength / 2) * scale);
}

int CXGraphItemTickMark::segmentTop(int half) const
{
    // A negative offset lengthens the plain segment upwards and a positive one downwards; arrow
    // styles ignore it. With y 200, half 25 and offset -8 the segment runs from 167 to 225.
    return m_nStyle == 0 ? m_ptPos.y - half + (m_nOffset < 0 ? m_nOffset : 0) : m_ptPos.y - half;
}

int CXGraphItemTickMark::segmentBottom(int half) const
{
    return m_nStyle == 0 ? m_ptPos.y + half + (m_nOffset > 0 ? m_nOffset : 0) : m_ptPos.y + half;
}

SIZE CXGraphItemTickMark::labelSize(HDC dc) const
{
    SIZE size{0, 0};
    if (m_strLabel.IsEmpty())
        return size;
    const int saved = SaveDC(dc);
    if (m_pFont)
        SelectObject(dc, static_cast<HFONT>(*m_pFont));
    GetTextExtentPoint32A(dc, m_strLabel.GetString(), m_strLabel.GetLength(), &size);
    RestoreDC(dc, saved);
    return size;
}

RECT CXGraphItemTickMark::LabelRectAt(HDC dc, int drop) const
{
    const SIZE size = labelSize(dc);
    const int top = segmentBottom(HalfHeight(dc)) + m_nGap + drop;
    const int left = m_ptPos.x - size.cx / 2;
    return RECT{left, top, left + size.cx, top + size.cy};
}

int CXGraphItemTickMark::AboveDrop(HDC dc) const
{
    const int half = HalfHeight(dc);
    // For a segment from 175 to 225, gap 10 and label height 16 this is 149 - 235 = -86, which
    // puts the label's foot 10 above the segment.
    return (segmentTop(half) - m_nGap - labelSize(dc).cy) - (segmentBottom(half) + m_nGap);
}

void CXGraphItemTickMark::Draw(CDC* dc)
{
    m_ptDrawn = m_ptPos;
    if (!m_bVisible)
        return;
    HDC hdc = dc->GetSafeHdc();
    const int half = HalfHeight(hdc);
    m_rcLabel = m_strLabel.IsEmpty() ? RECT{0, 0, 0, 0} : LabelRectAt(hdc, m_nLabelDrop);
    const int saved = SaveDC(hdc);
    SetTextAlign(hdc, m_nAlign);
    SetBkMode(hdc, TRANSPARENT);
    if (m_pFont)
        SelectObject(hdc, static_cast<HFONT>(*m_pFont));
    if (m_pPen)
        SelectObject(hdc, static_cast<HPEN>(*m_pPen));
    SetTextColor(hdc, m_crColor);
    const int x = m_ptPos.x;
    const int top = segmentTop(half);
    const int bottom = segmentBottom(half);
    if (m_nStyle == 0) {
        MoveToEx(hdc, x, top, nullptr);
        LineTo(hdc, x, bottom);
    } else {
        const int length = m_nStyle == 1 ? 10 : -10;
        drawArrow(hdc, {x, m_ptPos.y - half}, length);
        // drawArrow leaves the current position at the arrow's tip, so the line needs its own
        // start.
        MoveToEx(hdc, x, m_ptPos.y - half, nullptr);
        LineTo(hdc, x, m_ptPos.y + half);
        drawArrow(hdc, {x, m_ptPos.y + half}, length);
    }
    TextOutA(hdc, x, bottom + m_nGap + m_nLabelDrop, m_strLabel.GetString(), m_strLabel.GetLength());
    RestoreDC(hdc, saved);
}

void CXGraphItemTickMark::drawArrow(HDC dc, POINT at, int length) const
{
    MoveToEx(dc, at.x, at.y, nullptr);
    LineTo(dc, at.x + length, at.y);
    const POINT tip{at.x + length, at.y};
    // The head is 5 deep and 10 high: from x 100 with length 10 the tip is at 110 and the base at
    // 105.
    const int base = length > 0 ? tip.x - 5 : tip.x + 5;
    const POINT triangle[] = {tip, {base, tip.y - 5}, {base, tip.y + 5}};
    HRGN region = CreatePolygonRgn(triangle, 3, ALTERNATE);
    HBRUSH fill = CreateSolidBrush(m_crFill);
    FillRgn(dc, region, fill);
    DeleteObject(fill);
    DeleteObject(region);
    // The region fill has no border, so the outline is drawn with the selected pen, returning to
    // the tip to close it.
    const POINT outline[] = {tip, {base, tip.y - 5}, {base, tip.y + 5}, tip};
    Polyline(dc, outline, 4);
}
