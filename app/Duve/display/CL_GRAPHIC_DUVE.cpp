/*
 * Turns sample curves into one height per plot column and draws them through GDI with a frame, a
 * grid and labelled axes. Setters, zoom and pan change the limits and the view; updateCurveWindow
 * then derives the visible samples and columns of a curve, on which the conversions between
 * samples and pixels rest. Draw refreshes these windows, fills the column heights by interpolation
 * or decimation and strokes the curves over the axes. Levels are held in raw units, dB times
 * m_levelScale. Samples are not copied, so the caller must keep them alive while their curve is
 * here.
 */
#include "app/Duve/display/CL_GRAPHIC_DUVE.h"

#include "app/Duve/core/TextFormatting.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The decimation's accumulator runs in millionths of a sample.
constexpr int kMillion = 1000000;

int truncInt(double v)
{
    return static_cast<int>(v);
}

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

SIZE textSize(HDC dc, const std::string& text)
{
    SIZE size{0, 0};
    RECT rect{0, 0, 0, 0};
    // DT_CALCRECT measures without drawing, and DT_NOPREFIX makes an ampersand count as a
    // character, as TextOutA prints it.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    size.cx = rect.right - rect.left;
    size.cy = rect.bottom - rect.top;
    return size;
}

void textAt(HDC dc, int x, int y, const std::string& text)
{
    TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

} // namespace

CL_GRAPHIC_DUVE::CL_GRAPHIC_DUVE(int left, int top, int width, int height, int horizontalDash, int verticalDash,
    int maximumCurves, int fullLabelling)
    : m_maximumCurves(maximumCurves)
    , m_horizontalDash(horizontalDash)
    , m_verticalDash(verticalDash)
    , m_fullLabelling(fullLabelling)
{
    // No curve exists yet, so this sets the geometry and the level scale alone.
    SetPlotRect(left, top, width, height);
    LOGFONTA font{};
    font.lfHeight = -11; // 8 points at 96 dots per inch
    std::strcpy(font.lfFaceName, "Arial");
    m_labelFont = CreateFontIndirectA(&font);
}

// Deletes the font made in the constructor. A font given to SetLabelFont stays the caller's.
CL_GRAPHIC_DUVE::~CL_GRAPHIC_DUVE()
{
    if (m_labelFont)
        DeleteObject(m_labelFont);
}

// Keeps the sample pointer and not a copy. Returns 0 when the maximum number of curves is reached;
// a maximum of 0 means no maximum.
int CL_GRAPHIC_DUVE::AddCurve(const std::int32_t* samples, int count, double distanceStart, double distanceEnd,
    double threshold)
{
    if (m_maximumCurves != 0 && GetCurveCount() >= m_maximumCurves)
        return 0;
    auto curve = std::make_unique<curveParm>();
    curve->samples = samples;
    curve->count = count;
    curve->threshold = threshold;
    // One height per plot column and two spare ones. The functions that fill or draw columns take
    // their bound from this size.
    curve->points.assign(static_cast<size_t>(m_width) + 2, 0);
    m_curves.push_back(std::move(curve));
    // The range comes first because it can widen the limits and the view, from which the windows
    // below are computed.
    SetCurveRange(distanceStart, distanceEnd, GetCurveCount() - 1);
    updateAllCurveWindows();
    recomputeLevelPerPixel();
    return 1;
}

void CL_GRAPHIC_DUVE::RemoveLastCurve()
{
    if (m_curves.empty())
        return;
    m_curves.pop_back();
    if (m_curves.empty()) {
        // Back to the state without limits: kNoLimit tells SetCurveRange to take the next curve's
        // range as it is and not to merge it.
        m_limitMin = 0.0;
        m_limitMax = kNoLimit;
        m_levelLimitMin = 0.0;
        m_levelLowerBound = 0.0;
        m_levelLimitMax = 1.0;
        return;
    }
    // SetCurveRange can widen the limits but not narrow them, so they are gathered afresh from the
    // curves that stay.
    double minimum = m_limitMax;
    double maximum = 0.0;
    for (const auto& curve : m_curves) {
        minimum = std::min(minimum, curve->distanceStart);
        maximum = std::max(maximum, curve->distanceEnd);
    }
    m_limitMin = minimum;
    m_limitMax = maximum;
}

// Sets a curve's distances and widens the shared limits to hold them: limits of 0 to 10 and a
// curve from 5 to 20 give 0 to 20. The curve windows are not refreshed here; AddCurve does that
// next.
void CL_GRAPHIC_DUVE::SetCurveRange(double distanceStart, double distanceEnd, int curve)
{
    if (!validCurve(curve))
        return;
    m_curves[curve]->distanceStart = distanceStart;
    m_curves[curve]->distanceEnd = distanceEnd;
    if (m_limitMax == kNoLimit) {
        m_limitMin = distanceStart;
        m_limitMax = distanceEnd;
    } else {
        m_limitMin = std::min(m_limitMin, distanceStart);
        m_limitMax = std::max(m_limitMax, distanceEnd);
    }
    // A zoom counts as full within a few rounding steps of 1. The view follows the limits when
    // both axes are full; a zoomed view stays where the user put it.
    auto isFull = [](double zoom) { return zoom >= 0.9999999999999998 && zoom <= 1.000000000000000222; };
    if (isFull(m_distanceZoom) && isFull(m_levelZoom)) {
        m_viewStart = m_limitMin;
        m_viewEnd = m_limitMax;
    }
}

// Changes the curve's own distances and, unlike SetCurveRange, leaves the shared limits and the
// view alone.
int CL_GRAPHIC_DUVE::SetCurveExtent(double distanceStart, double distanceEnd, int curve)
{
    if (!validCurve(curve))
        return 0;
    m_curves[curve]->distanceStart = distanceStart;
    m_curves[curve]->distanceEnd = distanceEnd;
    return 1;
}

int CL_GRAPHIC_DUVE::SetCurveStyle(int curve, int style, int width, COLORREF color)
{
    if (!validCurve(curve) || style < 0 || style > 4)
        return 0;
    auto& c = *m_curves[curve];
    c.style = style;
    // Style 0 is drawn solid at the given width. The other styles go to drawDotted, whose pen is
    // one pixel wide.
    c.width = style == 0 ? width : std::min(width, 1);
    c.color = color;
    return 1;
}

// The index is not checked here, so it must belong to an existing curve.
void CL_GRAPHIC_DUVE::GetCurveStyle(int curve, int& style, int& width, COLORREF& color) const
{
    const auto& c = *m_curves[curve];
    style = c.style;
    width = c.width;
    color = c.color;
}

void CL_GRAPHIC_DUVE::SetCurveOffset(int curve, int offsetDb)
{
    if (validCurve(curve))
        m_curves[curve]->levelOffset = offsetDb;
}

