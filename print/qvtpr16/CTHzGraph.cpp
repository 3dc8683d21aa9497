/*
 * Draws the axes of a spectrum graph on the renderer's current device context and works out the
 * rectangle they cover. DrawAxes refreshes the units per pixel, then draws the frame, the ticks
 * with their labels, the unit names and last the level lines; the vertical ticks and level lines
 * depend on that refreshed value. Both DrawAxes and InvalidRect build their fonts for the device
 * at hand and measure text with whichever font is selected, so the order of selections matters.
 */
#include "print/qvtpr16/CTHzGraph.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CString.h"
#include "platform/gdi/GdiApi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qvtp {
namespace {

std::string formatted(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

int widthOf(CDC& dc, const std::string& text) { return dc.GetTextExtent(CString(text.c_str())).cx; }
int heightOf(CDC& dc, const std::string& text) { return dc.GetTextExtent(CString(text.c_str())).cy; }

} // namespace

// The two label fonts and the device's scale over a 640 × 480 screen.
struct CTHzGraph::Fonts {
    explicit Fonts(CDC& dc)
    {
        // Whole pixels per point, at least 1 because a font height of 0 would pick a default size.
        // 96 dpi gives 1 and a 12-pixel small font; 600 dpi gives 8 and 96 pixels.
        const int p = std::max(1, dc.GetDeviceCaps(LOGPIXELSY) / 72);
        m_small.CreateFont(12 * p, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        m_large.CreateFont(14 * p, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        // The factors are 1/640 and about 1/480. On a 1920 by 1080 screen they give 3.0 and just
        // under 2.25, so int(4 * scale) is 12 pixels across and 8 down.
        m_sx = dc.GetDeviceCaps(HORZRES) * 0.0015625;
        m_sy = dc.GetDeviceCaps(VERTRES) * 0.0020833;
    }
    CFont m_small;
    CFont m_large;
    double m_sx = 1.0;
    double m_sy = 1.0;
};

CTHzGraph::CTHzGraph(int left, int top, int width, int height, int horizontalDash, int verticalDash, int maxCurves)
    : CL_GRAPHIC(left, top, width, height, horizontalDash, verticalDash, maxCurves, 0)
{
}

std::string CTHzGraph::HorizontalLabel(double value) const { return formatted("%.2f", value * m_labelMultiplier); }

// Takes the raw axis value, without the label multiplier, so that value must be in nanometres:
// 1550 gives "193.414". Zero gives an empty text and avoids the division.
std::string CTHzGraph::FrequencyLabel(double value) const { return value != 0.0 ? formatted("%.3f", Frequency(value)) : std::string(); }

std::string CTHzGraph::VerticalLabel(double value) const
{
    // Levels are held multiplied by m_levelScale, and the decimals follow the scale: -3525 at
    // scale 100 prints "-35.25". Other scales get four decimals, and a scale of 0 divides by 1.
    switch (m_levelScale) {
    case 1: return formatted("%4.0f", value);
    case 10: return formatted("%4.1f", value * 0.1);
    case 100: return formatted("%4.2f", value * 0.01);
    case 1000: return formatted("%4.3f", value * 0.001);
    default: return formatted("%4.4f", value / (m_levelScale != 0 ? m_levelScale : 1));
    }
}

void CTHzGraph::DrawAxes()
{
    if (!m_dc)
        return;
    CDC& dc = *m_dc;
    Fonts fonts(dc);
    m_unitsPerPixel = UnitsPerPixel();
    const int mode = dc.SetBkMode(TRANSPARENT);
    const int saved = dc.SaveDC();
    CFont* font = dc.SelectObject(&fonts.m_small);
    // One pixel outside the plot on each side, with the first corner repeated to close the
    // outline.
    const POINT frame[] = { { m_left - 1, m_top - 1 }, { m_left - 1, m_bottom + 1 }, { m_right + 1, m_bottom + 1 },
        { m_right + 1, m_top - 1 }, { m_left - 1, m_top - 1 } };
    dc.Polyline(frame, 5);
    if (HasAnySamples() || m_drawAxesWithoutCurves == 1) {
        // The line height is measured while the small font is selected; it places the frequency
        // row under the wavelength labels.
        DrawHorizontalTicks(fonts.m_sx, fonts.m_sy, heightOf(dc, "9.9"));
        dc.SelectObject(&fonts.m_large);
        const int labelY = m_bottom + int(4 * fonts.m_sy);
        TextAt(m_right, labelY, m_firstUnit, TA_LEFT | TA_TOP);
        if (m_axisMode == 3)
            TextAt(m_right, labelY + heightOf(dc, m_firstUnit), m_frequencyUnit, TA_LEFT | TA_TOP);
        dc.SelectObject(&fonts.m_small);
        DrawVerticalTicks(fonts.m_sx, fonts.m_sy);
        dc.SelectObject(&fonts.m_large);
        const int unitHeight = heightOf(dc, m_secondUnit);
        TextAt(m_left - int(4 * fonts.m_sx), m_top - int(10 * fonts.m_sy) - unitHeight / 2, m_secondUnit, TA_RIGHT | TA_TOP);
    }
    // Drawn even when the graph has no samples and the ticks are left out.
    DrawLevelLines();
    // The caller's font goes back in before the local fonts are destroyed, since a GDI font should
    // not be deleted while selected.
    dc.SelectObject(font);
    dc.RestoreDC(saved);
    dc.SetBkMode(mode);
}

void CTHzGraph::DrawHorizontalTicks(double sx, double sy, int lineHeight)
{
    CDC& dc = *m_dc;
    const double minimum = m_distanceMin;
    const double maximum = m_distanceMax;
    const double step = NiceStep(maximum - minimum);
    // Without a positive step the loop below would never pass the maximum; the negated comparisons
    // also catch NaN.
    if (!(maximum > minimum) || !(step > 0.0))
        return;
    const double origin = minimum - GridOffset(minimum, step, false);
    const int labelY = m_bottom + int(4 * sy);
    for (int k = 1;; ++k) {
        // Computed from k each time so that rounding errors do not add up. With a minimum of 1528,
        // a step of 10 and a grid offset of 8, the origin is 1520 and the first tick 1530. The
        // small tolerance in the test below keeps a tick that falls on the maximum.
        const double value = origin + k * step;
        if (value > maximum + step * 1e-9)
            break;
        const int x = DistanceToPixel(value);
        dc.MoveTo(x, m_bottom + 1 + int(3 * sy));
        dc.LineTo(x, m_bottom + 1);
        if (m_gridMode == 1 && x > m_left && x < m_right)
            DashedLine(x, m_bottom, x, m_top, int(m_verticalDash * sy));
        const std::string label = HorizontalLabel(value);
        const int half = widthOf(dc, label) / 2;
        // A label that would touch either edge is dropped together with its frequency, while its
        // tick stays. This also leaves room for the unit names, which start at the right edge.
        if (x - half <= m_left || x + half >= m_right)
            continue;
        TextAt(x, labelY, label, TA_CENTER | TA_TOP);
        if (m_axisMode == 3)
            TextAt(x, labelY + lineHeight, FrequencyLabel(value), TA_CENTER | TA_TOP);
    }
}

void CTHzGraph::DrawVerticalTicks(double sx, double sy)
{
    CDC& dc = *m_dc;
    const double minimum = m_levelMin;
    // The visible range comes from the pixel scale, so ticks and level lines share one mapping:
    // 300 pixels at 10 units each span 3000.
    const double range = m_height * double(m_unitsPerPixel);
    const double step = NiceStepScaled(range);
    if (!(range > 0.0) || !(step > 0.0))
        return;
    const double origin = minimum - GridOffset(minimum, step, true);
    for (int k = 1;; ++k) {
        const double value = origin + k * step;
        if (value > minimum + range + step * 1e-9)
            break;
        // Rounded to the nearest pixel: with the bottom at 400 and the 300 pixels above, a value
        // 1000 over the minimum lands on y 300.
        const int y = int(std::trunc(m_bottom - (value - minimum) * m_height / range + 0.5));
        dc.MoveTo(m_left - 1 - int(3 * sx), y);
        dc.LineTo(m_left - 1, y);
        if (m_gridMode == 1 && y - 1 < m_bottom && y > m_top)
            DashedLine(m_left, y, m_right, y, int(m_horizontalDash * sx));
        const std::string label = VerticalLabel(value);
        TextAt(m_left - int(4 * sx), y - heightOf(dc, label) / 2, label, TA_RIGHT | TA_TOP);
    }
}

void CTHzGraph::DrawLevelLines()
{
    CDC& dc = *m_dc;
    const int saved = dc.SaveDC();
    // Keeps a level outside the visible range from being drawn over the labels. The extra 1 is
    // needed because GDI leaves the right and bottom edges out of a clip rectangle.
    dc.IntersectClipRect(m_left, m_top, m_right + 1, m_bottom + 1);
    for (const auto& line : m_levelLines) {
        if (!line.m_enabled)
            continue;
        CPen pen(line.m_penStyle, line.m_penWidth, line.m_colour);
        CPen* before = dc.SelectObject(&pen);
        // The line's level is in display units and is scaled first: -30 at scale 100 becomes
        // -3000, which over a minimum of -6000 at 10 units per pixel is 300 pixels above the
        // bottom.
        const int y = int(std::trunc(m_bottom - (double(m_levelScale) * line.m_level - m_levelMin) / m_unitsPerPixel + 0.5));
        dc.MoveTo(m_left, y);
        dc.LineTo(m_right, y);
        // The pen lives for one pass only, so it is deselected before its destructor runs.
        dc.SelectObject(before);
    }
    dc.RestoreDC(saved);
}

RECT CTHzGraph::InvalidRect(CDC& dc, int withLabels)
{
    if (!withLabels)
        return { m_left, m_top - 1, m_right + 1, m_bottom };
    Fonts fonts(dc);
    CFont* font = dc.SelectObject(&fonts.m_small);
    // Stands in for the widest level label, with as many decimals as VerticalLabel prints at this
    // scale.
    const char* sample = m_levelScale <= 1 ? "9999" : m_levelScale <= 10 ? "9999.9" : m_levelScale <= 100 ? "9999.99"
        : m_levelScale <= 1000                                         ? "9999.999"
                                                                       : "9999.9999";
    const int labelWidth = widthOf(dc, sample);
    const int smallHeight = heightOf(dc, "9.9");
    dc.SelectObject(&fonts.m_large);
    const std::string levelUnit = m_secondUnit;
    const int gapX = int(4 * fonts.m_sx);
    const int gapY = int(4 * fonts.m_sy);
    RECT rect {};
    rect.left = std::min(m_left - gapX - labelWidth, m_left - gapX - widthOf(dc, levelUnit));
    // The offsets repeat those DrawAxes uses for the unit name, so moving the labels there means
    // changing them here too.
    rect.top = m_top - int(10 * fonts.m_sy) - heightOf(dc, levelUnit) / 2;
    rect.right = m_right + widthOf(dc, m_firstUnit);
    rect.bottom = std::max(m_bottom + gapY + heightOf(dc, m_firstUnit), m_bottom + gapY + smallHeight);
    if (m_axisMode == 3)
        rect.bottom += smallHeight;
    dc.SelectObject(font);
    return rect;
}

} // namespace qvtp
