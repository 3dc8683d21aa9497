/*
 * Draws a tolerance band as two lines over a graph, with x taken from the graph by sample or by
 * distance and y from LevelToY, which follows the graph's current level view. The graph is
 * borrowed and has to outlive its use here.
 */
#include "print/qvtpr16/CLinearMarker.h"

#include "print/qvtpr16/CL_GRAPHIC.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPen.h"

#include <algorithm>
#include <cmath>

namespace qvtp {

int CLinearMarker::LevelToY(double level) const
{
    if (!m_graph)
        return 0;
    RECT plot {};
    m_graph->GetPlotRect(plot);
    float minimum = 0.0f;
    float maximum = 0.0f;
    m_graph->GetLevelView(minimum, maximum);
    // Both edge rows count. A plot from y 100 to 299 showing levels 0 to 40 has 200 rows of 0.2
    // each, so level 10 lies 50 rows up, at y 249.
    const double perPixel = (double(maximum) - minimum) / (plot.bottom - plot.top + 1);
    if (perPixel == 0.0)
        return plot.bottom;
    const double y = plot.bottom - std::trunc((level - minimum) / perPixel + 0.5);
    // Levels far outside the view are held within 16 bits, which also keeps the conversion to int
    // in range.
    return int(std::clamp(y, -32768.0, 32767.0));
}

void CLinearMarker::Draw(CDC& dc)
{
    if (!m_visible || !m_graph)
        return;
    CPen pen(m_penStyle, 0, m_colour);
    CPen* before = dc.SelectObject(&pen);
    int x1 = 0;
    int x2 = 0;
    if (m_kind == 1) {
        x1 = m_graph->SampleToPoint(m_curve, m_firstSample).x;
        x2 = m_graph->SampleToPoint(m_curve, m_lastSample).x;
    } else if (m_kind == 2) {
        x1 = m_graph->DistanceToPixel(m_startDistance);
        x2 = m_graph->DistanceToPixel(m_endDistance);
    }
    if (m_kind == 1 || m_kind == 2) {
        dc.MoveTo(x1, LevelToY(m_startLevel - m_halfWidth));
        dc.LineTo(x2, LevelToY(m_endLevel - m_halfWidth));
        dc.MoveTo(x1, LevelToY(m_startLevel + m_halfWidth));
        dc.LineTo(x2, LevelToY(m_endLevel + m_halfWidth));
    }
    dc.SelectObject(before);
}

} // namespace qvtp