void CL_GRAPHIC_DUVE::SetPlotRect(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    // At least one pixel each way, as both sizes are divisors in the conversions.
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    // Right and bottom are the last pixels inside the plot: left 50 and width 600 give 649.
    m_right = left + m_width - 1;
    m_bottom = top + m_height - 1;
    // The old column heights are dropped along with the old width, so the next Draw must recompute
    // them; with skipRecompute it would draw zeros.
    for (auto& curve : m_curves)
        curve->points.assign(static_cast<size_t>(m_width) + 2, 0);
    recomputeLevelPerPixel();
    updateAllCurveWindows();
}

void CL_GRAPHIC_DUVE::SetLevelRange(double minimumDb, double maximumDb, BOOL resetView)
{
    // The lower limit can sink but not rise: after a minimum of 0 dB, a call with 5 dB leaves it
    // at 0. The upper limit is simply replaced.
    m_levelLimitMin = std::min(m_levelLimitMin, minimumDb * m_levelScale);
    m_levelLimitMax = maximumDb * m_levelScale;
    m_levelLowerBound = m_levelLimitMin;
    if (!resetView)
        return;
    m_levelViewMin = m_levelLimitMin;
    m_levelViewMax = m_levelLimitMax;
    m_levelZoom = 1.0;
    recomputeLevelPerPixel();
}

// Sets limits and view together, which shows the whole range; SetDistanceLimits leaves the view as
// it was.
void CL_GRAPHIC_DUVE::SetDistanceRange(double minimum, double maximum)
{
    m_limitMin = m_viewStart = minimum;
    m_limitMax = m_viewEnd = maximum;
    updateAllCurveWindows();
}

void CL_GRAPHIC_DUVE::SetDistanceLimits(double minimum, double maximum)
{
    m_limitMin = minimum;
    m_limitMax = maximum;
}

// Takes the view as given, then moves it inside the limits with its width kept. A view wider than
// the limits is cut to them, and the distance zoom becomes 1.
void CL_GRAPHIC_DUVE::SetView(double start, double end, double levelMinDb, double levelMaxDb, double distanceZoom,
    double levelZoom)
{
    m_viewStart = start;
    m_viewEnd = end;
    m_levelViewMin = levelMinDb * m_levelScale;
    m_levelViewMax = levelMaxDb * m_levelScale;
    m_distanceZoom = distanceZoom;
    m_levelZoom = levelZoom;
    recomputeLevelPerPixel();
    if (m_limitMax != kNoLimit) {
        // With limits 0 to 10, a view from -1 to 3 becomes 0 to 4.
        if (m_viewStart < m_limitMin) {
            m_viewEnd += m_limitMin - m_viewStart;
            m_viewStart = m_limitMin;
            if (m_viewEnd > m_limitMax) {
                m_viewEnd = m_limitMax;
                m_distanceZoom = 1.0;
            }
        } else if (m_viewEnd > m_limitMax) {
            m_viewStart -= m_viewEnd - m_limitMax;
            m_viewEnd = m_limitMax;
            if (m_viewStart < m_limitMin) {
                m_viewStart = m_limitMin;
                m_distanceZoom = 1.0;
            }
        }
    }
    updateAllCurveWindows();
}

void CL_GRAPHIC_DUVE::SetViewWindow(double start, double levelMinDb, double levelMaxDb, double distanceZoom,
    double levelZoom)
{
    // At an unchanged zoom the distance view stays put and start is ignored. Otherwise the width
    // follows from the zoom: limits 0 to 100 at zoom 4 give 25, so a start of 90 would end at 115
    // and is moved to 75 to 100.
    if (distanceZoom != m_distanceZoom) {
        m_distanceZoom = distanceZoom;
        const double width = (m_limitMax - m_limitMin) / distanceZoom;
        m_viewStart = start;
        m_viewEnd = start + width;
        if (m_viewEnd > m_limitMax) {
            m_viewEnd = m_limitMax;
            m_viewStart = m_limitMax - width;
        }
        if (m_viewStart < m_limitMin) {
            m_viewStart = m_limitMin;
            m_viewEnd = m_limitMax;
            m_distanceZoom = 1.0;
        }
    }
    m_levelViewMin = levelMinDb * m_levelScale;
    m_levelViewMax = levelMaxDb * m_levelScale;
    m_levelZoom = levelZoom;
    // Unless the top sits exactly on the upper limit, it is recomputed from the zoom, so that the
    // height agrees with m_levelPerPixel, which is also derived from the zoom.
    if (m_levelViewMax != m_levelLimitMax)
        m_levelViewMax = m_levelViewMin + (m_levelLimitMax - m_levelLimitMin) / levelZoom;
    recomputeLevelPerPixel();
    updateAllCurveWindows();
}

void CL_GRAPHIC_DUVE::ResetView()
{
    m_viewStart = m_limitMin;
    m_viewEnd = m_limitMax;
    m_levelViewMin = m_levelLimitMin;
    m_levelViewMax = m_levelLimitMax;
    m_distanceZoom = 1.0;
    m_levelZoom = 1.0;
    recomputeLevelPerPixel();
    updateAllCurveWindows();
}

// Doubles or halves the zoom around a point that keeps its place on the screen. Axis -1 is
// distance, 0 is level and 1 is both. heightFraction counts from the bottom of the view. Returns 0
// without curves.
int CL_GRAPHIC_DUVE::ZoomStep(BOOL out, int axis, int centreColumn, double heightFraction)
{
    if (m_curves.empty())
        return 0;
    if (axis == -1 || axis == 1) {
        // The ratio of the new view width to the old: 0.5 zooming in, 2 zooming out, and 1 when
        // the view is already at full width and cannot grow.
        double g = 0.5;
        if (out) {
            g = m_distanceZoom <= 1.0 ? 1.0 : 2.0;
            m_distanceZoom = std::max(1.0, m_distanceZoom / 2);
        } else {
            m_distanceZoom *= 2;
        }
        // Must be read before the view changes. With view and limits at 0 to 100 and the centre at
        // 40, zooming in gives 20 to 70, where 40 still lies two fifths from the left.
        const double centre = PixelToDistance(centreColumn);
        double start = std::max(m_limitMin, centre - g * (centre - m_viewStart));
        double end = start + (m_limitMax - m_limitMin) / m_distanceZoom;
        // Past the upper limit the view slides left and keeps its width.
        if (end > m_limitMax) {
            start -= end - m_limitMax;
            end = m_limitMax;
        }
        m_viewStart = start;
        m_viewEnd = end;
    }
    if (axis == 0 || axis == 1) {
        m_levelZoom = out ? std::max(1.0, m_levelZoom / 2) : m_levelZoom * 2;
        if (m_levelZoom < 0.99 || m_levelZoom > 1.01) {
            // For a view of 0 to 40 and a fraction of 0.25 the fixed level is 10. Zooming in gives
            // 5 to 25, with 10 still a quarter of the way up.
            const double fixed = m_levelViewMin + (m_levelViewMax - m_levelViewMin) * heightFraction;
            const double factor = out ? 2.0 : 0.5;
            m_levelViewMin = fixed - (fixed - m_levelViewMin) * factor;
            m_levelViewMax = fixed + (m_levelViewMax - fixed) * factor;
        } else {
            // Back at full zoom, the limits are restored exactly, so no drift from earlier steps
            // remains.
            m_levelZoom = 1.0;
            m_levelViewMin = m_levelLimitMin;
            m_levelViewMax = m_levelLimitMax;
        }
        const double height = m_levelViewMax - m_levelViewMin;
        // The view is shifted and not squeezed, so its height still matches the zoom.
        if (m_levelViewMin < m_levelLowerBound) {
            m_levelViewMin = m_levelLowerBound;
            m_levelViewMax = m_levelViewMin + height;
        }
        const double ceiling = m_levelLimitMax + std::fabs(m_levelLimitMin);
        if (m_levelViewMin > ceiling) {
            m_levelViewMin = ceiling;
            m_levelViewMax = m_levelViewMin + height;
        }
    }
    recomputeLevelPerPixel();
    updateAllCurveWindows();
    return 1;
}

