#pragma once
// A marker over a graph: a vertical line at its position from the top of its area down to the
// letter, which stands at the area's bottom.

#include "print/qvtpr16/CGraphItem.h"

class CPen;

namespace qvtp {

class CGraphItemMarker : public CGraphItem {
public:
    void Draw(CDC& dc) override;
    void DrawThermal(CDC& dc) { Draw(dc); }
    // x from the point; the marker hangs from its area's top.
    void SetPosition(POINT point) { m_position = { point.x, m_area.top }; }
    POINT GetPosition() const { return m_position; }
    int IsInsideBox(POINT point) const
    {
        return point.x >= m_area.left && point.x <= m_area.right && point.y >= m_area.top && point.y <= m_area.bottom;
    }

    char m_letter = 'A';
    UINT m_align = 2;
    RECT m_area {};
    CPen* m_pen = nullptr;

protected:
    POINT m_position {};
};

} // namespace qvtp
