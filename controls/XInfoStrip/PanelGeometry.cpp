/*
 * Works out panel positions from plain rectangles and keeps no state between calls. MeasureEdge
 * gives the rectangle from which CalcPanelRects takes the edge thicknesses. The bound and inner
 * pair it fills is the kind LayoutRow shifts sideways, so widths must be known before the row is
 * laid out.
 */
#include "controls/XInfoStrip/PanelGeometry.h"

#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"

namespace xinfostrip {

namespace {

void moveSlot(RowSlot& slot, LONG dx)
{
    if (dx == 0)
        return;
    ::OffsetRect(&slot.bound, dx, 0);
    ::OffsetRect(&slot.inner, dx, 0);
}

// Positions from 1, as the row counts them; count + 1 and 0 when there is none.
size_t nextVisible(const std::vector<RowSlot>& row, size_t position)
{
    for (size_t p = position + 1; p <= row.size(); ++p) {
        if (row[p - 1].visible)
            return p;
    }
    return row.size() + 1;
}

size_t previousVisible(const std::vector<RowSlot>& row, size_t position)
{
    // Counting from 1 leaves 0 free to mean none and stops the unsigned counter before it would
    // wrap.
    for (size_t p = position - 1; p >= 1; --p) {
        if (row[p - 1].visible)
            return p;
    }
    return 0;
}

} // namespace

RECT MeasureEdge(HDC dc, SIZE surface, LONG frameType, LONG borderStyle)
{
    RECT probe{0, -surface.cy - 1, surface.cx, -1};
    if (!::IsRectEmpty(&probe))
        ::DrawEdge(dc, &probe, static_cast<UINT>(frameType), static_cast<UINT>(borderStyle) | ::BF_ADJUST);
    ::OffsetRect(&probe, 0, surface.cy + 1);
    return probe;
}

void CalcPanelRects(const RECT& edge, SIZE surface, LONG w, const RECT& indent, bool autoSize, RECT& bound, RECT& inner)
{
    const LONG leftEdge = edge.left;
    const LONG rightEdge = surface.cx - edge.right;
    // bound.left must be set by the caller. With edges 2 thick, bound.left 10 and a fixed w of 50,
    // inner runs from 12 to 58 and bound ends at 60.
    inner.left = bound.left + leftEdge;
    inner.right = autoSize ? inner.left + indent.left + w + indent.right + rightEdge : bound.left + w - rightEdge;
    bound.right = inner.right + rightEdge;
    bound.top = 0;
    bound.bottom = surface.cy;
    inner.top = edge.top;
    inner.bottom = edge.bottom;
}

RECT TextArea(const RECT& inner, const RECT& indent)
{
    return RECT{inner.left + indent.left, inner.top + indent.top, inner.right - indent.right, inner.bottom - indent.bottom};
}

bool PointInRectInclusive(const RECT& rect, POINT point)
{
    // Without this, the inclusive comparison would find the point 0, 0 inside an all-zero
    // rectangle.
    if (::IsRectEmpty(&rect))
        return false;
    return rect.left <= point.x && point.x <= rect.right && rect.top <= point.y && point.y <= rect.bottom;
}

void LayoutRow(std::vector<RowSlot>& row, LONG width)
{
    size_t first = nextVisible(row, 0);
    size_t last = previousVisible(row, row.size() + 1);
    LONG leftX = 0;
    LONG rightX = width;
    // An empty or wholly hidden row gives first 1 or more and last 0, so the first test also
    // guards the index.
    while (first <= last && !row[last - 1].autoFit) {
        RowSlot& slot = row[last - 1];
        moveSlot(slot, rightX - slot.bound.right);
        rightX = slot.bound.left - kPanelGap;
        last = previousVisible(row, last);
    }
    if (first > last)
        return;
    while (first < last) {
        RowSlot& slot = row[first - 1];
        if (slot.autoFit)
            return;
        moveSlot(slot, leftX - slot.bound.left);
        leftX = slot.bound.right + kPanelGap;
        first = nextVisible(row, first);
    }
    RowSlot& fill = row[last - 1];
    moveSlot(fill, leftX - fill.bound.left);
    // In a width of 200 with panels of 50, 30 (auto-fit) and 40, the last takes 160 to 200 and the
    // first 0 to 50; the middle one moves to 52 and grows by 76 to end at 158. Growth may be
    // negative, which narrows the panel.
    const LONG growth = rightX - fill.bound.right - (last == row.size() ? kPanelGap : 0);
    fill.bound.right += growth;
    fill.inner.right += growth;
}

} // namespace xinfostrip