// Moves the view by a fraction of its size, along distance for axis -1 and along level for axis 0.
// It needs samples in the first curve.
void CL_GRAPHIC_DUVE::Pan(int axis, double fraction)
{
    if (m_curves.empty() || !m_curves[0]->samples)
        return;
    if (axis == -1) {
        const double span = m_viewEnd - m_viewStart;
        double shift = fraction * span;
        const double pixel = span / m_width;
        // A smaller shift would not show, so it is raised to one pixel in its own direction.
        if (std::fabs(shift) < pixel)
            shift = shift < 0 ? -pixel : pixel;
        // At the limit the shift is shortened and the width kept: with an upper limit of 100, a
        // view of 70 to 95 shifted by 10 becomes 75 to 100.
        if (shift > 0 && m_viewEnd + shift >= m_limitMax) {
            m_viewStart += m_limitMax - m_viewEnd;
            m_viewEnd = m_limitMax;
            if (m_viewStart < m_limitMin) {
                m_viewStart = m_limitMin;
                m_distanceZoom = 1.0;
            }
        } else if (shift < 0 && m_viewStart + shift <= m_limitMin) {
            m_viewEnd -= m_viewStart - m_limitMin;
            m_viewStart = m_limitMin;
            if (m_viewEnd > m_limitMax) {
                m_viewEnd = m_limitMax;
                m_distanceZoom = 1.0;
            }
        } else {
            m_viewStart += shift;
            m_viewEnd += shift;
        }
    } else if (axis == 0) {
        // The fraction of the plot height is converted through the level per pixel, so a pan
        // covers the same number of rows at whatever zoom.
        double minimum = fraction * m_height * m_levelPerPixel + m_levelViewMin;
        minimum = std::max(minimum, m_levelLowerBound);
        const double ceiling = static_cast<double>(m_curves.back()->levelOffset) * m_levelScale
            + std::fabs(m_levelLimitMin) + m_levelLimitMax;
        minimum = std::min(minimum, ceiling);
        // A rounding remainder near zero is set to zero, so that the axis starts exactly there.
        if (std::fabs(minimum) < 0.001)
            minimum = 0.0;
        m_levelViewMin = minimum;
        m_levelViewMax = minimum + m_height * m_levelPerPixel;
    }
    updateAllCurveWindows();
}

// Internal levels are raw units; dividing by the scale gives back dB, the unit SetView takes.
void CL_GRAPHIC_DUVE::GetLevelView(double& minimum, double& maximum) const
{
    minimum = m_levelViewMin / m_levelScale;
    maximum = m_levelViewMax / m_levelScale;
}

void CL_GRAPHIC_DUVE::GetLevelLimits(double& minimum, double& maximum) const
{
    minimum = m_levelLimitMin / m_levelScale;
    maximum = m_levelLimitMax / m_levelScale;
}

void CL_GRAPHIC_DUVE::GetCurveRange(int curve, double& start, double& end) const
{
    start = m_curves[curve]->distanceStart;
    end = m_curves[curve]->distanceEnd;
}

void CL_GRAPHIC_DUVE::GetCurveView(int curve, double& start, double& end) const
{
    start = m_curves[curve]->visibleStart;
    end = m_curves[curve]->visibleEnd;
}

void CL_GRAPHIC_DUVE::SetUnitLabels(const char* unit, const char* minorUnit)
{
    // Null counts as an empty label, and longer text is cut to ten characters.
    m_unitLabel = std::string(unit ? unit : "").substr(0, 10);
    m_minorUnitLabel = std::string(minorUnit ? minorUnit : "").substr(0, 10);
}

// Stores the bare handle, so the font must live as long as it is used here. Null goes back to the
// built-in label font.
void CL_GRAPHIC_DUVE::SetLabelFont(CFont* font)
{
    m_labelFontOverride = font ? static_cast<HFONT>(*font) : nullptr;
}

// Truncates to the column that holds the distance: with left 50, width 500 and a view of 0 to 10,
// distance 2.5 gives 175. The result is not held inside the plot.
int CL_GRAPHIC_DUVE::DistanceToPixel(double distance) const
{
    return m_left + truncInt((distance - m_viewStart) / ((m_viewEnd - m_viewStart) / m_width));
}

double CL_GRAPHIC_DUVE::PixelToDistance(int x) const
{
    return m_viewStart + (m_viewEnd - m_viewStart) / m_width * (x - m_left);
}

// The bottom row of the plot gives the view's minimum, as rows count down while levels count up.
double CL_GRAPHIC_DUVE::PixelToLevel(int y) const
{
    return m_levelViewMin + (m_levelViewMax - m_levelViewMin) / m_height * (m_bottom - y);
}

// The result can lie outside the curve, so callers clamp it. With several samples per column it is
// the column's first one: 2.5 per column, column 3 and first sample 100 give 107.5, rounded up to
// 108. Otherwise it is the nearest: at 4 columns per sample, column 6 gives 102.
int CL_GRAPHIC_DUVE::PixelToSample(int curve, int x) const
{
    const auto& c = *m_curves[curve];
    const int column = x - c.firstColumn - m_left;
    if (c.samplesPerColumn >= 1.0)
        return static_cast<int>(std::ceil(c.samplesPerColumn * column + c.firstSample));
    return truncInt(column / c.columnsPerSample + c.firstSample + 0.5);
}

// Uses the level of the sample's whole column, so the point lies on the drawn trace.
// SampleToOwnPoint takes the sample's own level, which can differ once several samples share a
// column.
void CL_GRAPHIC_DUVE::SampleToPoint(int curve, int sample, POINT& point) const
{
    pointAt(curve, sample, GetSampleValue(sample, curve), point);
}

void CL_GRAPHIC_DUVE::SampleToOwnPoint(int curve, int sample, POINT& point) const
{
    const auto& c = *m_curves[curve];
    // A missing or outside sample counts as level 0.
    const bool held = c.samples && sample >= 0 && sample < c.count;
    pointAt(curve, sample, held ? c.samples[sample] : 0.0, point);
}

