#pragma once
// A point with the MFC operations over the window layer's POINT.

#include "platform/win/WinTypes.h"

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} { }
    constexpr CPoint(int x, int y) : POINT{x, y} { }
    constexpr CPoint(POINT point) : POINT(point) { }
    // From a packed message lParam: signed 16-bit x in the low word, y in the high word.
    explicit CPoint(LPARAM packed) : POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)} { }

    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    friend constexpr bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    constexpr CPoint operator+(const CPoint& other) const { return {x + other.x, y + other.y}; }
    constexpr CPoint operator-(const CPoint& other) const { return {x - other.x, y - other.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    CPoint& operator+=(const CPoint& other)
    {
        Offset(other.x, other.y);
        return *this;
    }
    CPoint& operator-=(const CPoint& other)
    {
        Offset(-other.x, -other.y);
        return *this;
    }
};
