#pragma once
// A measurement marker: a vertical line over the plot area with a one-letter label at its foot.

#include "app/Duve/display/CXGraphItem.h"

class CFont;
class CPen;

class CXGraphItemMarker : public CXGraphItem {
public:
    BOOL HitTest(const POINT* point) override;
    void Draw(CDC* dc) override;
    void Track(POINT* point) override;
    void SetPosition(POINT* point) override;
    void Invalidate(CWnd* wnd, BOOL force) override;
    // Asks the graph window to invalidate the marker.
    void Invalidate() { notify(kItemWantsInvalidate); }

    POINT GetPosition() const { return m_ptPos; }
    void SetArea(const RECT& area) { m_rcArea = area; }
    const RECT& GetArea() const { return m_rcArea; }
    void SetLabel(char label) { m_cLabel = label; }
    char GetLabel() const { return m_cLabel; }
    void SetAlign(UINT align) { m_nAlign = align; }
    UINT GetAlign() const { return m_nAlign; }
    void SetFont(CFont* font) { m_pFont = font; }
    void SetPen(CPen* pen) { m_pPen = pen; }
    bool InArea(POINT point) const;
    // The distance the marker stands at (display unit), kept by the graph window.
    double GetDistance() const { return m_dDistance; }
    void SetDistance(double distance) { m_dDistance = distance; }

protected:
    // The edge and move notices after a move from `previous`.
    void reportMove(POINT previous);
    void measureLabel(HDC dc);
    RECT labelBox(int x) const;

    RECT m_rcArea{0, 0, 0, 0};
    POINT m_ptDrawn{0, 0};
    POINT m_ptPrevious{0, 0};
    SIZE m_labelSize{0, 0};
    char m_cLabel = 'A';
    UINT m_nAlign = TA_RIGHT;
    CFont* m_pFont = nullptr;
    CPen* m_pPen = nullptr;
    int m_nHitHalfWidth = 20;
    double m_dDistance = 0.0;
};
