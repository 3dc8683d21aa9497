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

    // What OnMouseMove adds to the edges it met: the icon moved.
    static constexpr int kMoved = 0x10000;

    explicit CDragIcon(POINT position) : m_position(position) { }

    void SetBounds(const RECT& bounds);
    void SetIconId(int id) { m_nIconId = id; }
    int GetIconId() const { return m_nIconId; }
    void SetDark(bool dark) { m_bDark = dark; }
    POINT GetPosition() const { return m_position; }
    // The icon's square, its last row and column included.
    bool HitTest(POINT point) const;
    // A press on a draggable icon grabs it where it was pressed; true when it did.
    bool OnLButtonDown(POINT point);
    // While grabbed, the icon follows the pointer by the point it was grabbed at, its corner kept
    // inside the bounds; the edges it was held back at, with kMoved. 0 when not grabbed.
    int OnMouseMove(POINT point);
    void EndDrag() { m_bDragging = false; }
    bool IsDragging() const { return m_bDragging; }
    void SetDraggable(bool draggable) { m_bDraggable = draggable; }
    // The corner moved inside the bounds; the edges it touches.
    int ClampToBounds();
    int Touches() const;
    void Draw(HDC dc) const;
    RECT GetRect() const { return {m_position.x, m_position.y, m_position.x + kSize, m_position.y + kSize}; }

private:
    POINT m_position;
    POINT m_grab{0, 0};
    RECT m_bounds{0, 0, 0, 0};
    int m_nIconId = 319;
    bool m_bDark = false;
    bool m_bDraggable = true;
    bool m_bDragging = false;
};
