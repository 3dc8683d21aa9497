#pragma once
// Where the board panel puts each line of its caption, in pixels of a W x H panel.

#include <vector>

struct PanelLine {
    double width;
    double height;
};

struct PanelPoint {
    double x;
    double y;
};

// lines: the measures of each line; captionHeight: of all lines together. An alignment of no
// known value keeps the position where the previous line left it (the left edge, the line below).
std::vector<PanelPoint> PanelLinePositions(double width, double height, const std::vector<PanelLine>& lines,
    double captionHeight, long alignment, long verticalAlignment, long userLeft, long userTop);

// The edge DrawEdge draws for a border style; 0 (none) for a style of no known value.
unsigned PanelEdgeOf(long borderStyle);