void CL_GRAPHIC_DUVE::pointAt(int curve, int sample, double value, POINT& point) const
{
    const auto& c = *m_curves[curve];
    if (!c.inRange) {
        // A curve outside the view gets a point far off the screen, so what is placed there does
        // not show.
        point = {-16000, -16000};
        return;
    }
    double x = m_left;
    // The column is the reverse of PixelToSample; zoomed in, the added half makes the later
    // truncation round.
    if (c.samplesPerColumn >= 1.0)
        x += (sample - c.firstSample) / c.samplesPerColumn + c.firstColumn;
    else
        x += (sample - c.firstSample) * c.columnsPerSample + c.firstColumn + 0.5;
    // A value at the view's minimum lands on the plot's bottom row, and higher values move up.
    const double y = m_height + m_top - std::round((value - m_levelViewMin) / m_levelPerPixel) - 1;
    // At high zoom the values can grow very large, so they are held to the signed 16-bit range
    // before the conversion to LONG.
    point.x = static_cast<LONG>(std::clamp(std::trunc(x), -32768.0, 32767.0));
    point.y = static_cast<LONG>(std::clamp(y, -32768.0, 32767.0));
}

// Spreads the samples evenly, with count - 1 gaps between them: 101 samples from 0 to 10 put
// sample 25 at 2.5. A curve of one sample has no gap to divide by and gives its start.
double CL_GRAPHIC_DUVE::SampleToDistance(int sample, int curve) const
{
    const auto& c = *m_curves[curve];
    if (c.count <= 1)
        return c.distanceStart;
    return c.distanceStart + (c.distanceEnd - c.distanceStart) * sample / (c.count - 1);
}

// Rounds to the nearest sample. A distance before the curve gives 0, but one beyond its end gives
// an index past the last sample, which callers must limit. Distances that are not finite, and
// curves without length, give 0 as well.
int CL_GRAPHIC_DUVE::DistanceToSample(int curve, double distance) const
{
    const auto& c = *m_curves[curve];
    if (!std::isfinite(distance) || !std::isfinite(c.distanceStart) || c.distanceEnd == c.distanceStart)
        return 0;
    // The tolerance follows the size of the distance, one unit in its fifth significant digit:
    // 0.001 for a distance of 25.
    const double tolerance = distance == 0.0 ? 1e-4 : std::pow(10.0, std::floor(std::log10(std::fabs(distance))) - 4);
    if (std::fabs(distance - c.distanceStart) <= tolerance || distance > c.distanceStart)
        return static_cast<int>(std::round((distance - c.distanceStart) * (c.count - 1) / (c.distanceEnd - c.distanceStart)));
    return 0;
}

// Zoomed in it returns the sample itself; zoomed out it returns the mean of the column the sample
// falls in, by repeating the split of computeAveragedColumns. The two must stay in step, or
// markers would leave the drawn trace.
double CL_GRAPHIC_DUVE::GetSampleValue(int sample, int curve) const
{
    if (!validCurve(curve))
        return 0.0;
    const auto& c = *m_curves[curve];
    if (!c.samples || sample < 0 || sample > c.count)
        return 0.0;
    if (c.samplesPerColumn <= 1.0)
        return sample < c.count ? c.samples[sample] : 0.0;
    // The samples per column split into a whole part and millionths; a column takes one sample
    // more when the accumulator passes a million. For 2.5 the sizes run 2, 2, 3, 2, 3.
    const int q = truncInt(c.samplesPerColumn);
    const int g = truncInt((c.samplesPerColumn - q) * kMillion);
    int accumulator = g;
    // A sample before the visible window is searched from the start of the curve, since no drawn
    // column covers it.
    int start = sample < c.firstSample ? 0 : c.firstSample;
    int size = q;
    for (;;) {
        size = q;
        if (accumulator > kMillion) {
            ++size;
            accumulator -= kMillion;
        }
        accumulator += g;
        if (sample < start + size)
            break;
        start += size;
    }
    // A last column that would run past the end is moved back, so the mean has enough samples.
    if (start + size >= c.count)
        start = std::max(0, c.count - size - 1);
    double sum = 0.0;
    int nonPositive = 0;
    for (int i = start; i < start + size && i < c.count; ++i) {
        const auto v = c.samples[i];
        if (!m_fullLabelling || i == start || v > 0)
            sum += v;
        if (v <= 0)
            ++nonPositive;
    }
    // With full labelling, a column in which at least half the samples are zero or less counts as
    // level 0.
    if (m_fullLabelling && nonPositive * 2 >= size)
        return 0.0;
    return sum / size;
}

// Scales the span by powers of ten to between 10 and 100 and picks 1, 2, 5 or 10 there, which
// leaves a readable number of grid lines. A span of 37 gives a step of 5; a span of 0.8 is scaled
// to 80 and gives 10 / 100 = 0.1.
double CL_GRAPHIC_DUVE::NiceDistanceStep(double span) const
{
    const double a = std::fabs(span);
    // A zero or infinite span cannot be scaled into that range.
    if (a == 0.0 || !std::isfinite(a))
        return 1.0;
    double u = 1.0;
    while (a * u * 10 <= 100)
        u *= 10;
    while (a * u * 0.1 >= 10)
        u *= 0.1;
    const double d = a * u;
    if (d >= 50)
        return 10 / u;
    if (d > 20)
        return 5 / u;
    if (d > 10)
        return 2 / u;
    return 1 / u;
}

double CL_GRAPHIC_DUVE::NiceLevelStep(double span) const
{
    const double a = std::fabs(span);
    if (a == 0.0 || !std::isfinite(a))
        return 1.0;
    double u = 1.0;
    while (a * u * 10 <= 100)
        u *= 10;
    while (a * u * 0.1 >= 10)
        u *= 0.1;
    const double d = a * u;
    // With 1024 units to the dB, the steps are multiples of 1.024, so that grid lines fall on
    // round dB values: 8192 units are scaled to 81.92 and give a step of 1024, exactly 1 dB.
    const bool dbScale = m_levelScale == 1024;
    if (d > 50)
        return (dbScale ? 10.24 : 10) / u;
    if (d > 20)
        return (dbScale ? 5.12 : 5) / u;
    if (d > 10)
        return (dbScale ? 2.048 : 2) / u;
    return (dbScale ? 1.024 : 1) / u;
}

// The step sets the decimals, so that neighbouring labels differ. With full labelling, steps below
// 1 are shown in thousandths, except for miles: 0.25 at a step of 0.05 reads 250, or 0.25 in
// miles.
std::string CL_GRAPHIC_DUVE::DistanceLabel(double value, double step, bool fullLabelling, bool miles)
{
    std::string label;
    if (step >= 1)
        label = format("%.0f", value);
    else if (fullLabelling && !miles)
        label = format(step >= 0.001 ? "%.0f" : "%.1f", value * 1000);
    else if (fullLabelling)
        label = format(step >= 0.1 ? "%.1f" : step >= 0.01 ? "%.2f" : "%.3f", value);
    else
        label = format(step >= 0.1 ? "%.1f" : "%.2f", value);
    // Rounding can leave a minus sign before a zero, as -0.04 printed with one decimal does.
    DropNegativeZero(label);
    return label;
}

