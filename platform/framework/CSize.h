#pragma once
// An extent with the MFC operations over the window layer's SIZE.

#include "platform/win/WinTypes.h"

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} { }
    constexpr CSize(int cx, int cy) : SIZE{cx, cy} { }
    constexpr CSize(SIZE size) : SIZE(size) { }

    friend constexpr bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    constexpr CSize operator+(const CSize& other) const { return {cx + other.cx, cy + other.cy}; }
    constexpr CSize operator-(const CSize& other) const { return {cx - other.cx, cy - other.cy}; }
};
