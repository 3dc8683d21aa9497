/*
 * Scales values linearly into a rectangle of the device context and draws axes, curves and markers
 * there. SetRanges comes before the drawing calls that depend on values; until then both axes run
 * from 0 to 1. Step ticks, curves and markers are placed by X and Y, whereas DrawDivision takes
 * finished positions from a division set on a mapper from NewMapper. Pens and text settings
 * changed on the way are put back, so the caller's context keeps its own.
 */
#include "print/qvtpr16/TracePlot.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qvtp {
namespace {

std::string Format(const char* format, double value)
{
    char text[64];
    // Adding 0.0 turns a negative zero into a plain one; a tick from std::ceil(-0.5) would
    // otherwise read "-0".
    std::snprintf(text, sizeof text, format, value + 0.0);
    return text;
}

} // namespace

void TracePlot::SetRanges(double x0, double x1, double y0, double y1)
{
    m_x0 = x0;
    m_x1 = x1;
    m_y0 = y0;
    m_y1 = y1;
}

int TracePlot::X(double value) const
{
    // For a plot from 100 to 1100 and a range of 0 to 50, 12.5 lands at 350, and 60 would land at
    // 1300 but is held at 1100. Clamping precedes the cast, so a far-off value cannot overflow the
    // int. Equal bounds would divide by zero, which is why the methods here that call X or Y test
    // HasRange first.
    const double at = m_plot.left + (value - m_x0) / (m_x1 - m_x0) * (m_plot.right - m_plot.left);
    return int(std::clamp(at, double(m_plot.left), double(m_plot.right)));
}

int TracePlot::Y(double value) const
{
    // Device y grows downwards, so the offset is taken from the bottom: with top 100, bottom 500
    // and a range of 0 to 40, 10 lands at 400.
    const double at = m_plot.bottom - (value - m_y0) / (m_y1 - m_y0) * (m_plot.bottom - m_plot.top);
    return int(std::clamp(at, double(m_plot.top), double(m_plot.bottom)));
}

void TracePlot::DrawFrame()
{
    // The first corner is repeated as the fifth point, since Polyline does not close the figure.
    const POINT frame[] = { { m_plot.left, m_plot.top }, { m_plot.right, m_plot.top }, { m_plot.right, m_plot.bottom },
        { m_plot.left, m_plot.bottom }, { m_plot.left, m_plot.top } };
    m_dc.Polyline(frame, 5);
}

void TracePlot::Text(int x, int y, const std::string& text, unsigned align)
{
    const UINT before = m_dc.SetTextAlign(align);
    // A transparent background keeps a label from blanking out lines already drawn under it.
    const int mode = m_dc.SetBkMode(TRANSPARENT);
    m_dc.TextOut(x, y, CString(text.c_str()), int(text.size()));
    m_dc.SetBkMode(mode);
    m_dc.SetTextAlign(before);
}

void TracePlot::DrawXTicks(double step, const char* format, bool grid)
{
    // Written as a negation, the step test also turns away NaN. More than 200 steps draw nothing
    // at all, as with a range of 0 to 1000 and a step of 1.
    if (!HasRange() || !(step > 0.0) || (m_x1 - m_x0) / step > 200)
        return;
    const int tick = std::max(2, int(m_plot.bottom - m_plot.top) / 60);
    // GDI draws dotted pens only at a width of one pixel or less.
    CPen dashed(PS_DOT, 0, RGB(160, 160, 160));
    // Starts at the first multiple inside the range: 3 with a step of 2 gives 4. The small
    // allowance saves the last tick from summed rounding: three steps of 0.1 make slightly more
    // than 0.3.
    for (double v = std::ceil(m_x0 / step) * step; v <= m_x1 + step * 1e-9; v += step) {
        const int x = X(v);
        m_dc.MoveTo(x, m_plot.bottom);
        m_dc.LineTo(x, m_plot.bottom + tick);
        // No grid line on the plot's edges, where the frame runs.
        if (grid && x > m_plot.left && x < m_plot.right) {
            CPen* before = m_dc.SelectObject(&dashed);
            m_dc.MoveTo(x, m_plot.top);
            m_dc.LineTo(x, m_plot.bottom);
            // The dashed pen has to leave the context before its destructor deletes it.
            m_dc.SelectObject(before);
        }
        Text(x, m_plot.bottom + 2 * tick, Format(format, v), TA_CENTER | TA_TOP);
    }
}

void TracePlot::DrawYTicks(double step, const char* format, bool grid)
{
    if (!HasRange() || !(step > 0.0) || (m_y1 - m_y0) / step > 200)
        return;
    const int tick = std::max(2, int(m_plot.right - m_plot.left) / 120);
    CPen dashed(PS_DOT, 0, RGB(160, 160, 160));
    for (double v = std::ceil(m_y0 / step) * step; v <= m_y1 + step * 1e-9; v += step) {
        const int y = Y(v);
        m_dc.MoveTo(m_plot.left - tick, y);
        m_dc.LineTo(m_plot.left, y);
        if (grid && y > m_plot.top && y < m_plot.bottom) {
            CPen* before = m_dc.SelectObject(&dashed);
            m_dc.MoveTo(m_plot.left, y);
            m_dc.LineTo(m_plot.right, y);
            m_dc.SelectObject(before);
        }
        Text(m_plot.left - 2 * tick, y, Format(format, v), TA_RIGHT | TA_BASELINE);
    }
}