// Prints a raw level in dB with decimals to suit the scale. It returns false, with the label
// untouched, for levels outside -9.999 to 99.999 dB at scale 1024; drawLevelAxis then leaves out
// the text.
bool CL_GRAPHIC_DUVE::LevelLabel(double raw, int scale, bool twoDecimals, std::string& label)
{
    switch (scale) {
    case 1: label = format("%4.0f", raw); break;
    case 10: label = format("%4.1f", raw * 0.1); break;
    case 100: label = format("%4.2f", raw * 0.01); break;
    case 1000: label = format("%4.3f", raw * 0.001); break;
    case 1024: {
        const double db = raw / 1024;
        if (db < -9.999 || db > 99.999)
            return false;
        label = format(twoDecimals ? "%4.2f" : "%4.1f", db);
        break;
    }
    default: label = format("%4.4f", raw / scale); break;
    }
    DropNegativeZero(label);
    return true;
}

// Cuts the curve to the view and derives the first and last sample, the matching columns and the
// ratios between them. It must run after a change of view, limits, plot size or curve range, since
// the conversions and the drawing read these values.
void CL_GRAPHIC_DUVE::updateCurveWindow(curveParm& c) const
{
    const double s = c.distanceStart;
    const double e = c.distanceEnd;
    const double v0 = m_viewStart;
    const double v1 = m_viewEnd;
    c.visibleStart = s < v0 ? v0 : (s >= v1 ? e : s);
    c.visibleEnd = e > v1 ? v1 : (e > v0 ? e : s);
    // A curve that just touches an edge of the view still counts as visible.
    c.inRange = (s > v1 || e < v0) ? 0 : 1;
    const double length = e - s;
    auto sampleAt = [&](double d) {
        return length == 0.0 ? 0 : static_cast<int>(std::floor((d - s) * (c.count - 1) / length + 0.5));
    };
    const double viewSpan = v1 - v0;
    auto columnAt = [&](double d) {
        return viewSpan == 0.0 ? 0 : static_cast<int>(std::floor((d - v0) * m_width / viewSpan + 0.5));
    };
    c.firstSample = std::clamp(sampleAt(c.visibleStart), 0, std::max(0, c.count - 1));
    c.lastSample = std::clamp(sampleAt(c.visibleEnd), 0, std::max(0, c.count - 1));
    c.firstColumn = columnAt(c.visibleStart);
    c.lastColumn = columnAt(c.visibleEnd);
    // The end maps to the column after the last one, so it is taken back by one: a curve that
    // fills a plot 500 wide covers columns 0 to 499. A curve narrower than that keeps one column.
    if (c.firstColumn < c.lastColumn)
        --c.lastColumn;
    else
        c.lastColumn = c.firstColumn;
    // Both ends are included, hence the added ones, which also keep the divisor above zero: 5000
    // samples over columns 0 to 499 give 10.
    c.samplesPerColumn = static_cast<double>(c.lastSample - c.firstSample + 1) / (c.lastColumn - c.firstColumn + 1);
    // Counts the gaps and not the samples: 11 samples over columns 0 to 499 give 49.9 columns per
    // sample. A single sample has no gap, so 1 stands in.
    c.columnsPerSample = c.lastSample == c.firstSample
        ? 1.0
        : static_cast<double>(c.lastColumn - c.firstColumn) / (c.lastSample - c.firstSample);
}

void CL_GRAPHIC_DUVE::updateAllCurveWindows()
{
    for (auto& curve : m_curves)
        updateCurveWindow(*curve);
}

void CL_GRAPHIC_DUVE::recomputeLevelPerPixel()
{
    // Derived from the limits and the zoom and not from the view: limits 0 to 40000, height 400
    // and zoom 2 give 50 units per pixel.
    m_levelPerPixel = (m_levelLimitMax - m_levelLimitMin) / m_height / m_levelZoom;
    // The value is used as a divisor, so zero or a value that is not finite is replaced by 1.
    if (m_levelPerPixel == 0.0 || !std::isfinite(m_levelPerPixel))
        m_levelPerPixel = 1.0;
}

// The curve's offset in pixels plus the part that turns truncation into rounding: 5 dB at scale
// 1000 and 50 units per pixel give 100, plus half.
double CL_GRAPHIC_DUVE::offsetTerm(const curveParm& curve, double half) const
{
    return static_cast<double>(curve.levelOffset) * m_levelScale / m_levelPerPixel + half;
}

void CL_GRAPHIC_DUVE::computePoints(int curve)
{
    auto& c = *m_curves[curve];
    // Exactly one sample per column needs no decimation and takes the interpolating path.
    if (c.samplesPerColumn > 1.0)
        ComputeZoomedPoints(curve);
    else
        computeInterpolatedPoints(c);
}

// Puts the visible samples on their columns and joins them with straight lines, so that columns
// without a sample get a height too. Heights count in pixels up from the plot's bottom.
void CL_GRAPHIC_DUVE::computeInterpolatedPoints(curveParm& c) const
{
    const double m = offsetTerm(c, 0.5);
    const double p = m_levelPerPixel;
    const double l0 = m_levelViewMin;
    const int limit = static_cast<int>(c.points.size()) - 1;
    auto value = [&](int i) { return truncInt((c.samples[i] - l0) / p + m); };
    int column = c.firstColumn;
    int previousColumn = column;
    int previousValue = value(c.firstSample);
    if (column >= 0 && column < m_width)
        c.points[column] = previousValue;
    // With one column or one sample there is nothing to join, and the division below would have a
    // zero divisor or a zero step.
    if (c.lastColumn == c.firstColumn || c.lastSample == c.firstSample)
        return;
    const double d = static_cast<double>(c.lastSample - c.firstSample) / (c.lastColumn - c.firstColumn);
    double position = c.firstSample + d;
    for (int i = c.firstSample + 1; i <= c.lastSample; ++i) {
        // Advances to the column where sample i is due. The bound stops it at the end of the
        // height array.
        while (truncInt(position) < i && column < limit) {
            position += d;
            ++column;
        }
        const int v = value(i);
        if (column >= 0 && column <= limit)
            c.points[column] = v;
        // Fills the columns skipped since the previous sample: from height 10 in column 4 to 30 in
        // column 8, column 6 gets 20.
        for (int k = previousColumn + 1; k < column; ++k) {
            if (k >= 0 && k <= limit)
                c.points[k] = truncInt(previousValue + static_cast<double>(v - previousValue) * (k - previousColumn)
                        / (column - previousColumn) + 0.5);
        }
        previousColumn = column;
        previousValue = v;
    }
}

// Mode 0 averages, mode 1 takes peaks or means; other values leave the heights as they were.
void CL_GRAPHIC_DUVE::ComputeZoomedPoints(int curve)
{
    auto& c = *m_curves[curve];
    if (m_decimationMode == 0)
        computeAveragedColumns(c);
    else if (m_decimationMode == 1)
        computePeakOrMeanColumns(c);
}

