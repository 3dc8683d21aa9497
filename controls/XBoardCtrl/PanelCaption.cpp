#include "controls/XBoardCtrl/PanelCaption.h"

#include "controls/XBoardCtrl/XBoardCtrl.h"
#include "platform/gdi/GdiTypes.h"

std::vector<PanelPoint> PanelLinePositions(double width, double height, const std::vector<PanelLine>& lines,
    double captionHeight, long alignment, long verticalAlignment, long userLeft, long userTop)
{
    std::vector<PanelPoint> points;
    const auto n = static_cast<double>(lines.size());
    double x = 0;
    double y = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double h = lines[i].height;
        const double w = lines[i].width;
        const auto index = static_cast<double>(i);
        switch (verticalAlignment) {
        case XVA_AlignTop:
            y = h * index + 2;
            break;
        case XVA_AlignMiddle:
            y = height / 2 - captionHeight / 2 + h * index;
            break;
        case XVA_AlignBottom:
            y = height - h * (n - index) - 2;
            break;
        case XVA_UserDefined:
            y = h * index + static_cast<double>(userTop);
            break;
        default:
            break;
        }
        switch (alignment) {
        case XA_AlignLeft:
            x = 2;
            break;
        case XA_AlignRight:
            x = width - w - 2;
            break;
        case XA_AlignCenter:
            x = width / 2 - w / 2;
            break;
        case XA_UserDefined:
            x = static_cast<double>(userLeft);
            break;
        default:
            break;
        }
        points.push_back({x, y});
        // Printing a line leaves the position at the start of the next.
        x = 0;
        y += h;
    }
    return points;
}

unsigned PanelEdgeOf(long borderStyle)
{
    switch (borderStyle) {
    case XBS_RaisedInner:
        return BDR_RAISEDINNER;
    case XBS_RaisedOuter:
        return BDR_RAISEDOUTER;
    case XBS_SunkenInner:
        return BDR_SUNKENINNER;
    case XBS_SunkenOuter:
        return BDR_SUNKENOUTER;
    case XBS_EdgeBump:
        return EDGE_BUMP;
    case XBS_EdgeEtched:
        return EDGE_ETCHED;
    case XBS_EdgeRaised:
        return EDGE_RAISED;
    case XBS_EdgeSunken:
        return EDGE_SUNKEN;
    default:
        return 0;
    }
}
