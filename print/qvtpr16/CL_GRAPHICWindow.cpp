// The graph shown in a window: what to repaint when its curves, view or labels change.

#include "print/qvtpr16/CL_GRAPHIC.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CString.h"
#include "platform/framework/CWnd.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qvtp {
namespace {

SIZE extentOf(CDC& dc, const std::string& text)
{
    return dc.GetTextExtent(CString(text.c_str()));
}

} // namespace

// Measures with the given context instead of the one the axes draw on, then widens the plot
// rectangle by what the labels and units take up on each side.
RECT CL_GRAPHIC::InvalidRect(CDC& dc, int withLabels)
{
    // GDI leaves out a rectangle's right and bottom edges, so the added 1 brings in the pixels at
    // m_right and m_bottom.
    RECT rect { m_left, m_top - 1, m_right + 1, m_bottom + 1 };
    if (!withLabels)
        return rect;
    // AxisScale takes its factors from the context in m_dc, so the given one stands in for it
    // while measuring and the former one is put back afterwards.
    CDC* const drawn = m_dc;
    m_dc = &dc;
    const Scale scale = AxisScale();
    EnsureFonts(int(scale.m_fontUnit));
    CFont* font = dc.SelectObject(&m_labelFont);
    // The widest level label of the scale and the distance labels' height, as the axes draw them.
    const char* level = m_levelScale <= 1 ? "9999" : m_levelScale <= 10 ? "9999.9" : m_levelScale <= 100 ? "9999.99"
        : m_levelScale <= 1000 ? "9999.999" : "9999.9999";
    const SIZE levelLabel = extentOf(dc, level);
    const SIZE distanceLabel = extentOf(dc, "9.9");
    dc.SelectObject(&m_unitFont);
    const SIZE levelUnit = extentOf(dc, m_traceMode ? std::string("dB") : m_secondUnit);
    const SIZE distanceUnit = extentOf(dc, m_traceMode ? std::max(m_firstUnit, m_secondUnit) : m_firstUnit);
    dc.SelectObject(font);
    m_dc = drawn;
    const int labelX = m_left - 1 - int(4 * scale.m_sx);
    rect.left = labelX - std::max(levelLabel.cx, levelUnit.cx);
    // The level unit above the plot, over a label centred on the top tick.
    rect.top = std::min(rect.top, LevelUnitTop(scale, m_top - levelLabel.cy / 2, levelUnit.cy));
    // A distance label centred on the last tick reaches half its width past the plot. Outside
    // trace mode the unit may need more room, and the wider of the two counts.
    rect.right += std::max<int>(distanceLabel.cx / 2, m_traceMode ? 0 : distanceUnit.cx);
    rect.bottom = m_bottom + int(4 * scale.m_sy) + std::max(distanceLabel.cy, distanceUnit.cy);
    return rect;
}

RECT CL_GRAPHIC::RangeRect(double x1, double x2) const
{
    const double span = double(m_distanceMax) - double(m_distanceMin);
    // An empty or reversed view, such as the initial 0 to -999999, has no scale to divide by and
    // yields the whole plot.
    if (!(span > 0.0))
        return { m_left, m_top - 1, m_right + 1, m_bottom + 1 };
    // Rounds to the nearest column: with a view of 0 to 10 over 500 columns, 2.5 gives 125.
    const auto column = [&](double x) { return int(std::floor((x - m_distanceMin) * m_width / span + 0.5)); };
    // The two distances may come in either order, and ends outside the view are pulled to the
    // plot's edges.
    const int first = std::clamp(m_left + std::min(column(x1), column(x2)), m_left, m_right);
    const int last = std::clamp(m_left + std::max(column(x1), column(x2)), m_left, m_right);
    return { first, m_top - 1, last + 1, m_bottom + 1 };
}

void CL_GRAPHIC::InvalidateGraph(HWND window, int withLabels, int erase)
{
    if (!window)
        return;
    HDC hdc = ::GetDC(window);
    CDC dc;
    dc.Attach(hdc);
    const RECT rect = InvalidRect(dc, withLabels);
    // The handle came from GetDC and goes back through ReleaseDC, so the CDC has to let go of it
    // before its destructor would delete it.
    dc.Detach();
    ::ReleaseDC(window, hdc);
    ::InvalidateRect(window, &rect, erase);
}

void CL_GRAPHIC::InvalidateWindowGraph(CWnd* window, int withLabels, int erase)
{
    if (window)
        InvalidateGraph(window->GetSafeHwnd(), withLabels, erase);
}

void CL_GRAPHIC::InvalidateRange(HWND window, double x1, double x2, int erase)
{
    if (!window)
        return;
    const RECT rect = RangeRect(x1, x2);
    ::InvalidateRect(window, &rect, erase);
}

} // namespace qvtp