// Integer sums and a millionths accumulator: the cost follows the samples shown, with no division
// per sample.
void CL_GRAPHIC_DUVE::computeAveragedColumns(curveParm& c) const
{
    const double m = offsetTerm(c, 0.5);
    const double p = m_levelPerPixel;
    const double l0 = m_levelViewMin;
    const int q = truncInt(c.samplesPerColumn);
    const int g = truncInt((c.samplesPerColumn - q) * kMillion);
    // The height at which level 0 is drawn, used for columns without enough positive samples.
    const int zeroLine = truncInt(m - l0 / p);
    const int last = std::min(c.lastColumn, static_cast<int>(c.points.size()) - 1);
    int accumulator = g;
    int index = c.firstSample;
    const std::int32_t* samples = c.samples;
    for (int column = c.firstColumn; column <= last; ++column) {
        // The column sizes follow the rule of GetSampleValue, from the same starting accumulator.
        int k = q;
        if (accumulator > kMillion) {
            ++k;
            accumulator -= kMillion;
        }
        // The last column takes what is left, and the loop ends once the samples run out.
        k = std::min(k, c.count - index);
        if (k <= 0)
            break;
        // Wider than the samples, since a column can hold many 32-bit values.
        long long sum = 0;
        int nonPositive = 0;
        // With full labelling, values of zero or less are counted and not summed. The sum is still
        // divided by all k samples, so they pull the mean towards zero.
        if (m_fullLabelling) {
            for (int i = index; i < index + k; ++i) {
                const std::int32_t v = samples[i];
                if (v > 0)
                    sum += v;
                else
                    ++nonPositive;
            }
        } else {
            for (int i = index; i < index + k; ++i)
                sum += samples[i];
        }
        index += k;
        if (column >= 0) {
            if (nonPositive * 2 >= k && m_fullLabelling)
                c.points[column] = zeroLine;
            else
                c.points[column] = truncInt((static_cast<double>(sum) / k - l0) / p + m);
        }
        accumulator += g;
    }
}

// Columns of five samples or more are judged by their peak and the curve's threshold; smaller ones
// by their mean. The columns are split with the same kind of accumulator as in
// computeAveragedColumns.
void CL_GRAPHIC_DUVE::computePeakOrMeanColumns(curveParm& c) const
{
    const double m = offsetTerm(c, 0.0);
    const double p = m_levelPerPixel;
    const int q = truncInt(c.samplesPerColumn);
    const int g = truncInt((c.samplesPerColumn - q) * kMillion);
    const bool peaks = c.samplesPerColumn >= 5;
    const int last = std::min(c.lastColumn, static_cast<int>(c.points.size()) - 1);
    int accumulator = g;
    int index = c.firstSample;
    for (int column = c.firstColumn; column <= last; ++column) {
        int k = q;
        if (accumulator > kMillion) {
            ++k;
            accumulator -= kMillion;
        }
        k = std::min(k, c.count - index);
        if (k <= 0)
            break;
        int value = 0;
        bool grow = true;
        if (peaks) {
            int peak = index;
            int below = 0;
            for (int i = index; i < index + k; ++i) {
                if (c.samples[i] > c.samples[peak])
                    peak = i;
                if (c.samples[i] < c.threshold)
                    ++below;
            }
            // With a single sample the count is set to -1, so the test against k / 2, which is 0,
            // still passes.
            if (k == 1)
                below = -1;
            // At least half the samples at or above the threshold are not quite enough for an odd
            // k, as k / 2 is cut: of 5 samples, at most one may lie below. The window must also
            // hold 7 samples for the neighbours read next.
            if (below < k / 2 && c.lastSample - c.firstSample >= 6) {
                // Keeps j - 3 and j + 3 inside the visible samples. The height is the mean of four
                // neighbours around the peak, at distances 1 and 3, without the peak itself.
                const int j = std::clamp(peak, c.firstSample + 3, c.lastSample - 3);
                const double sum = static_cast<double>(c.samples[j - 3]) + c.samples[j - 1] + c.samples[j + 1]
                    + c.samples[j + 3];
                value = truncInt(sum / (4 * p) + m);
            } else {
                value = truncInt(m);
                grow = false;
            }
        } else {
            long long sum = 0;
            for (int i = index; i < index + k; ++i)
                sum += c.samples[i];
            value = truncInt(m + static_cast<double>(sum) / (p * k));
        }
        index += k;
        if (column >= 0)
            c.points[column] = value;
        if (grow)
            accumulator += g;
    }
}

bool CL_GRAPHIC_DUVE::anyCurveHasSamples() const
{
    return std::any_of(m_curves.begin(), m_curves.end(), [](const auto& c) { return c->samples && c->count > 0; });
}

void CL_GRAPHIC_DUVE::Draw(CDC* dc, BOOL skipRecompute, BOOL solidGrid, BOOL twoDecimalLevels)
{
    Draw(dc ? dc->GetSafeHdc() : nullptr, skipRecompute, solidGrid, twoDecimalLevels);
}

// Draws the axes first, so the curves lie over the grid. The reference curve and then the current
// one come last and stay on top of the others. The helpers draw to m_dc, so it must be set before
// they run.
void CL_GRAPHIC_DUVE::Draw(HDC dc, BOOL skipRecompute, BOOL solidGrid, BOOL twoDecimalLevels)
{
    if (!dc)
        return;
    m_dc = dc;
    recomputeLevelPerPixel();
    DrawFrame(solidGrid, twoDecimalLevels);
    auto drawOne = [&](int i) {
        auto& c = *m_curves[i];
        if (!c.samples || c.count <= 0 || !c.inRange)
            return;
        // Some setters change distances without refreshing the window, so it is brought up to date
        // here and visibility is tested again.
        updateCurveWindow(c);
        if (!c.inRange)
            return;
        // Skipping reuses the heights of an earlier draw, which fit as long as samples, view and
        // plot size have not changed.
        if (!skipRecompute)
            computePoints(i);
        drawCurve(i);
    };
    for (int i = GetCurveCount() - 1; i >= 0; --i) {
        if (i != m_currentCurve && i != m_referenceCurve)
            drawOne(i);
    }
    if (validCurve(m_referenceCurve) && m_referenceCurve != m_currentCurve)
        drawOne(m_referenceCurve);
    if (validCurve(m_currentCurve))
        drawOne(m_currentCurve);
}

void CL_GRAPHIC_DUVE::drawCurve(int curve)
{
    const auto& c = *m_curves[curve];
    const int saved = SaveDC(m_dc);
    // The right and bottom bounds are exclusive, so the clip reaches as far as the frame lines
    // there. SaveDC and RestoreDC keep it from affecting later drawing.
    IntersectClipRect(m_dc, m_left, m_top - 1, m_right + 2, m_bottom + 2);
    if (c.style == 0)
        drawSolid(c);
    else
        drawDotted(c);
    RestoreDC(m_dc, saved);
}

