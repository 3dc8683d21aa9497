#pragma once
// The geometry of the panel row, in pixels of the bar's surface (origin 0, 0; W by H): a panel's
// bound and inner rectangles from its width, edge and indents, its text area, the inclusive hit
// test, and the relayout of the row around its one auto-fit panel. Neighbouring visible panels
// stand 2 pixels apart.

#include "platform/win/WinTypes.h"

#include <vector>

namespace xinfostrip {

inline constexpr LONG kPanelGap = 2;

// The surface less the edge's thickness on each side it draws, measured by drawing the edge with
// the adjust option into a probe just above the surface, where nothing shows.
RECT MeasureEdge(HDC dc, SIZE surface, LONG frameType, LONG borderStyle);

// Bound and inner rectangles of a panel starting at bound.left with width w: the content width
// with auto-size (the text area and the edges around it), else the whole width edge included.
void CalcPanelRects(const RECT& edge, SIZE surface, LONG w, const RECT& indent, bool autoSize, RECT& bound, RECT& inner);

// The inner rectangle less the four indents.
RECT TextArea(const RECT& inner, const RECT& indent);

// False for an empty rectangle; otherwise all four edges count as inside.
bool PointInRectInclusive(const RECT& rect, POINT point);

// One panel of the row as the relayout sees it.
struct RowSlot {
    bool visible = true;
    bool autoFit = false;
    RECT bound{};
    RECT inner{};
};

// Visible panels from the right edge inwards up to the auto-fit panel, then from the left edge up
// to it, which fills the room between (less 2 pixels when it is the last panel of the row). Without
// a visible auto-fit panel every visible panel stands against the right edge. Hidden panels keep
// their rectangles.
void LayoutRow(std::vector<RowSlot>& row, LONG width);

} // namespace xinfostrip
