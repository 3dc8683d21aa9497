/*
 * Moves a kSize square about inside a bounding rectangle and draws it as a lens. m_position is the
 * square's top left corner, so its largest x is the right bound less kSize. A press stores the
 * grab offset, each move places the corner from it, and the edges met come back as bits that can
 * be combined.
 */
#include "app/Duve/display/CDragIcon.h"

#include "platform/gdi/GdiApi.h"

#include <algorithm>

namespace {

// Holds `value` at `low` or else at `high` when it passes them: the edge it stopped at, else 0.
int stopAt(LONG& value, LONG low, LONG high, int lowEdge, int highEdge)
{
    // A value exactly on a limit returns 0, so a drag reports an edge only when pushed past it,
    // while Touches also counts resting on it.
    if (value < low) {
        value = low;
        return lowEdge;
    }
    if (value > high) {
        value = high;
        return highEdge;
    }
    return 0;
}

} // namespace

void CDragIcon::SetBounds(const RECT& bounds)
{
    m_bounds = bounds;
    ClampToBounds();
}

bool CDragIcon::HitTest(POINT point) const
{
    return point.x >= m_position.x && point.x <= m_position.x + kSize && point.y >= m_position.y
        && point.y <= m_position.y + kSize;
}

bool CDragIcon::OnLButtonDown(POINT point)
{
    m_bDragging = m_bDraggable && HitTest(point);
    // A press at (110, 60) on an icon at (100, 50) stores (10, 10); moving to (150, 60) then puts
    // the corner at (140, 50).
    if (m_bDragging)
        m_grab = {point.x - m_position.x, point.y - m_position.y};
    return m_bDragging;
}

int CDragIcon::OnMouseMove(POINT point)
{
    if (!m_bDragging)
        return 0;
    m_position = {point.x - m_grab.x, point.y - m_grab.y};
    // With a right bound of 500 the corner stops at 468: a move to 480 is set back and gives
    // kMoved | kRight, 0x10100.
    return kMoved | stopAt(m_position.x, m_bounds.left, m_bounds.right - kSize, kLeft, kRight)
        | stopAt(m_position.y, m_bounds.top, m_bounds.bottom - kSize, kTop, kBottom);
}

int CDragIcon::ClampToBounds()
{
    const int edges = Touches();
    // When the bounds are smaller than the icon, the outer max lets the left and top edges win.
    m_position.x = std::max<LONG>(m_bounds.left, std::min<LONG>(m_position.x, m_bounds.right - kSize));
    m_position.y = std::max<LONG>(m_bounds.top, std::min<LONG>(m_position.y, m_bounds.bottom - kSize));
    return edges;
}

int CDragIcon::Touches() const
{
    int edges = 0;
    if (m_position.x <= m_bounds.left)
        edges |= kLeft;
    if (m_position.x >= m_bounds.right - kSize)
        edges |= kRight;
    if (m_position.y <= m_bounds.top)
        edges |= kTop;
    if (m_position.y >= m_bounds.bottom - kSize)
        edges |= kBottom;
    return edges;
}

// A lens with the arrows of its zoom direction: 366 distance, 367 level, 368 both (402 to 404 on
// the dark scheme).
void CDragIcon::Draw(HDC dc) const
{
    const COLORREF ink = m_bDark ? RGB(0, 255, 0) : RGB(0, 0, 128);
    HPEN pen = CreatePen(PS_SOLID, 2, ink);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int x = m_position.x;
    const int y = m_position.y;
    Ellipse(dc, x + 6, y + 6, x + 22, y + 22);
    MoveToEx(dc, x + 20, y + 20, nullptr);
    LineTo(dc, x + 29, y + 29);
    // An id outside both lists, such as the initial 319, draws the lens without arrows.
    const bool distance = m_nIconId == 366 || m_nIconId == 402 || m_nIconId == 368 || m_nIconId == 403;
    const bool level = m_nIconId == 367 || m_nIconId == 404 || m_nIconId == 368 || m_nIconId == 403;
    if (distance) {
        MoveToEx(dc, x + 1, y + 14, nullptr);
        LineTo(dc, x + 5, y + 14);
        MoveToEx(dc, x + 23, y + 14, nullptr);
        LineTo(dc, x + 27, y + 14);
    }
    if (level) {
        MoveToEx(dc, x + 14, y + 1, nullptr);
        LineTo(dc, x + 14, y + 5);
        MoveToEx(dc, x + 14, y + 23, nullptr);
        LineTo(dc, x + 14, y + 27);
    }
    // The old objects go back first, since a pen must not be deleted while selected; the stock
    // brush needs no deleting.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}