// The column values count up from the plot bottom; the device's rows count down.
void CL_GRAPHIC_DUVE::drawSolid(const curveParm& c)
{
    HPEN pen = CreatePen(PS_SOLID, c.width, c.color);
    HGDIOBJ old = SelectObject(m_dc, pen);
    const int last = std::min(c.lastColumn, static_cast<int>(c.points.size()) - 1);
    std::vector<POINT> points;
    points.reserve(static_cast<size_t>(std::max(0, last - c.firstColumn + 1)));
    for (int column = std::max(0, c.firstColumn); column <= last; ++column) {
        // Heights far below the plot are flattened to -10, which lies under the clip region, so
        // they do not show and the coordinates stay small.
        const int v = c.points[column] < -9 ? -10 : c.points[column];
        points.push_back({m_left + column, m_bottom - v});
    }
    // Polyline needs two points, so a curve one column wide gets a second point beside the first.
    if (points.size() == 1)
        points.push_back({points[0].x + 1, points[0].y});
    if (!points.empty())
        Polyline(m_dc, points.data(), static_cast<int>(points.size()));
    // The old pen goes back first, because a pen must not be deleted while it is selected into a
    // device context.
    SelectObject(m_dc, old);
    DeleteObject(pen);
}

// Marks the curve with small squares about 5 pixels apart, where the distance is the columns plus
// the rows moved since the last anchor. Flat stretches and steep edges thus get a similar density.
void CL_GRAPHIC_DUVE::drawDotted(const curveParm& c)
{
    HPEN pen = CreatePen(PS_SOLID, 1, c.color);
    HGDIOBJ old = SelectObject(m_dc, pen);
    const int side = 2;
    auto square = [&](int column, int value) {
        const int x = m_left + column;
        const int y = m_bottom - value;
        Rectangle(m_dc, x, y, x + side, y + side);
    };
    if (c.firstColumn >= 0 && c.firstColumn < static_cast<int>(c.points.size())) {
        int anchorColumn = c.firstColumn;
        int anchorValue = c.points[anchorColumn];
        square(anchorColumn, anchorValue);
        for (int column = c.firstColumn + 1; column < c.lastColumn && column < static_cast<int>(c.points.size());
             ++column) {
            const int value = c.points[column];
            const int distance = std::abs(value - anchorValue) + (column - anchorColumn);
            // The anchor stays until the distance reaches 5, so small steps add up.
            if (distance < 5)
                continue;
            if (value >= 0 && value <= m_height)
                square(column, value);
            // Fills steep edges with squares between the two heights: from height 0 in column 10
            // to 20 in column 11 the distance is 21, so k is 4 and rows 15, 10 and 5 get a square.
            const int k = distance / 5;
            for (int j = 1; j < k; ++j) {
                const int row = value < anchorValue ? value + 5 * j : value - 5 * j;
                if (row > 0 && row < m_height)
                    square(column - (10 * j) / distance, row);
            }
            anchorColumn = column;
            anchorValue = value;
        }
    }
    SelectObject(m_dc, old);
    DeleteObject(pen);
}