qpg::IMapper* TracePlot::NewMapper() const
{
    qpg::IMapper* mapper = nullptr;
    if (!qpg::GHOBJCRT_CreateObject(qpg::CLSID_Mapper, qpg::IMapper::iid, reinterpret_cast<void**>(&mapper)) || !mapper)
        return nullptr;
    mapper->SetDeviceExtent(m_plot.left, m_plot.right, m_plot.top, m_plot.bottom);
    // The mapper gets the ranges as they are now; a later SetRanges does not reach it.
    mapper->SetValueRanges(m_x0, m_x1, m_y0, m_y1, 31);
    return mapper;
}

void TracePlot::DrawDivision(qpg::IDivision& division, bool vertical, const std::function<std::string(double)>& label, bool grid)
{
    qpg::IEnumDivision* entries = nullptr;
    // Past this check the enumerator has to reach the Release after the loop; a return added in
    // between would leak it.
    if (FAILED(division.GetEnum(&entries)) || !entries)
        return;
    CPen dashed(PS_DOT, 0, RGB(160, 160, 160));
    const int tick = std::max(2, int(m_plot.right - m_plot.left) / 120);
    double value = 0.0;
    long x = 0, y = 0, level = 0;
    entries->Reset();
    while (entries->Next(&value, &x, &y, &level) == S_OK) {
        if (level != 0)
            continue;
        // Entries beyond the plot are skipped, not moved to its edge as X and Y would do. Those
        // exactly on an edge count and, unlike in DrawXTicks, get a grid line too.
        if (vertical && y >= m_plot.top && y <= m_plot.bottom) {
            m_dc.MoveTo(m_plot.left - tick, y);
            m_dc.LineTo(m_plot.left, y);
            if (grid) {
                CPen* before = m_dc.SelectObject(&dashed);
                m_dc.MoveTo(m_plot.left, y);
                m_dc.LineTo(m_plot.right, y);
                m_dc.SelectObject(before);
            }
            Text(m_plot.left - 2 * tick, y, label(value), TA_RIGHT | TA_BASELINE);
        } else if (!vertical && x >= m_plot.left && x <= m_plot.right) {
            m_dc.MoveTo(x, m_plot.bottom);
            m_dc.LineTo(x, m_plot.bottom + tick);
            if (grid) {
                CPen* before = m_dc.SelectObject(&dashed);
                m_dc.MoveTo(x, m_plot.top);
                m_dc.LineTo(x, m_plot.bottom);
                m_dc.SelectObject(before);
            }
            Text(x, m_plot.bottom + 2 * tick, label(value), TA_CENTER | TA_TOP);
        }
    }
    entries->Release();
}

void TracePlot::DrawLegend(int y, const std::string& text)
{
    const int gap = std::max(2, int(m_plot.right - m_plot.left) / 120);
    Text(m_plot.right + gap, y, text, TA_LEFT | TA_TOP);
}

void TracePlot::DrawRun(const std::vector<double>& x, const std::vector<double>& y, std::size_t from, std::size_t to, COLORREF colour)
{
    // The end point belongs to the run, so it must be a valid index: 2 to 5 copies four points.
    // Runs 0 to 5 and 5 to 9 share point 5 and therefore join without a gap.
    if (!HasRange() || to <= from || to >= x.size() || y.size() != x.size())
        return;
    const std::vector<double> runX(x.begin() + long(from), x.begin() + long(to) + 1);
    const std::vector<double> runY(y.begin() + long(from), y.begin() + long(to) + 1);
    DrawCurve(runX, runY, colour);
}

void TracePlot::DrawUnits(const std::string& x, const std::string& y)
{
    const int gap = std::max(2, int(m_plot.right - m_plot.left) / 120);
    Text(m_plot.right + gap, m_plot.bottom + gap, x, TA_LEFT | TA_TOP);
    Text(m_plot.left - gap, m_plot.top - 2 * gap, y, TA_RIGHT | TA_BOTTOM);
}

// Each column's lowest and highest value, so that a peak narrower than a column still shows.
void TracePlot::DrawCurve(const std::vector<double>& x, const std::vector<double>& y, COLORREF colour)
{
    if (!HasRange() || x.size() < 2 || y.size() != x.size())
        return;
    CPen pen(PS_SOLID, 0, colour);
    CPen* before = m_dc.SelectObject(&pen);
    std::vector<POINT> points;
    int column = X(x.front());
    double low = y.front();
    double high = y.front();
    // Consecutive samples of 3, 9 and 5 in one column leave two points, at 3 and at 9; a flat
    // column leaves one.
    const auto flush = [&] {
        points.push_back({ column, Y(low) });
        if (high != low)
            points.push_back({ column, Y(high) });
    };
    for (std::size_t i = 1; i < x.size(); ++i) {
        const int at = X(x[i]);
        if (at != column) {
            flush();
            column = at;
            low = high = y[i];
        } else {
            low = std::min(low, y[i]);
            high = std::max(high, y[i]);
        }
    }
    // The loop flushes only on a change of column, so the last one is still pending here.
    flush();
    m_dc.Polyline(points.data(), int(points.size()));
    m_dc.SelectObject(before);
}

void TracePlot::DrawMarker(double x, const char* letter)
{
    // A marker outside the range is left out, because X would clamp it to the edge and show it at
    // a wrong position.
    if (!HasRange() || x < m_x0 || x > m_x1)
        return;
    const int at = X(x);
    m_dc.MoveTo(at, m_plot.top);
    m_dc.LineTo(at, m_plot.bottom);
    Text(at, m_plot.top, letter, TA_CENTER | TA_BOTTOM);
}

} // namespace qvtp
