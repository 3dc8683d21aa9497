#pragma once
// The graph's zoom tool: a 32 x 32 icon the user drags inside the plot. Touching an edge pans the
// view; the wheel while it is held zooms about it.

#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinTypes.h"

class CDragIcon {
public:
    static constexpr int kSize = 32;
    // Edges the icon touches, as the graph's pan timer reads them.
    static constexpr int kLeft = 0x1;
    static constexpr int kTop = 0x10;
    static constexpr int kRight = 0x100;
    static constexpr int kBottom = 0x1000;

    explicit CDragIcon(POINT position) : m_position(position) { }

    void SetBounds(const RECT& bounds);
    void SetIconId(int id) { m_nIconId = id; }
    int GetIconId() const { return m_nIconId; }
    void SetDark(bool dark) { m_bDark = dark; }
    POINT GetPosition() const { return m_position; }
    bool HitTest(POINT point) const;
    // Moves the icon's centre towards the point, its corner kept inside the bounds.
    void MoveTo(POINT point);
    int Touches() const;
    void Draw(HDC dc) const;
    RECT GetRect() const { return {m_position.x, m_position.y, m_position.x + kSize, m_position.y + kSize}; }

private:
    void clampInside();

    POINT m_position;
    RECT m_bounds{0, 0, 0, 0};
    int m_nIconId = 319;
    bool m_bDark = false;
};
