#pragma once
// A mark at an event of a trace: a short vertical line from its position, ended by a foot at the
// span's start (shape 1) or end (shape 2), with its label beyond the line's far end.

#include "print/qvtpr16/CGraphItem.h"

#include <string>

class CPen;

namespace qvtp {

class CGraphItemTickMark : public CGraphItem {
public:
    // Logical units of the graph's device context; negative lengths go up.
    static constexpr int kDefaultLength = -15;

    int IsHit(POINT point) const;
    void Draw(CDC& dc) override;
    void DrawThermal(CDC& dc) { Draw(dc); }
    int HorizontalDistance(POINT point) const { return point.x > m_position.x ? point.x - m_position.x : m_position.x - point.x; }
    void SetPosition(POINT point) { m_position = point; }
    POINT GetPosition() const { return m_position; }
    void SetLabel(const std::string& text) { m_label = text; }
    const std::string& GetLabel() const { return m_label; }
    void SetLength(int length) { m_length = length; }
    int GetLength() const { return m_length; }

    int m_identifier = 0;
    int m_mode = 0;
    int m_kind = 0;
    int m_shape = 0;
    CPen* m_pen = nullptr;
    COLORREF m_colour = RGB(0, 0, 128);
    COLORREF m_secondColour = RGB(255, 0, 0);
    int m_value = 0;
    int m_placement = 0;

private:
    POINT m_position {};
    std::string m_label;
    int m_length = kDefaultLength;
};

} // namespace qvtp