// Draws the box and, if there is something to scale by, both axes. Fonts and pens are selected
// here for the axis functions, which take the current pen as the frame pen.
void CL_GRAPHIC_DUVE::DrawFrame(BOOL solidGrid, BOOL twoDecimalLevels)
{
    const COLORREF text = m_darkScheme ? RGB(0, 255, 0) : RGB(0, 0, 0);
    const COLORREF frame = m_darkScheme ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const COLORREF grid = m_darkScheme ? RGB(0x27, 0x27, 0x27) : RGB(0xE8, 0xE8, 0xE8);
    SetTextColor(m_dc, text);
    SetBkMode(m_dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(m_dc, m_labelFontOverride ? m_labelFontOverride : m_labelFont);
    HPEN framePen = CreatePen(PS_SOLID, 1, frame);
    HPEN gridPen = CreatePen(PS_SOLID, 1, grid);
    HGDIOBJ oldPen = SelectObject(m_dc, framePen);
    const int deviceWidth = GetDeviceCaps(m_dc, HORZRES);
    const int deviceHeight = GetDeviceCaps(m_dc, VERTRES);
    // Tick lengths and gaps are meant for a 640 by 480 device and grow with it: 1920 pixels of
    // width give a factor of 3.
    const double xs = deviceWidth > 0 ? deviceWidth / 640.0 : 1.0;
    const double ys = deviceHeight > 0 ? deviceHeight / 480.0 : 1.0;
    m_labelPixelUnit = GetDeviceCaps(m_dc, LOGPIXELSY) / 72;
    // The box runs one pixel outside the plot, so it does not cover the outermost columns, and
    // repeats its first corner to close.
    const POINT box[] = {{m_left - 1, m_top - 1}, {m_left - 1, m_bottom + 1}, {m_right + 1, m_bottom + 1},
        {m_right + 1, m_top - 1}, {m_left - 1, m_top - 1}};
    Polyline(m_dc, box, 5);
    // The step and the pixel conversions need a view wider than zero.
    if (anyCurveHasSamples() && m_viewEnd > m_viewStart) {
        drawDistanceAxis(solidGrid, xs, ys, gridPen);
        // drawLevelAxis reads its tick pen from the device context, so the frame pen must be the
        // selected one.
        SelectObject(m_dc, framePen);
        drawLevelAxis(solidGrid, twoDecimalLevels, xs, ys, gridPen);
    }
    SelectObject(m_dc, oldPen);
    SelectObject(m_dc, oldFont);
    DeleteObject(framePen);
    DeleteObject(gridPen);
}

// Dashes and gaps have the same length: dash 4 over 10 pixels draws 0 to 4 and 8 to 10. The start
// must lie left of or above the end, or the length is negative and no dash is drawn.
void CL_GRAPHIC_DUVE::gridLine(HPEN pen, BOOL solid, POINT from, POINT to, int dash)
{
    HGDIOBJ old = SelectObject(m_dc, pen);
    if (solid || dash <= 0) {
        MoveToEx(m_dc, from.x, from.y, nullptr);
        LineTo(m_dc, to.x, to.y);
    } else {
        const bool vertical = from.x == to.x;
        const int length = vertical ? to.y - from.y : to.x - from.x;
        for (int at = 0; at < length; at += 2 * dash) {
            const int end = std::min(length, at + dash);
            if (vertical) {
                MoveToEx(m_dc, from.x, from.y + at, nullptr);
                LineTo(m_dc, from.x, from.y + end);
            } else {
                MoveToEx(m_dc, from.x + at, from.y, nullptr);
                LineTo(m_dc, from.x + end, from.y);
            }
        }
    }
    SelectObject(m_dc, old);
}

void CL_GRAPHIC_DUVE::drawDistanceAxis(BOOL solidGrid, double xs, double ys, HPEN gridPen)
{
    const double step = NiceDistanceStep(m_viewEnd - m_viewStart);
    // The distance back from the view's start to a multiple of the step. A start of 3.2 with step
    // 1 gives 0.2, so the first tick is at 4; for -0.3 the correction gives 0.7, a base of -1 and
    // a first tick at 0.
    double r = std::fmod(std::fabs(m_viewStart), step);
    if (m_viewStart < 0)
        r = std::fabs(r - step);
    const bool miles = m_unitLabel == "mi";
    const std::string unit = m_fullLabelling && step < 1 ? m_minorUnitLabel : m_unitLabel;
    const SIZE unitSize = textSize(m_dc, unit);
    const int labelTop = m_bottom + 1 + truncInt(4 * ys);
    HGDIOBJ framePen = GetCurrentObject(m_dc, OBJ_PEN);
    for (int k = 1;; ++k) {
        const double value = m_viewStart - r + k * step;
        // The small allowance keeps a tick that rounding has put just past the end of the view.
        if (value > m_viewEnd + step * 1e-9)
            break;
        const int x = DistanceToPixel(value);
        SelectObject(m_dc, framePen);
        MoveToEx(m_dc, x, m_bottom + 1 + truncInt(3 * ys), nullptr);
        LineTo(m_dc, x, m_bottom + 1);
        if (m_gridOn == 1 && x > m_left && x < m_right)
            gridLine(gridPen, solidGrid, {x, m_top}, {x, m_bottom + 1}, truncInt(m_verticalDash * ys));
        const std::string label = DistanceLabel(value, step, m_fullLabelling != 0, miles);
        const SIZE size = textSize(m_dc, label);
        const int left = x - size.cx / 2;
        // A label is left out if it would cross the left edge or run into the space kept for the
        // unit at the right end; its tick is still drawn.
        if (left > m_left && left + size.cx + unitSize.cx < m_right)
            textAt(m_dc, left, labelTop, label);
    }
    if (m_fullLabelling)
        textAt(m_dc, DistanceToPixel(m_viewEnd) - unitSize.cx, labelTop, unit);
    else
        textAt(m_dc, m_right, labelTop, unit);
}

void CL_GRAPHIC_DUVE::drawLevelAxis(BOOL solidGrid, BOOL twoDecimalLevels, double xs, double ys, HPEN gridPen)
{
    // The span comes from the height and the level per pixel, the same factor the curves are drawn
    // with, so grid lines and curves agree.
    const double span = m_height * m_levelPerPixel;
    const double step = NiceLevelStep(span);
    double r = std::fmod(std::fabs(m_levelViewMin), step);
    if (m_levelViewMin < 0)
        r = std::fabs(r - step);
    // The unit stands 10 ys above the plot; with a top margin smaller than that (the graph's 5
    // pixels) it would lie above the window, so it stays at the window's top, and a level label
    // that would print over it gives way.
    const std::string unit = m_fullLabelling ? "dB" : m_minorUnitLabel;
    const SIZE unitSize = textSize(m_dc, unit);
    const int unitLeft = m_left - truncInt(4 * xs) - unitSize.cx;
    const int unitTop = std::max(0, m_top - truncInt(10 * ys) - 4);
    const RECT unitRect{unitLeft, unitTop, unitLeft + unitSize.cx, unitTop + unitSize.cy};
    m_levelLabelRects.clear();
    HGDIOBJ framePen = GetCurrentObject(m_dc, OBJ_PEN);
    for (int k = 1;; ++k) {
        const double level = m_levelViewMin - r + k * step;
        if (level > m_levelViewMin + span + step * 1e-9)
            break;
        const int y = m_bottom - static_cast<int>(std::lround((level - m_levelViewMin) * m_height / span));
        SelectObject(m_dc, framePen);
        MoveToEx(m_dc, m_left - truncInt(3 * xs) - 1, y, nullptr);
        LineTo(m_dc, m_left - 1, y);
        if (m_gridOn == 1 && y < m_bottom)
            gridLine(gridPen, solidGrid, {m_left, y}, {m_right + 1, y}, truncInt(m_horizontalDash * xs));
        std::string label;
        // The tick and grid line are already drawn; a level that cannot be labelled loses its text
        // alone.
        if (!LevelLabel(level, m_levelScale, twoDecimalLevels != 0, label))
            continue;
        const SIZE size = textSize(m_dc, label);
        const int left = m_left - truncInt(4 * xs) - size.cx;
        // A label near the top moves down to row 0, so it is not cut off by the window.
        const int top = std::max(0, y - size.cy / 2);
        const RECT rect{left, top, left + size.cx, top + size.cy};
        // Comparing rows is enough, as labels and unit end at the same column.
        if (rect.top < unitRect.bottom && unitRect.top < rect.bottom)
            continue;
        textAt(m_dc, left, top, label);
        // Records the rectangles of the text really printed, with the unit's added last; the list
        // starts empty on each draw.
        m_levelLabelRects.push_back(rect);
    }
    textAt(m_dc, unitRect.left, unitRect.top, unit);
    m_levelLabelRects.push_back(unitRect);
}

void CL_GRAPHIC_DUVE::InvalidateLabels(CWnd* wnd, BOOL withLabels, BOOL erase)
{
    InvalidateLabels(wnd ? wnd->m_hWnd : nullptr, withLabels, erase);
}

// Marks the plot for repainting or, with labels, the area around it too. That area is estimated
// from the widest sample text for the scale, as the labels to come are not known yet.
void CL_GRAPHIC_DUVE::InvalidateLabels(HWND wnd, BOOL withLabels, BOOL erase)
{
    if (!wnd)
        return;
    RECT rect{m_left, m_top - 1, m_right + 2, m_bottom + 2};
    if (withLabels) {
        HDC dc = GetDC(wnd);
        // Measuring needs the font the labels are drawn with, or the margins would not fit. The
        // old font goes back before the device context is released.
        HGDIOBJ old = SelectObject(dc, m_labelFontOverride ? m_labelFontOverride : m_labelFont);
        const char* sample = m_levelScale <= 1 ? "9999"
            : m_levelScale <= 10               ? "9999.9"
            : m_levelScale <= 100              ? "9999.99"
            : m_levelScale <= 1000             ? "9999.999"
                                               : "9999.9999";
        const SIZE level = textSize(dc, sample);
        const SIZE minor = textSize(dc, m_minorUnitLabel);
        const SIZE unit = textSize(dc, m_unitLabel);
        const SIZE digits = textSize(dc, "9.9");
        rect.left = m_left - std::max(level.cx, minor.cx);
        rect.right = m_right + unit.cx;
        rect.top = m_top - minor.cy / 2;
        rect.bottom = m_bottom + 1 + std::max(unit.cy, digits.cy);
        SelectObject(dc, old);
        ReleaseDC(wnd, dc);
    }
    InvalidateRect(wnd, &rect, erase);
}

void CL_GRAPHIC_DUVE::InvalidateDistanceSpan(HWND wnd, double from, double to, BOOL erase)
{
    if (!wnd)
        return;
    RECT rect{DistanceToPixel(from), m_top - 1, DistanceToPixel(to), m_bottom + 2};
    // The two distances may come in either order, but the rectangle needs its left edge first.
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    InvalidateRect(wnd, &rect, erase);
}
