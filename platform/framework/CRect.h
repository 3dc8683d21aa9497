/*
 * Adds geometry to RECT without adding fields, so a CRect goes straight to window-layer calls and
 * a plain RECT converts back to one. Edges are not put in order on construction or change: a
 * rectangle whose left lies past its right has a negative width, counts as empty and contains no
 * point until NormalizeRect swaps them.
 */
#pragma once
// A rectangle with the MFC operations over the window layer's RECT; right and bottom are
// exclusive, as everywhere in the window layer.

#include "platform/framework/CPoint.h"
#include "platform/framework/CSize.h"
#include "platform/win/WinApi.h"

#include <utility>

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} { }
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} { }
    constexpr CRect(const RECT& rect) : RECT(rect) { }
    constexpr CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} { }
    constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} { }

    // No 1 is added because right is exclusive: left 10 and right 30 cover columns 10 to 29, a
    // width of 20.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer halves round toward zero: edges 1 and 4 give 2, edges -4 and -1 give -2.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: {5, 5, 5, 5} is empty but not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(POINT point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT offset) { OffsetRect(offset.x, offset.y); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    // Each edge moves outward by its own amount: {10, 10, 20, 20} with 1, 2, 3, 4 becomes {9, 8,
    // 23, 24}.
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void NormalizeRect();
    bool IntersectRect(const RECT& a, const RECT& b) { return ::IntersectRect(this, &a, &b) != FALSE; }
    bool UnionRect(const RECT& a, const RECT& b) { return ::UnionRect(this, &a, &b) != FALSE; }

    friend constexpr bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    // Points at this object itself, so a function that writes through it changes the rectangle.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

inline void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
