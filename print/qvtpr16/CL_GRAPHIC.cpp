/*
 * Plots sampled curves in a rectangle of a device context, with frame, ticks, grid, labels and an
 * optional difference trace. Adding a curve or setting the view recomputes, for each curve, which
 * samples and pixel columns are visible. Draw repeats that step, turns the samples into one height
 * per column by averaging or interpolating, and then strokes the heights. Those buffers count
 * pixels upwards from the bottom edge and columns from the left edge. The methods that map between
 * distances, samples and points reuse the same windows, so their answers match the last computed
 * view. The drawing helpers work on m_dc, which Draw sets before calling them.
 */
#include "print/qvtpr16/CL_GRAPHIC.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CString.h"
#include "platform/gdi/GdiApi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qvtp {
namespace {

constexpr COLORREF kGridGrey = RGB(225, 225, 225);
constexpr COLORREF kDifferenceGreen = RGB(0, 255, 0);

std::string printed(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The limit comes before the cast because converting a double outside the range of int is
// undefined.
int clamped(double value) { return int(std::clamp(value, -32768.0, 32767.0)); }

// Powers of ten that bring |range| into [10, 100).
double scaledIntoDecade(double range, double& factor)
{
    double v = std::fabs(range);
    factor = 1.0;
    // Zero and infinity would keep the loops below running for ever; the negated test also catches
    // NaN. Callers take the returned 0 as "no usable range".
    if (!(v > 0.0) || !std::isfinite(v))
        return 0.0;
    while (v < 10.0) {
        v *= 10.0;
        factor *= 10.0;
    }
    while (v >= 100.0) {
        v /= 10.0;
        factor /= 10.0;
    }
    // The result and factor satisfy |range| = v / factor: 250 gives 25 with factor 0.1, and 0.3
    // gives 30 with factor 100.
    return v;
}

} // namespace

// Right and bottom are inclusive: left 10 with width 100 gives right 109.
CL_GRAPHIC::CL_GRAPHIC(int left, int top, int width, int height, int horizontalDash, int verticalDash, int maxCurves, int traceMode)
    : m_left(left)
    , m_top(top)
    , m_right(left + width - 1)
    , m_bottom(top + height - 1)
    , m_width(width)
    , m_height(height)
    , m_maxCurves(std::clamp(maxCurves, 0, kMaxCurves))
    , m_horizontalDash(horizontalDash)
    , m_verticalDash(verticalDash)
    , m_traceMode(traceMode)
{
    // Allocated once: drawing never allocates per curve.
    for (auto& curve : m_curves) {
        // ComputeWindow clamps columns to 0..m_width inclusive, so width + 1 entries are needed
        // and one is spare.
        curve.m_pixels.assign(std::size_t(std::max(0, width) + 2), 0);
        curve.m_lows = curve.m_pixels;
        curve.m_highs = curve.m_pixels;
    }
}

// Keeps the caller's pointer and copies no samples, so the array must outlive the curve's use
// here. Returns 0 and changes nothing when the slots are full.
int CL_GRAPHIC::AddCurve(const int* samples, int count, float first, float last, float threshold)
{
    if (m_curveCount >= m_maxCurves)
        return 0;
    Curve& curve = m_curves[std::size_t(m_curveCount)];
    curve.m_samples = samples;
    curve.m_count = std::max(0, count);
    curve.m_first = first;
    curve.m_last = last;
    curve.m_threshold = threshold;
    // The first curve sets the data range and later ones only widen it: 0..10 followed by 5..20
    // gives 0..20.
    if (m_curveCount == 0) {
        m_dataMin = first;
        m_dataMax = last;
    } else {
        m_dataMin = std::min(m_dataMin, first);
        m_dataMax = std::max(m_dataMax, last);
    }
    ++m_curveCount;
    // Zooms from 1 up to, but not including, 2 truncate to 1 and make the view follow the data. At
    // other zooms the view stays as it was.
    if (std::trunc(m_distanceZoom) == 1.0f) {
        m_distanceMin = m_dataMin;
        m_distanceMax = m_dataMax;
    }
    ComputeAll();
    return 1;
}

// The index is checked against m_maxCurves, not the number of curves added, so a style can be set
// before its curve. AddCurve leaves the pen fields alone.
int CL_GRAPHIC::SetCurveStyle(int curve, int style, int width, COLORREF colour)
{
    if (curve < 0 || curve >= m_maxCurves || style < 0 || style > 4)
        return 0;
    Curve& c = m_curves[std::size_t(curve)];
    c.m_penStyle = style;
    // Only style 0 keeps a width above 1; style 2 with width 3 is stored with width 1.
    c.m_penWidth = style == 0 ? width : std::min(width, 1);
    c.m_penColour = colour;
    return 1;
}

// Limits are stored multiplied by m_levelScale, the unit in which samples are compared with them.
// m_unitsPerPixel picks up the new range at the next ComputeAll or Draw.
void CL_GRAPHIC::SetLevelRange(float minimum, float maximum, int resetView)
{
    m_rangeMin = minimum * float(m_levelScale);
    m_rangeMax = maximum * float(m_levelScale);
    if (resetView) {
        m_levelMin = m_rangeMin;
        m_levelMax = m_rangeMax;
        m_levelZoom = 1.0f;
    }
}

// The vertical pixel size comes from the SetLevelRange limits and levelZoom, not from levelMax;
// levelMin sets the level at the bottom edge.
void CL_GRAPHIC::SetView(float distanceMin, float distanceMax, float levelMin, float levelMax, float distanceZoom, float levelZoom)
{
    m_distanceMin = distanceMin;
    m_distanceMax = distanceMax;
    m_levelMin = levelMin * float(m_levelScale);
    m_levelMax = levelMax * float(m_levelScale);
    m_distanceZoom = distanceZoom;
    m_levelZoom = levelZoom;
    ComputeAll();
}

// The labels change roles with m_traceMode: there the second one names distances when the tick
// step is below 1, while otherwise it names the level axis.
void CL_GRAPHIC::SetUnitLabels(const std::string& first, const std::string& second)
{
    // Ten characters each, as the labels' fields hold.
    m_firstUnit = first.substr(0, 9);
    m_secondUnit = second.substr(0, 9);
}

void CL_GRAPHIC::SetLevelLine(int line, int enabled, float level, int penStyle, int penWidth, COLORREF colour)
{
    if (line < 0 || line >= int(m_levelLines.size()))
        return;
    m_levelLines[std::size_t(line)] = { enabled, level, penStyle, penWidth, colour };
}

// Divides out m_levelScale, so callers get back the units they passed in.
void CL_GRAPHIC::GetLevelView(float& minimum, float& maximum) const
{
    minimum = m_levelMin / float(m_levelScale);
    maximum = m_levelMax / float(m_levelScale);
}

void CL_GRAPHIC::GetLevelLimits(float& minimum, float& maximum) const
{
    minimum = m_rangeMin / float(m_levelScale);
    maximum = m_rangeMax / float(m_levelScale);
}

void CL_GRAPHIC::GetDistanceLimits(float& minimum, float& maximum) const
{
    minimum = m_dataMin;
    maximum = m_dataMax;
}

// Stored level units covered by one pixel row: a range of 1000 over 200 rows at zoom 2 gives 2.5.
// The fallback of 1 keeps LevelToPixel from dividing by zero.
float CL_GRAPHIC::UnitsPerPixel() const
{
    if (m_height <= 0 || m_levelZoom == 0.0f)
        return 1.0f;
    const float units = (m_rangeMax - m_rangeMin) / float(m_height) / m_levelZoom;
    return units != 0.0f ? units : 1.0f;
}

// Gives the height above the bottom edge, not a device y. With m_levelMin 100 and 2.5 units per
// pixel, level 352 gives 100.8 + 0.5, truncated to 101. Nothing is clamped, so levels outside the
// view give negative or oversized heights.
int CL_GRAPHIC::LevelToPixel(double level) const
{
    return int(std::trunc((level - m_levelMin) / m_unitsPerPixel + 0.5));
}

void CL_GRAPHIC::ComputeAll()
{
    m_unitsPerPixel = UnitsPerPixel();
    for (int i = 0; i < m_curveCount; ++i)
        ComputeWindow(m_curves[std::size_t(i)]);
}

// Derives the curve's visible stretch, its sample and column bounds, and the ratio that selects
// averaging or interpolation. An invisible curve returns early with its old bounds, so m_visible
// must be tested before they are used.
void CL_GRAPHIC::ComputeWindow(Curve& curve) const
{
    const float viewMin = m_distanceMin;
    const float viewMax = m_distanceMax;
    curve.m_visibleStart = curve.m_first >= viewMax ? curve.m_last : std::max(curve.m_first, viewMin);
    curve.m_visibleEnd = curve.m_last <= viewMin ? curve.m_first : std::min(curve.m_last, viewMax);
    // Requiring viewMax > viewMin also protects the division in pixelOf.
    curve.m_visible = curve.m_samples && curve.m_count > 0 && curve.m_first <= viewMax && curve.m_last >= viewMin && viewMax > viewMin;
    if (!curve.m_visible)
        return;
    const double span = double(curve.m_last) - curve.m_first;
    auto sampleOf = [&](float x) {
        if (span <= 0.0)
            return 0;
        // Picks the nearest sample: with 101 samples over 0..50, x = 10.2 gives 20.4 + 0.5,
        // floored to 20.
        return std::clamp(int(std::floor((x - curve.m_first) * (curve.m_count - 1) / span + 0.5)), 0, curve.m_count - 1);
    };
    curve.m_firstSample = sampleOf(curve.m_visibleStart);
    curve.m_lastSample = sampleOf(curve.m_visibleEnd);
    auto pixelOf = [&](float x) { return int(std::floor((x - viewMin) * m_width / (double(viewMax) - viewMin) + 0.5)); };
    curve.m_firstPixel = std::clamp(pixelOf(curve.m_visibleStart), 0, m_width);
    curve.m_lastPixel = std::clamp(pixelOf(curve.m_visibleEnd), 0, m_width);
    // The view's right end maps to m_width, one past the last column. Stepping back makes the
    // bound inclusive: 200 becomes 199 on a plot 200 wide. A curve one column wide keeps its
    // column.
    if (curve.m_lastPixel > curve.m_firstPixel)
        --curve.m_lastPixel;
    // This ratio counts both ends, so 1000 samples on 200 columns give 5. The next one counts the
    // gaps between samples, so 5 samples on 200 columns give 199 / 4 = 49.75; a single sample has
    // no gap and gets 0.
    curve.m_samplesPerPixel = float(curve.m_lastSample - curve.m_firstSample + 1) / float(curve.m_lastPixel - curve.m_firstPixel + 1);
    curve.m_pixelsPerSample = curve.m_lastSample > curve.m_firstSample
        ? float(curve.m_lastPixel - curve.m_firstPixel) / float(curve.m_lastSample - curve.m_firstSample)
        : 0.0f;
}

// Spreads the samples over the columns in whole windows, carrying the fraction in thousandths. At
// 2.5 samples per pixel, n is 2 and f is 500, and the windows run 2, 2, 3, 2, 3. SampleColumn
// repeats this arithmetic, so both must change together.
void CL_GRAPHIC::DecimateCurve(int index)
{
    if (index < 0 || index >= m_curveCount)
        return;
    Curve& curve = m_curves[std::size_t(index)];
    const int n = int(curve.m_samplesPerPixel);
    const int f = int((curve.m_samplesPerPixel - float(n)) * 1000.0f);
    int accumulator = f;
    int sample = curve.m_firstSample;
    for (int pixel = curve.m_firstPixel; pixel <= curve.m_lastPixel; ++pixel) {
        int window = n;
        if (accumulator > 1000) {
            ++window;
            accumulator -= 1000;
        }
        accumulator += f;
        // Accumulated rounding can carry the position past the data; the two limits keep the read
        // inside the array and let the final columns reuse the last sample.
        const int from = std::min(sample, curve.m_count - 1);
        const int to = std::min(from + window, curve.m_count);
        // A column without data reads 0 throughout.
        const ColumnLevels levels = ReduceColumn(curve.m_samples, from, to, m_traceMode != 0);
        curve.m_pixels[std::size_t(pixel)] = LevelToPixel(levels.m_mean);
        curve.m_lows[std::size_t(pixel)] = LevelToPixel(levels.m_low);
        curve.m_highs[std::size_t(pixel)] = LevelToPixel(levels.m_high);
        sample += window;
    }
}

// Places each visible sample at its rounded column and fills the columns between linearly. Draw
// uses it at one sample per pixel or fewer, so neighbouring samples normally have columns of their
// own.
void CL_GRAPHIC::InterpolateCurve(Curve& curve) const
{
    int previous = curve.m_firstPixel;
    curve.m_pixels[std::size_t(previous)] = LevelToPixel(curve.m_samples[curve.m_firstSample]);
    double position = curve.m_firstPixel;
    for (int i = curve.m_firstSample + 1; i <= curve.m_lastSample; ++i) {
        position += curve.m_pixelsPerSample;
        const int target = std::min(int(position + 0.5), curve.m_lastPixel);
        const int value = LevelToPixel(curve.m_samples[i]);
        const int from = curve.m_pixels[std::size_t(previous)];
        // From height 10 at column 0 to height 20 at column 4, the columns between get 13, 15 and
        // 18, as lround rounds halves away from zero.
        for (int p = previous + 1; p < target; ++p)
            curve.m_pixels[std::size_t(p)] = from + int(std::lround(double(value - from) * (p - previous) / (target - previous)));
        curve.m_pixels[std::size_t(target)] = value;
        previous = target;
    }
    // With lows and highs equal to the heights, DrawCurve can treat interpolated and averaged
    // curves alike.
    std::copy(curve.m_pixels.begin(), curve.m_pixels.end(), curve.m_lows.begin());
    std::copy(curve.m_pixels.begin(), curve.m_pixels.end(), curve.m_highs.begin());
}

bool CL_GRAPHIC::HasAnySamples() const
{
    return std::any_of(m_curves.begin(), m_curves.begin() + m_curveCount, [](const Curve& c) { return c.m_samples && c.m_count > 0; });
}

// With keepBuffers set, the column heights of an earlier call are drawn again, so they must still
// fit the current view and samples; the windows are recomputed either way.
void CL_GRAPHIC::Draw(CDC& dc, int keepBuffers, int solidGrid, int twoDecimals)
{
    m_dc = &dc;
    // Must precede DrawAxes, which derives the level axis range from this value.
    m_unitsPerPixel = UnitsPerPixel();
    DrawAxes(solidGrid, twoDecimals);
    // Clipping starts after the axes because their ticks and labels lie outside the plot;
    // restoring the saved state removes it.
    const int saved = dc.SaveDC();
    // Widened by one at the top, right and bottom, so that a curve on the frame still shows.
    dc.IntersectClipRect(m_left, m_top - 1, m_right + 2, m_bottom + 2);
    // Difference mode lowers the curves by half the plot height, 100 rows on a plot 200 high.
    // DrawDifference places its own trace without this shift.
    const int shift = m_differenceMode ? m_height / 2 : 0;
    // Runs backwards so that curve 0 is painted last and lies on top.
    for (int i = m_curveCount - 1; i >= 0; --i) {
        Curve& curve = m_curves[std::size_t(i)];
        if (!curve.m_samples || curve.m_count <= 0)
            continue;
        ComputeWindow(curve);
        if (!curve.m_visible)
            continue;
        if (!keepBuffers) {
            if (curve.m_samplesPerPixel > 1.0f)
                DecimateCurve(i);
            else
                InterpolateCurve(curve);
        }
        if (curve.m_penStyle == 0)
            DrawCurve(curve, shift);
        else
            DrawDotted(curve, shift);
    }
    // Runs after the loop because it subtracts the column heights filled there.
    if (m_curveCount == 2 && m_differenceMode)
        DrawDifference();
    dc.RestoreDC(saved);
}

void CL_GRAPHIC::DrawCurve(const Curve& curve, int shift)
{
    CPen pen(PS_SOLID, curve.m_penWidth, curve.m_penColour);
    CPen* before = m_dc->SelectObject(&pen);
    std::vector<ColumnRows> columns;
    columns.reserve(std::size_t(curve.m_lastPixel - curve.m_firstPixel + 1));
    for (int column = curve.m_firstPixel; column <= curve.m_lastPixel; ++column) {
        const auto c = std::size_t(column);
        // The floor of -10 stops a very low level from giving rows far below the plot; the clip
        // rectangle hides what remains outside.
        columns.push_back({m_left + column, m_bottom - std::max(-10, curve.m_lows[c]) + shift,
            m_bottom - std::max(-10, curve.m_highs[c]) + shift});
    }
    // A curve one column wide may yield a single point, and Polyline needs at least two.
    auto points = ColumnRangePolyline(columns);
    if (points.size() == 1)
        points.push_back(points.front());
    m_dc->Polyline(points.data(), int(points.size()));
    // The old pen goes back before the local one is destroyed, since GDI must not delete a
    // selected pen.
    m_dc->SelectObject(before);
}

// Draws small squares spaced by rows plus columns travelled, skipping columns until that sum
// reaches 5, so flat and steep parts look similarly dense.
void CL_GRAPHIC::DrawDotted(const Curve& curve, int shift)
{
    const bool scaled = AxisScale().m_scaled;
    const int side = scaled ? 1 : 2;
    CPen pen(PS_SOLID, 1, curve.m_penColour);
    CPen* before = m_dc->SelectObject(&pen);
    auto square = [&](int column, int y) {
        if (y < 0 || y > m_height)
            return;
        const int x = m_left + column;
        const int top = m_bottom - y + shift;
        m_dc->Rectangle(x, top, x + side, top + side);
    };
    int lastColumn = curve.m_firstPixel;
    int lastY = curve.m_pixels[std::size_t(lastColumn)];
    square(lastColumn, lastY);
    for (int column = curve.m_firstPixel + 1; column < curve.m_lastPixel; ++column) {
        const int y = curve.m_pixels[std::size_t(column)];
        const int distance = std::abs(y - lastY) + (column - lastColumn);
        if (distance < 5)
            continue;
        square(column, y);
        // Steep jumps get extra squares every 5 rows. From height 10 at column 40 to 32 at column
        // 41, the distance is 23 and steps is 4, which adds squares at heights 15, 20 and 25.
        const int steps = std::abs(y - lastY) / 5;
        for (int j = 1; j < steps; ++j) {
            const int between = lastY + (y > lastY ? 5 * j : -5 * j);
            square(column - 10 * j / std::max(1, distance), between);
        }
        lastColumn = column;
        lastY = y;
    }
    m_dc->SelectObject(before);
}

void CL_GRAPHIC::DrawDifference()
{
    const Curve& a = m_curves[0];
    const Curve& b = m_curves[1];
    if (!a.m_visible || !b.m_visible || !(a.m_visibleEnd > a.m_visibleStart))
        return;
    // Uses the columns both curves share, less one at each end, and draws nothing if none remain.
    const int first = std::max(a.m_firstPixel, b.m_firstPixel) + 1;
    const int last = std::min(a.m_lastPixel, b.m_lastPixel) - 1;
    if (last < first)
        return;
    const COLORREF colour = b.m_penStyle != 0 ? a.m_penColour : kDifferenceGreen;
    CPen pen(PS_SOLID, a.m_penWidth, colour);
    CPen* before = m_dc->SelectObject(&pen);
    std::vector<POINT> points;
    // Subtracting two heights cancels m_levelMin, so the row of level zero is added back, plus
    // half the zoomed height. With m_levelMin 0, height 200 and zoom 1 the centre is 100; heights
    // 120 and 90 then plot at 130.
    const double centre = -m_levelMin / m_unitsPerPixel + m_height * m_levelZoom * 0.5;
    for (int column = first; column <= last; ++column) {
        const double value = a.m_pixels[std::size_t(column)] - b.m_pixels[std::size_t(column)] + centre;
        points.push_back({ m_left + column, m_bottom - std::max(-10, int(value)) });
    }
    m_dc->Polyline(points.data(), int(points.size()));
    m_dc->SelectObject(before);
}

int CL_GRAPHIC::DistanceToPixel(double x) const
{
    const double perPixel = (double(m_distanceMax) - m_distanceMin) / m_width;
    if (perPixel == 0.0)
        return m_left;
    return clamped(m_left + std::trunc((x - m_distanceMin) / perPixel));
}

// The index is not clamped: an x outside the curve's range can give a negative index or one past
// the end.
int CL_GRAPHIC::DistanceToSample(int curve, double x) const
{
    if (curve < 0 || curve >= m_curveCount)
        return 0;
    const Curve& c = m_curves[std::size_t(curve)];
    const double span = double(c.m_last) - c.m_first;
    if (span == 0.0)
        return 0;
    return int(std::trunc((x - c.m_first) * (c.m_count - 1) / span + 0.5));
}

double CL_GRAPHIC::SampleIndexToDistance(int curve, int i) const
{
    if (curve < 0 || curve >= m_curveCount)
        return 0.0;
    const Curve& c = m_curves[std::size_t(curve)];
    const double span = double(c.m_last) - c.m_first;
    if (c.m_count <= 1)
        return span;
    // Sample 20 of 101 over 0..50 lies at 10.
    return c.m_first + span * i / (c.m_count - 1);
}

// Returns (-16000, -16000) for a bad curve index or an invisible curve, so callers should expect
// that marker.
POINT CL_GRAPHIC::SampleToPoint(int curve, int i) const
{
    if (curve < 0 || curve >= m_curveCount || !m_curves[std::size_t(curve)].m_visible)
        return { -16000, -16000 };
    const Curve& c = m_curves[std::size_t(curve)];
    double column = 0.0;
    if (c.m_samplesPerPixel >= 1.0f)
        column = std::trunc((i - c.m_firstSample) / c.m_samplesPerPixel + c.m_firstPixel);
    else
        column = std::trunc((i - c.m_firstSample) * c.m_pixelsPerSample + c.m_firstPixel + 0.5);
    // Uses the column's high value, so on an averaged curve the point sits at the top of the drawn
    // range.
    const double y = m_top + m_height - 1 - LevelToPixel(SampleColumn(c, i).m_high);
    return { clamped(m_left + column), clamped(y) };
}

// When several samples share a column this is the column's mean, not the raw sample, in the same
// scaled units as the samples. Bad indexes give 0.
double CL_GRAPHIC::GetSampleValue(int curve, int i) const
{
    if (curve < 0 || curve >= m_maxCurves || curve >= m_curveCount)
        return 0.0;
    return SampleColumn(m_curves[std::size_t(curve)], i).m_mean;
}

ColumnLevels CL_GRAPHIC::SampleColumn(const Curve& c, int i) const
{
    if (!c.m_samples || i < 0 || i >= c.m_count)
        return {};
    if (c.m_samplesPerPixel <= 1.0f)
        return {double(c.m_samples[i]), c.m_samples[i], c.m_samples[i]};
    // The decimation windows replayed up to the one that holds i.
    const int n = int(c.m_samplesPerPixel);
    const int f = int((c.m_samplesPerPixel - float(n)) * 1000.0f);
    int accumulator = f;
    // An index before the visible part has no drawn column, so the replay starts at sample 0. Here
    // n is at least 1, so the loop always advances.
    int start = i < c.m_firstSample ? 0 : c.m_firstSample;
    int window = n;
    for (;;) {
        window = n;
        if (accumulator > 1000) {
            ++window;
            accumulator -= 1000;
        }
        accumulator += f;
        if (i < start + window)
            break;
        start += window;
    }
    // A window running past the data is moved back to keep its full width: start 98 with window 5
    // and 100 samples becomes 95..99.
    start = std::max(0, std::min(start, c.m_count - window));
    return ReduceColumn(c.m_samples, start, std::min(start + window, c.m_count), m_traceMode != 0);
}

// Picks a step of 1, 2, 5 or 10 times a power of ten: 250 scales to 25 and gives 5 / 0.1 = 50,
// while 15 gives 2. An unusable range gives 1.
double CL_GRAPHIC::NiceStep(double range)
{
    double factor = 1.0;
    const double v = scaledIntoDecade(range, factor);
    if (v == 0.0)
        return 1.0;
    if (v >= 50.0)
        return 10.0 / factor;
    if (v >= 20.0)
        return 5.0 / factor;
    if (v > 10.0)
        return 2.0 / factor;
    return 1.0 / factor;
}

// With a scale of 1024 the steps are stretched so that labels divided by 1024 come out round: a
// range of 5120 scales to 51.2 and steps by 1024, labelled 1.0, 2.0 and so on.
double CL_GRAPHIC::NiceStepScaled(double range) const
{
    if (m_levelScale != 1024)
        return NiceStep(range);
    double factor = 1.0;
    const double v = scaledIntoDecade(range, factor);
    if (v == 0.0)
        return 1.024;
    if (v >= 50.0)
        return 10.24 / factor;
    if (v >= 20.0)
        return 5.12 / factor;
    if (v > 10.0)
        return 2.048 / factor;
    return 1.024 / factor;
}

// Returns how far below the minimum the tick origin lies; callers draw from origin + step. With
// step 5, a minimum of 7 gives 2 (origin 5, first tick 10), and -7 gives 3 (origin -10, first tick
// -5).
double CL_GRAPHIC::GridOffset(double minimum, double step, bool fromZero)
{
    // At a minimum of zero, fromZero decides whether zero itself gets a tick: the level axis asks
    // for one, the distance axis does not.
    if (minimum == 0.0)
        return fromZero ? step : 0.0;
    double o = std::fmod(std::fabs(minimum), step);
    if (o == 0.0)
        o = step;
    if (minimum < 0.0)
        o = std::fabs(o - step);
    return o;
}

std::string CL_GRAPHIC::DistanceLabel(double value, double step) const
{
    if (step >= 1.0)
        return printed("%.0f", value);
    if (m_traceMode) {
        // Below a step of 1, values are shown in thousandths of the unit, so 0.25 prints as 250,
        // except for "mi", which keeps decimals. DrawDistanceAxis switches to m_secondUnit under
        // the same step condition.
        if (m_secondUnit != "mi")
            return printed(step < 0.001 ? "%.1f" : "%.0f", value * 1000.0);
        return printed(step < 0.01 ? "%.3f" : step < 0.1 ? "%.2f" : "%.1f", value);
    }
    return printed(step < 0.1 ? "%.2f" : "%.1f", value);
}

std::string CL_GRAPHIC::LevelLabel(double value, int twoDecimals) const
{
    std::string text;
    switch (m_levelScale) {
    case 1: text = printed("%4.0f", value); break;
    case 10: text = printed("%4.1f", value * 0.1); break;
    case 100: text = printed("%4.2f", value * 0.01); break;
    case 1000: text = printed("%4.3f", value * 0.001); break;
    case 1024: text = printed(twoDecimals ? "%4.2f" : "%4.1f", value / 1024.0); break;
    default: text = printed("%4.4f", value / (m_levelScale != 0 ? m_levelScale : 1)); break;
    }
    // A zero tick left slightly negative by rounding prints this way with one decimal, so the sign
    // is dropped.
    if (text == "-0.0")
        text = "0.0";
    return text;
}

// Equal window and viewport extents mean one unit per device pixel, so sizes come from the device;
// otherwise they come from the window extent. Offsets are then scaled from a 640 by 480 layout:
// 1080 rows give m_sy 2.25.
CL_GRAPHIC::Scale CL_GRAPHIC::AxisScale() const
{
    Scale scale;
    SIZE window {};
    SIZE viewport {};
    ::GetWindowExtEx(m_dc->GetSafeHdc(), &window);
    ::GetViewportExtEx(m_dc->GetSafeHdc(), &viewport);
    scale.m_scaled = window.cx != viewport.cx || window.cy != viewport.cy;
    if (!scale.m_scaled) {
        // Integer division: 96 dots per inch give 1 and 600 give 8.
        scale.m_fontUnit = m_dc->GetDeviceCaps(LOGPIXELSY) / 72;
        scale.m_sx = m_dc->GetDeviceCaps(HORZRES) / 640.0;
        scale.m_sy = m_dc->GetDeviceCaps(VERTRES) / 480.0;
    } else {
        scale.m_fontUnit = std::trunc(window.cx * 0.002);
        scale.m_sx = window.cx / 640.0;
        scale.m_sy = window.cy / 480.0;
    }
    scale.m_fontUnit = std::max(1.0, scale.m_fontUnit);
    return scale;
}

// Rebuilds the fonts only when the unit or shift changes. The old handles must go first, and
// neither font may be selected then, so DrawAxes calls this before SelectObject.
void CL_GRAPHIC::EnsureFonts(int fontUnit)
{
    if (fontUnit == m_fontUnit && m_fontShift == m_fontUnitShift)
        return;
    m_fontUnit = fontUnit;
    m_fontUnitShift = m_fontShift;
    m_labelFont.DeleteObject();
    m_unitFont.DeleteObject();
    m_labelFont.CreateFont((12 >> m_fontShift) * fontUnit, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    m_unitFont.CreateFont((14 >> m_fontShift) * fontUnit, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
}

void CL_GRAPHIC::TextAt(int x, int y, const std::string& text, unsigned align)
{
    const UINT before = m_dc->SetTextAlign(align);
    m_dc->TextOut(x, y, CString(text.c_str()));
    m_dc->SetTextAlign(before);
}

// Dashes of `dash` units with gaps as long, so that a grid does not hide the curves.
void CL_GRAPHIC::DashedLine(int x0, int y0, int x1, int y1, int dash)
{
    // A scaled dash can truncate to 0, which would stop the loop from advancing. With length 10
    // and dash 3 the strokes cover 0..3 and 6..9.
    dash = std::max(1, dash);
    const double length = std::hypot(double(x1 - x0), double(y1 - y0));
    for (double at = 0.0; at < length; at += 2.0 * dash) {
        const double end = std::min(length, at + dash);
        m_dc->MoveTo(x0 + int((x1 - x0) * at / length), y0 + int((y1 - y0) * at / length));
        m_dc->LineTo(x0 + int((x1 - x0) * end / length), y0 + int((y1 - y0) * end / length));
    }
}

void CL_GRAPHIC::DrawAxes(int solidGrid, int twoDecimals)
{
    if (!m_dc)
        return;
    const Scale scale = AxisScale();
    EnsureFonts(int(scale.m_fontUnit));
    const int mode = m_dc->SetBkMode(TRANSPARENT);
    CFont* font = m_dc->SelectObject(&m_labelFont);
    // The frame lies one unit outside the plot, and its first corner is repeated to close it.
    const POINT frame[] = { { m_left - 1, m_top - 1 }, { m_right + 1, m_top - 1 }, { m_right + 1, m_bottom + 1 },
        { m_left - 1, m_bottom + 1 }, { m_left - 1, m_top - 1 } };
    m_dc->Polyline(frame, 5);
    if (HasAnySamples()) {
        DrawDistanceAxis(scale, solidGrid);
        DrawLevelAxis(scale, solidGrid, twoDecimals);
    }
    m_dc->SelectObject(font);
    m_dc->SetBkMode(mode);
}

void CL_GRAPHIC::DrawDistanceAxis(const Scale& scale, int solidGrid)
{
    const double minimum = m_distanceMin;
    const double maximum = m_distanceMax;
    const double step = NiceStep(maximum - minimum);
    if (!(maximum > minimum) || !(step > 0.0))
        return;
    CPen grey(PS_SOLID, 1, kGridGrey);
    const int labelY = m_bottom + int(4 * scale.m_sy);
    const int unitWidth = m_traceMode ? m_dc->GetTextExtent(CString(m_firstUnit.c_str())).cx : 0;
    const double origin = minimum - GridOffset(minimum, step, false);
    for (int k = 1;; ++k) {
        const double value = origin + k * step;
        // Ticks are multiplied out from the origin so rounding does not build up, and the small
        // tolerance keeps a tick that should fall exactly on the maximum.
        if (value > maximum + step * 1e-9)
            break;
        const int x = DistanceToPixel(value);
        m_dc->MoveTo(x, m_bottom + 1);
        m_dc->LineTo(x, m_bottom + 1 + int(3 * scale.m_sy));
        if (m_gridMode == 1 && x > m_left && x < m_right) {
            if (solidGrid) {
                CPen* before = m_dc->SelectObject(&grey);
                m_dc->MoveTo(x, m_top);
                m_dc->LineTo(x, m_bottom);
                m_dc->SelectObject(before);
            } else {
                DashedLine(x, m_bottom, x, m_top, int(m_verticalDash * scale.m_sy));
            }
        }
        const std::string label = DistanceLabel(value, step);
        const int half = m_dc->GetTextExtent(CString(label.c_str())).cx / 2;
        // A label that would cross the left edge or reach the space reserved for the unit is left
        // out; its tick and grid line stay.
        if (x - half <= m_left || x + half >= m_right - unitWidth)
            continue;
        TextAt(x, labelY, label, TA_CENTER | TA_TOP);
    }
    CFont* before = m_dc->SelectObject(&m_unitFont);
    if (m_traceMode)
        TextAt(DistanceToPixel(maximum), labelY, step < 1.0 ? m_secondUnit : m_firstUnit, TA_RIGHT | TA_TOP);
    else
        TextAt(m_right, labelY, m_firstUnit, TA_LEFT | TA_TOP);
    m_dc->SelectObject(before);
}

// Centred 10 units above the plot, the larger unit font reaches down into a label at the plot's
// top: the unit is lifted until it ends a unit above the highest label.
int CL_GRAPHIC::LevelUnitTop(const Scale& scale, int labelsTop, int unitHeight) const
{
    // With m_top 40, m_sy 1, unitHeight 16 and labelsTop 35, the candidates are 22 and 18; 18 wins
    // and the text ends at 34.
    return std::min(m_top - int(10 * scale.m_sy) - unitHeight / 2, labelsTop - 1 - unitHeight);
}

void CL_GRAPHIC::DrawLevelAxis(const Scale& scale, int solidGrid, int twoDecimals)
{
    const double minimum = m_levelMin;
    // The axis spans what the rows really show, using the pixel size the curves use, so ticks and
    // curves stay aligned when zoomed.
    const double range = m_height * double(m_unitsPerPixel);
    const double step = NiceStepScaled(range);
    if (!(range > 0.0) || !(step > 0.0))
        return;
    CPen grey(PS_SOLID, 1, kGridGrey);
    const double origin = minimum - GridOffset(minimum, step, true);
    const int labelX = m_left - 1 - int(4 * scale.m_sx);
    // The top of the highest label's cell, for the unit label above it.
    int labelsTop = m_bottom;
    for (int k = 1;; ++k) {
        const double value = origin + k * step;
        if (value > minimum + range + step * 1e-9)
            break;
        const int y = int(std::trunc(m_bottom - (value - minimum) * m_height / range + 0.5));
        m_dc->MoveTo(m_left - 1 - int(3 * scale.m_sx), y);
        m_dc->LineTo(m_left - 1, y);
        if (m_gridMode == 1 && y > m_top && y < m_bottom) {
            if (solidGrid) {
                CPen* before = m_dc->SelectObject(&grey);
                m_dc->MoveTo(m_left, y);
                m_dc->LineTo(m_right, y);
                m_dc->SelectObject(before);
            } else {
                DashedLine(m_left, y, m_right, y, int(m_horizontalDash * scale.m_sx));
            }
        }
        const std::string label = LevelLabel(value, twoDecimals);
        const int labelTop = y - m_dc->GetTextExtent(CString(label.c_str())).cy / 2;
        labelsTop = std::min(labelsTop, labelTop);
        TextAt(labelX, labelTop, label, TA_RIGHT | TA_TOP);
    }
    CFont* before = m_dc->SelectObject(&m_unitFont);
    const std::string unit = m_traceMode ? std::string("dB") : m_secondUnit;
    // Drawn after the loop because its position depends on the highest label found there.
    TextAt(labelX, LevelUnitTop(scale, labelsTop, m_dc->GetTextExtent(CString(unit.c_str())).cy), unit,
        TA_RIGHT | TA_TOP);
    m_dc->SelectObject(before);
}

} // namespace qvtp
