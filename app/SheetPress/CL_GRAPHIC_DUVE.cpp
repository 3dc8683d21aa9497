/*
 * Plots sampled curves against a distance axis and a level axis on a GDI device context, with
 * frame, ticks, grid, labels and, for two curves, their difference. Levels are kept in the
 * samples' own units, m_levelScale of them to a dB. A change of the distance view ends in
 * RemapAll, where MapCurve finds which samples and plot columns each curve covers. Draw maps
 * again, has ComputePoints turn the samples into heights per column, and DrawCurve strokes them.
 * Those buffers count columns from the plot's left edge and heights upward from the view's bottom;
 * device coordinates come in at the drawing step.
 */
#include "app/SheetPress/CL_GRAPHIC_DUVE.h"

#include "platform/gdi/GdiApi.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace shp {
namespace {

constexpr COLORREF kGridColour = 0xE8E8E8;
constexpr COLORREF kDifferenceGreen = 0x00FF00;
// While m_dataEnd holds this value there is no data range to keep a view inside, so SetView takes
// the view as given.
constexpr double kDataEndUnset = -9999999.0;

// The limit comes before the cast because converting a double that does not fit an int is
// undefined; the result fits a signed 16-bit coordinate.
int clampCoordinate(double value) { return static_cast<int>(std::clamp(value, -32768.0, 32767.0)); }

SIZE textExtent(HDC hdc, const std::string& text)
{
    SIZE size {};
    GetTextExtentPoint32A(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

void textAt(HDC hdc, int x, int y, const std::string& text)
{
    TextOutA(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
}

double powerFactor(double span)
{
    double c = 1.0;
    const double s = std::fabs(span);
    if (s <= 0.0 || !std::isfinite(s))
        return 1.0;
    while (c * s * 10.0 <= 100.0)
        c *= 10.0;
    while (c * s * 0.1 >= 10.0)
        c *= 0.1;
    return c;
}

} // namespace

// The right and bottom edges are inclusive: left 10 and width 100 give right 109. Code that needs
// the edge after the last column uses m_right + 1.
CL_GRAPHIC_DUVE::CL_GRAPHIC_DUVE(
    int left, int top, int width, int height, int dashX, int dashY, int maxCurves, int duveMode)
    : m_left(left)
    , m_top(top)
    , m_right(left + width - 1)
    , m_bottom(top + height - 1)
    , m_width(width)
    , m_height(height)
    , m_maxCurves(maxCurves)
    , m_dashX(dashX)
    , m_dashY(dashY)
    , m_duveMode(duveMode)
{
}

// Tick lengths, label gaps and grid dashes are multiples of these units, so they are kept at 1 or
// more; at 0 the ticks would shrink and the dotted grid would vanish.
void CL_GRAPHIC_DUVE::SetDesignUnits(int hx, int hy)
{
    m_hx = std::max(1, hx);
    m_hy = std::max(1, hy);
}

// Level units covered by one pixel row at the present zoom. A full range of 0 to 40960 over 400
// rows at zoom 2 gives 51.2. The result depends on the full range and the zoom, not on m_viewTop,
// so a change of either alters what PixelToLevel and ComputePoints return.
double CL_GRAPHIC_DUVE::LevelPerPixel() const
{
    if (m_height <= 0 || m_levelZoom == 0.0)
        return 1.0;
    return (m_fullTop - m_fullBottom) / m_height / m_levelZoom;
}

// Keeps the pointer and does not copy the samples: the caller's array must stay alive and in place
// as long as the curve is drawn or queried. A maximum of 0 or less means no limit on the number of
// curves.
bool CL_GRAPHIC_DUVE::AddCurve(const int* samples, int count, double first, double last)
{
    if (m_maxCurves > 0 && GetCurveCount() >= m_maxCurves)
        return false;
    Curve curve;
    curve.m_samples = samples;
    curve.m_count = count;
    curve.m_first = first;
    curve.m_last = last;
    m_curves.push_back(std::move(curve));
    // Without a fixed range the data range grows to take in each new curve. The view follows it
    // only while both zooms are 1, so adding a curve does not undo a zoom.
    if (!m_fixedRange) {
        m_dataStart = std::min(m_dataStart, first);
        m_dataEnd = std::max(m_dataEnd, last);
        if (std::fabs(m_distanceZoom - 1.0) < 2e-16 && std::fabs(m_levelZoom - 1.0) < 2e-16) {
            m_viewStart = m_dataStart;
            m_viewEnd = m_dataEnd;
        }
    }
    RemapAll();
    return true;
}

// The width counts for style 0 alone, which is stroked as a line; the other styles are drawn as
// small squares with a pen of width 1.
bool CL_GRAPHIC_DUVE::SetCurveStyle(int index, int style, int width, COLORREF colour)
{
    if (index < 0 || index >= GetCurveCount() || style < 0 || style > 4)
        return false;
    auto& curve = m_curves[std::size_t(index)];
    curve.m_style = style;
    curve.m_width = style == 0 ? width : 1;
    curve.m_colour = colour;
    return true;
}

// Converts dB to level units. There is no remapping here because MapCurve works on distances
// alone; the new range reaches a curve when ComputePoints next runs.
void CL_GRAPHIC_DUVE::SetLevelRange(double bottomDb, double topDb, bool resetZoom)
{
    m_fullBottom = bottomDb * m_levelScale;
    m_fullTop = topDb * m_levelScale;
    if (resetZoom) {
        m_levelZoom = 1.0;
        m_viewBottom = m_fullBottom;
        m_viewTop = m_fullTop;
    }
}

// A nonzero fixed keeps later AddCurve calls from widening the range, and also lets DrawFrame
// graduate the axes before there is a curve.
void CL_GRAPHIC_DUVE::SetDistanceRange(int fixed, double start, double end)
{
    m_fixedRange = fixed;
    m_viewStart = m_dataStart = start;
    m_viewEnd = m_dataEnd = end;
    RemapAll();
}

void CL_GRAPHIC_DUVE::SetView(
    double start, double end, double bottomDb, double topDb, double distanceZoom, double levelZoom)
{
    // Written as a negation so that a NaN edge is refused along with an empty or reversed view.
    if (!(end - 1e-12 > start))
        return;
    m_distanceZoom = distanceZoom;
    m_levelZoom = levelZoom;
    m_viewStart = start;
    m_viewEnd = end;
    m_viewBottom = bottomDb * m_levelScale;
    m_viewTop = topDb * m_levelScale;
    // A view that sticks out of the data is slid back with its span kept; one wider than the data
    // becomes the whole data range at zoom 1. With data 0 to 100, a view of -10 to 30 becomes 0 to
    // 40, and -10 to 120 becomes 0 to 100.
    if (m_dataEnd != kDataEndUnset) {
        const double span = m_viewEnd - m_viewStart;
        if (m_viewStart < m_dataStart) {
            m_viewStart = m_dataStart;
            m_viewEnd = m_viewStart + span;
            if (m_viewEnd > m_dataEnd) {
                m_viewEnd = m_dataEnd;
                m_distanceZoom = 1.0;
            }
        } else if (m_viewEnd > m_dataEnd) {
            m_viewEnd = m_dataEnd;
            m_viewStart = m_viewEnd - span;
            if (m_viewStart < m_dataStart) {
                m_viewStart = m_dataStart;
                m_distanceZoom = 1.0;
            }
        }
    }
    RemapAll();
}

// Takes a device column, with m_left as the view's start. A column outside the plot gives a
// distance outside the view; ZoomToRect clamps its columns beforehand.
double CL_GRAPHIC_DUVE::PixelToDistance(int x) const
{
    return m_width > 0 ? m_viewStart + (m_viewEnd - m_viewStart) / m_width * (x - m_left) : m_viewStart;
}

// Rows count downward and levels upward, so m_bottom is the view's bottom level. The result is in
// level units, not dB.
double CL_GRAPHIC_DUVE::PixelToLevel(int y) const
{
    return m_viewBottom + LevelPerPixel() * (m_bottom - y);
}

void CL_GRAPHIC_DUVE::KeepLevelInRange()
{
    const double span = m_height * LevelPerPixel();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A full range of -5 to 40 lets the bottom lie between -5 and 45. The top is then
    // derived from the bottom, so the window keeps the height its zoom gives it.
    m_viewBottom = std::clamp(m_viewBottom, m_fullBottom, std::max(m_fullBottom, m_fullTop + std::fabs(m_fullBottom)));
    m_viewTop = m_viewBottom + span;
}

void CL_GRAPHIC_DUVE::ZoomToRect(const RECT& pixels)
{
    // An all-zero rectangle is the request to return to the full view on both axes.
    if (pixels.left == 0 && pixels.top == 0 && pixels.right == 0 && pixels.bottom == 0) {
        m_distanceZoom = m_levelZoom = 1.0;
        m_viewStart = m_dataStart;
        m_viewEnd = m_dataEnd;
        m_viewBottom = m_fullBottom;
        m_viewTop = m_fullTop;
        RemapAll();
        return;
    }
    // Sorting the edges lets the rectangle be given from any corner, and the clamp confines it to
    // the plot.
    const int left = std::clamp(int(std::min(pixels.left, pixels.right)), m_left, m_right);
    const int right = std::clamp(int(std::max(pixels.left, pixels.right)), m_left, m_right);
    const int top = std::clamp(int(std::min(pixels.top, pixels.bottom)), m_top, m_bottom);
    const int bottom = std::clamp(int(std::max(pixels.top, pixels.bottom)), m_top, m_bottom);
    // Both levels are read before the zoom changes, because PixelToLevel depends on it. A
    // rectangle without height leaves the level zoom alone instead of dividing by zero.
    const double upper = PixelToLevel(top);
    const double lower = PixelToLevel(bottom);
    if (upper > lower)
        m_levelZoom *= (m_viewTop - m_viewBottom) / (upper - lower);
    m_viewBottom = std::max(lower, m_fullBottom);
    // Comes after the new zoom is set, so that LevelPerPixel already gives the finer scale.
    m_viewTop = m_viewBottom + m_height * LevelPerPixel();
    // Both distances are read before either view edge is written, since PixelToDistance uses both
    // edges.
    const double start = PixelToDistance(left);
    const double end = PixelToDistance(right);
    m_viewStart = std::max(start, m_dataStart);
    m_viewEnd = std::min(end, m_dataEnd);
    RemapAll();
}

// Doubles the zoom, or halves it when out is nonzero. Axis -1 changes the distance alone, 0 the
// level alone, and other values change both.
void CL_GRAPHIC_DUVE::Zoom(int out, int axis, int centreColumn, double centreFraction)
{
    if (axis != 0) {
        double g = out ? 2.0 : 0.5;
        m_distanceZoom = out ? m_distanceZoom / 2.0 : m_distanceZoom * 2.0;
        // Zoom 1 is the widest view. With g at 1 the start stays where it is, the end moves a
        // whole data range further, and the overshoot correction below brings both back onto the
        // data.
        if (m_distanceZoom < 1.0) {
            m_distanceZoom = 1.0;
            g = 1.0;
        }
        // The distance under the centre column stays under it. With view and data 0 to 100 and the
        // centre at 40, zooming in gives a start of 40 - 0.5 * 40 = 20 and an end of 20 + 50 = 70;
        // 40 is still two fifths of the way across.
        const double centre = PixelToDistance(centreColumn);
        m_viewStart = std::max(centre - g * (centre - m_viewStart), m_dataStart);
        m_viewEnd = m_viewStart + (m_dataEnd - m_dataStart) / m_distanceZoom;
        if (m_viewEnd > m_dataEnd) {
            m_viewStart -= m_viewEnd - m_dataEnd;
            m_viewEnd = m_dataEnd;
        }
    }
    if (axis != -1) {
        // The level at this fraction of the height is read at the old zoom and put back at the
        // same height at the new one. From bottom 0 with 40000 units visible and fraction 0.5, the
        // level 20000 is held; at zoom 2 the bottom becomes 20000 - 10000 = 10000.
        const double fixed = m_viewBottom + centreFraction * m_height * LevelPerPixel();
        m_levelZoom = out ? m_levelZoom / 2.0 : m_levelZoom * 2.0;
        if (m_levelZoom < 1.0)
            m_levelZoom = 1.0;
        // Near 1 the zoom is set to exactly 1 and the bottom to the full range's, so that rounding
        // does not leave a slightly shifted full view.
        if (m_levelZoom > 0.99 && m_levelZoom < 1.01) {
            m_levelZoom = 1.0;
            m_viewBottom = m_fullBottom;
        } else {
            m_viewBottom = fixed - centreFraction * m_height * LevelPerPixel();
        }
        KeepLevelInRange();
    }
    RemapAll();
}

// Axis 0 moves the levels, other values the distances, by a fraction of the visible span. The zoom
// is kept unless the distance view no longer fits the data.
void CL_GRAPHIC_DUVE::Pan(int axis, double fraction)
{
    if (m_curves.empty() || m_curves.front().m_count == 0)
        return;
    if (axis == 0) {
        const double span = m_height * LevelPerPixel();
        m_viewBottom += fraction * span;
        // Takes off the rounding residue of repeated pans, so that a bottom meant as 0 is 0.
        if (std::fabs(m_viewBottom) < 0.001)
            m_viewBottom = 0.0;
        KeepLevelInRange();
        RemapAll();
        return;
    }
    const double span = m_viewEnd - m_viewStart;
    double shift = fraction * span;
    // A shift smaller than one column is raised to one, so the plot visibly moves. With a span of
    // 100 over 500 columns, a fraction of 0.001 asks for 0.1 and moves by 0.2.
    const double column = m_width > 0 ? span / m_width : 0.0;
    if (std::fabs(shift) < column)
        shift = fraction < 0.0 ? -column : column;
    m_viewStart += shift;
    m_viewEnd += shift;
    // The right edge is corrected first and the left edge last. If the span exceeds the data, the
    // left correction therefore has the final word: the view is cut to the data range and the zoom
    // returns to 1.
    if (m_viewEnd > m_dataEnd) {
        m_viewEnd = m_dataEnd;
        m_viewStart = m_viewEnd - span;
    }
    if (m_viewStart < m_dataStart) {
        m_viewStart = m_dataStart;
        m_viewEnd = std::min(m_viewStart + span, m_dataEnd);
        if (m_viewEnd - m_viewStart < span)
            m_distanceZoom = 1.0;
    }
    RemapAll();
}

void CL_GRAPHIC_DUVE::SetUnitLabels(const std::string& unit, const std::string& subUnit)
{
    m_unit = unit.substr(0, 9);
    m_subUnit = subUnit.substr(0, 9);
}

// The top is worked out from the bottom and the zoom, as the drawing does it, not taken from
// m_viewTop.
void CL_GRAPHIC_DUVE::GetLevelView(double& bottomDb, double& topDb) const
{
    bottomDb = m_viewBottom / m_levelScale;
    topDb = (m_viewBottom + m_height * LevelPerPixel()) / m_levelScale;
}

void CL_GRAPHIC_DUVE::RemapAll()
{
    for (auto& curve : m_curves)
        MapCurve(curve);
}

// A zero-width view, a curve of one sample or an empty visible range maps to nothing: the curve
// is invisible instead of dividing by zero.
void CL_GRAPHIC_DUVE::MapCurve(Curve& curve) const
{
    const double viewSpan = m_viewEnd - m_viewStart;
    const double span = curve.m_last - curve.m_first;
    // Cleared first, so that each early return below leaves the curve hidden. The sample ratios
    // keep their values from the last time it was visible.
    curve.m_visible = 0;
    if (curve.m_count < 2 || !(span > 0.0) || !(viewSpan > 0.0) || m_width <= 0)
        return;
    if (curve.m_first > m_viewEnd || curve.m_last < m_viewStart)
        return;
    const double visibleStart = std::max(curve.m_first, m_viewStart);
    const double visibleEnd = std::min(curve.m_last, m_viewEnd);
    // The nearest sample to a distance, the first and last samples lying exactly on the curve's
    // ends. For 101 samples over 0 to 10, a view of 2 to 4 runs from sample 20 to sample 40.
    const auto index = [&](double d) {
        return static_cast<int>(std::floor((d - curve.m_first) * (curve.m_count - 1) / span + 0.5));
    };
    const auto column = [&](double d) { return static_cast<int>(std::floor((d - m_viewStart) * m_width / viewSpan + 0.5)); };
    curve.m_firstIndex = std::clamp(index(visibleStart), 0, curve.m_count - 1);
    curve.m_lastIndex = std::clamp(index(visibleEnd), 0, curve.m_count - 1);
    curve.m_firstColumn = column(visibleStart);
    curve.m_lastColumn = column(visibleEnd);
    // The view's end maps to m_width, one past the plot's last column, so the last column is
    // stepped back. In a plot 200 wide, a curve that fills the view covers columns 0 to 199.
    if (curve.m_lastColumn > curve.m_firstColumn)
        --curve.m_lastColumn;
    // A view so narrow that it rounds to a single sample has no line to draw; returning here also
    // keeps the divisor of m_pixelsPerSample above zero.
    if (curve.m_lastIndex <= curve.m_firstIndex)
        return;
    curve.m_visible = 1;
    curve.m_samplesPerPixel
        = double(curve.m_lastIndex - curve.m_firstIndex + 1) / double(curve.m_lastColumn - curve.m_firstColumn + 1);
    curve.m_pixelsPerSample = double(curve.m_lastColumn - curve.m_firstColumn) / double(curve.m_lastIndex - curve.m_firstIndex);
}

// Blocks of n or n + 1 samples per column following the exact ratio; in DUVE mode samples
// without data count in the block but not in the sum, and a block at least half empty is 0.
void CL_GRAPHIC_DUVE::ComputePoints(Curve& curve) const
{
    // Two columns beyond the plot's width are kept because the curve may be stroked up to just
    // past the right edge. The writes below test the column against this same size.
    curve.m_pixels.assign(std::size_t(std::max(0, m_width + 2)), 0);
    curve.m_lows = curve.m_pixels;
    curve.m_highs = curve.m_pixels;
    const double perPixel = LevelPerPixel();
    // Height in rows above the view's bottom, upward positive; DrawCurve turns it into a device
    // row.
    const auto pixel = [&](double value) { return static_cast<int>((value - m_viewBottom) / perPixel + 0.5); };
    if (curve.m_samplesPerPixel > 1.0) {
        const int n = static_cast<int>(curve.m_samplesPerPixel);
        // The fractional part of the ratio, in millionths, is added up column by column, and a
        // column takes one more sample each time the sum passes a million. At 2.5 samples per
        // column the blocks are 2, 2, 3, 2, 3 and so on, so the curve does not drift from the
        // distance axis.
        const long fraction = static_cast<long>((curve.m_samplesPerPixel - n) * 1000000.0);
        long accumulator = 0;
        int sample = curve.m_firstIndex;
        for (int c = curve.m_firstColumn; c <= curve.m_lastColumn && sample < curve.m_count; ++c) {
            accumulator += fraction;
            int block = n;
            if (accumulator > 1000000) {
                ++block;
                accumulator -= 1000000;
            }
            const int end = std::min(curve.m_count, sample + block);
            const auto levels = qvtp::ReduceColumn(curve.m_samples, sample, end, m_duveMode != 0);
            if (c >= 0 && c < m_width + 2) {
                curve.m_pixels[std::size_t(c)] = pixel(levels.m_mean);
                curve.m_lows[std::size_t(c)] = pixel(levels.m_low);
                curve.m_highs[std::size_t(c)] = pixel(levels.m_high);
            }
            sample = end;
        }
        return;
    }
    // Fewer samples than columns: each sample at its column, the straight line between them.
    int previousColumn = -1;
    int previousValue = 0;
    for (int i = curve.m_firstIndex; i <= curve.m_lastIndex; ++i) {
        const int c = curve.m_firstColumn + static_cast<int>((i - curve.m_firstIndex) * curve.m_pixelsPerSample + 0.5);
        if (c < 0 || c >= m_width + 2)
            continue;
        const int value = pixel(curve.m_samples[i]);
        // Fills the columns between two samples; a previousColumn of -1 means there is no earlier
        // sample to start from. From height 10 at column 4 to 30 at column 8, columns 5 to 7 get
        // 15, 20 and 25.
        for (int k = previousColumn + 1; previousColumn >= 0 && k < c; ++k)
            curve.m_pixels[std::size_t(k)]
                = previousValue + static_cast<int>(std::floor(double(value - previousValue) * (k - previousColumn) / (c - previousColumn) + 0.5));
        curve.m_pixels[std::size_t(c)] = value;
        previousColumn = c;
        previousValue = value;
    }
    // Each column holds one height here, so its low and high are the same and the stroke is a
    // plain line.
    curve.m_lows = curve.m_pixels;
    curve.m_highs = curve.m_pixels;
}

// The levels of the block of samples that index falls in, or of the sample alone when each has at
// least a column to itself. An index outside the curve gives default levels. The block size comes
// from the last mapping, so the answer changes with the distance zoom.
qvtp::ColumnLevels CL_GRAPHIC_DUVE::ColumnAt(int index, const Curve& curve) const
{
    if (!curve.m_samples || index < 0 || index >= curve.m_count)
        return {};
    if (curve.m_samplesPerPixel <= 1.0)
        return {double(curve.m_samples[index]), curve.m_samples[index], curve.m_samples[index]};
    // Blocks are counted in whole n from the first visible sample: with that at 100 and n at 4,
    // index 106 reads samples 104 to 107. Near the curve's end the start is moved back to keep the
    // block full.
    const int n = std::max(1, static_cast<int>(curve.m_samplesPerPixel));
    const int start = std::clamp(index - (index - curve.m_firstIndex) % n, 0, std::max(0, curve.m_count - n));
    return qvtp::ReduceColumn(curve.m_samples, start, std::min(curve.m_count, start + n), m_duveMode != 0);
}

// The samples are evenly spaced with count - 1 gaps, so index 25 of 101 samples over 0 to 10 lies
// at 2.5. The index is not limited; one outside the curve extrapolates.
double CL_GRAPHIC_DUVE::SampleDistance(int index, int curve) const
{
    if (curve < 0 || curve >= GetCurveCount())
        return 0.0;
    const auto& c = m_curves[std::size_t(curve)];
    if (c.m_count < 2)
        return c.m_first;
    return c.m_first + (c.m_last - c.m_first) * index / (c.m_count - 1);
}

// Reads the mean of the sample's block, so when several samples share a column this is not the raw
// sample.
double CL_GRAPHIC_DUVE::SampleLevel(int index, int curve) const
{
    if (curve < 0 || curve >= GetCurveCount())
        return 0.0;
    // Whole level units, as the plot's levels are.
    return std::trunc(ColumnAt(index, m_curves[std::size_t(curve)]).m_mean) / m_levelScale;
}

// The two indexes may come in either order and are cut to the curve. On false, lowDb and highDb
// are left as the caller had them.
bool CL_GRAPHIC_DUVE::SampleLevelRange(int curve, int first, int last, double& lowDb, double& highDb) const
{
    if (curve < 0 || curve >= GetCurveCount())
        return false;
    const auto& c = m_curves[std::size_t(curve)];
    const int from = std::max(0, std::min(first, last));
    const int to = std::min(c.m_count - 1, std::max(first, last));
    if (!c.m_samples || from > to)
        return false;
    // In DUVE mode a sample at or below 0 has no data, as where the curve is drawn.
    int low = INT_MAX;
    // The bounds start crossed, so they are still crossed after the loop if no sample had data.
    int high = INT_MIN;
    for (int i = from; i <= to; ++i) {
        if (m_duveMode && c.m_samples[i] <= 0)
            continue;
        low = std::min(low, c.m_samples[i]);
        high = std::max(high, c.m_samples[i]);
    }
    if (low > high)
        return false;
    lowDb = double(low) / m_levelScale;
    highDb = double(high) / m_levelScale;
    return true;
}

// The nearest sample to a distance, the reverse of SampleDistance. It is not limited to the curve:
// a distance past the end gives an index at or above the count, which the caller has to expect.
int CL_GRAPHIC_DUVE::DistanceToSample(int curve, double distance) const
{
    if (curve < 0 || curve >= GetCurveCount())
        return 0;
    const auto& c = m_curves[std::size_t(curve)];
    if (!(c.m_last > c.m_first))
        return 0;
    return static_cast<int>((distance - c.m_first) * (c.m_count - 1) / (c.m_last - c.m_first) + 0.5);
}

// The result is not confined to the plot. A distance outside the view gives a column outside it,
// and the view's end falls at about m_right + 1; DrawFrame tests its ticks for this.
int CL_GRAPHIC_DUVE::DistanceToPixel(double distance) const
{
    const double span = m_viewEnd - m_viewStart;
    if (!(span > 0.0) || m_width <= 0)
        return m_left;
    return m_left + static_cast<int>((distance - m_viewStart) / (span / m_width));
}

POINT CL_GRAPHIC_DUVE::SamplePoint(int index, int curve) const
{
    // A curve that is not mapped has no place on the plot, so its point is put far outside it.
    if (curve < 0 || curve >= GetCurveCount() || !m_curves[std::size_t(curve)].m_visible)
        return { -16000, -16000 };
    const auto& c = m_curves[std::size_t(curve)];
    double x = 0.0;
    if (c.m_samplesPerPixel >= 1.0)
        x = m_left + static_cast<int>((index - c.m_firstIndex) / c.m_samplesPerPixel) + c.m_firstColumn;
    else
        x = m_left + static_cast<int>((index - c.m_firstIndex) * c.m_pixelsPerSample + c.m_firstColumn + 0.5);
    // Uses the block's highest level, so the point sits at the top of the column's stroke. The
    // terms m_height + m_top - 1 add up to m_bottom.
    const double y = m_height + m_top - static_cast<int>((ColumnAt(index, c).m_high - m_viewBottom) / LevelPerPixel() + 0.5) - 1;
    return { clampCoordinate(x), clampCoordinate(y) };
}

void CL_GRAPHIC_DUVE::DrawCurve(HDC hdc, const Curve& curve, int shift) const
{
    HPEN pen = CreatePen(PS_SOLID, curve.m_width, curve.m_colour);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    // The state is saved with the new pen already selected, so RestoreDC undoes the clipping
    // alone. The old pen is then selected back before the new one is deleted, as GDI does not
    // delete a selected pen.
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, m_left, m_top - 1, m_right + 2, m_bottom + 2);
    const int first = std::max(0, curve.m_firstColumn);
    const int lastColumn = std::min(curve.m_lastColumn, m_width + 1);
    // Levels far below the view stop ten rows under the plot, where the clipping hides them,
    // instead of giving very large coordinates. The shift moves the curve down.
    const auto row = [&](const std::vector<int>& pixels, int c) { return m_bottom - std::max(pixels[std::size_t(c)], -10) + shift; };
    if (curve.m_style == 0) {
        // Each column contributes its lowest and highest row, so a narrow peak shows even when
        // many samples share a column. A single column makes no line.
        std::vector<qvtp::ColumnRows> columns;
        for (int c = first; c <= lastColumn; ++c)
            columns.push_back({m_left + c, row(curve.m_lows, c), row(curve.m_highs, c)});
        const auto line = qvtp::ColumnRangePolyline(columns);
        if (columns.size() > 1)
            Polyline(hdc, line.data(), static_cast<int>(line.size()));
    } else {
        std::vector<POINT> points;
        for (int c = first; c <= lastColumn; ++c)
            points.push_back({m_left + c, row(curve.m_pixels, c)});
        // Starts far from any plot point so that the first square is drawn. After that a square
        // needs at least 5 pixels, across and down together, from the last one drawn, which keeps
        // dense curves from merging into a band.
        POINT last { -100000, -100000 };
        for (const auto& p : points) {
            if (std::abs(p.y - last.y) + std::abs(p.x - last.x) >= 5) {
                Rectangle(hdc, p.x, p.y, p.x + 2, p.y + 2);
                last = p;
            }
        }
    }
    RestoreDC(hdc, saved);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
}

// The first curve less the second, column by column where both are drawn, around the middle of
// the plot; its own record, so that neither curve's buffer changes.
void CL_GRAPHIC_DUVE::DrawDifference(HDC hdc) const
{
    // Reads the first two curves without checking the count and relies on their heights being
    // computed; Draw calls it last, and for exactly two curves.
    const auto& first = m_curves[0];
    const auto& second = m_curves[1];
    if (!first.m_visible || !second.m_visible)
        return;
    Curve difference;
    difference.m_width = first.m_width;
    difference.m_colour = second.m_style != 0 ? first.m_colour : kDifferenceGreen;
    // One column is dropped at each end of the common stretch, where a curve's edge column may be
    // incomplete.
    difference.m_firstColumn = std::max(first.m_firstColumn, second.m_firstColumn) + 1;
    difference.m_lastColumn = std::min(first.m_lastColumn, second.m_lastColumn) - 1;
    if (difference.m_lastColumn <= difference.m_firstColumn)
        return;
    difference.m_pixels.assign(std::size_t(std::max(0, m_width + 2)), 0);
    // The zero line of the difference, as a height above the view's bottom: half the zoomed plot
    // height less what is scrolled away below. With 400 rows it is 200 at zoom 1 and bottom 0; at
    // zoom 2 with 200 rows scrolled off it is 400 - 200 = 200.
    const double middle = m_height * m_levelZoom / 2.0 - m_viewBottom / LevelPerPixel();
    for (int c = std::max(0, difference.m_firstColumn); c <= difference.m_lastColumn && c < m_width + 2; ++c) {
        const auto i = std::size_t(c);
        difference.m_pixels[i] = static_cast<int>(first.m_pixels[i] - second.m_pixels[i] + middle);
    }
    // The difference of the columns' means: one level a column.
    difference.m_lows = difference.m_pixels;
    difference.m_highs = difference.m_pixels;
    DrawCurve(hdc, difference, 0);
}

// Picks a step of 1, 2, 5 or 10 times a power of ten, for about five to ten steps to the span. A
// span of 25 gives 5; 0.03 scales to 30 and gives 0.005.
double CL_GRAPHIC_DUVE::NiceStep(double span)
{
    const double c = powerFactor(span);
    const double d = c * std::fabs(span);
    if (d >= 50.0)
        return 10.0 / c;
    if (d > 20.0)
        return 5.0 / c;
    if (d > 10.0)
        return 2.0 / c;
    return 1.0 / c;
}

// As NiceStep, but at scale 1024 the step is stretched by 1.024 so that ticks fall on round dB. A
// span of 30720 units (30 dB) scales to 30.72 and gives 5 * 1.024 / 0.001 = 5120 units, which is 5
// dB.
double CL_GRAPHIC_DUVE::LevelStep(double span, int scale)
{
    const double c = powerFactor(span);
    const double d = c * std::fabs(span);
    const double k = scale == 1024 ? 1.024 : 1.0;
    if (d > 50.0)
        return 10.0 * k / c;
    if (d > 20.0)
        return 5.0 * k / c;
    if (d > 10.0)
        return 2.0 * k / c;
    return 1.0 * k / c;
}

std::string CL_GRAPHIC_DUVE::DistanceLabel(
    double value, double step, const std::string& subUnit, std::string* unitShown, const std::string& unit)
{
    char text[64];
    if (step >= 1.0) {
        std::snprintf(text, sizeof text, "%.0f", value);
        if (unitShown)
            *unitShown = unit;
    } else if (subUnit != "mi") {
        std::snprintf(text, sizeof text, step >= 0.001 ? "%.0f" : "%.1f", value * 1000.0);
        if (unitShown)
            *unitShown = subUnit;
    } else {
        std::snprintf(text, sizeof text, step >= 0.1 ? "%.1f" : step >= 0.01 ? "%.2f" : "%.3f", value);
        if (unitShown)
            *unitShown = subUnit;
    }
    std::string result = text;
    return result == "-0" ? "0" : result;
}

std::string CL_GRAPHIC_DUVE::LevelLabel(double value, int scale, int twoDecimals)
{
    char text[64];
    switch (scale) {
    case 1: std::snprintf(text, sizeof text, "%4.0f", value); break;
    case 10: std::snprintf(text, sizeof text, "%4.1f", value * 0.1); break;
    case 100: std::snprintf(text, sizeof text, "%4.2f", value * 0.01); break;
    case 1000: std::snprintf(text, sizeof text, "%4.3f", value * 0.001); break;
    case 1024: {
        // At this scale a value outside the limits gives an empty label, and DrawFrame then draws
        // the tick without text.
        const double v = value / 1024.0;
        if (v < -9.999 || v > 99.999)
            return {};
        std::snprintf(text, sizeof text, twoDecimals ? "%4.2f" : "%4.1f", v);
        break;
    }
    default: std::snprintf(text, sizeof text, "%4.4f", value / scale); break;
    }
    std::string result = text;
    const auto first = result.find_first_not_of(' ');
    const std::string trimmed = first == std::string::npos ? result : result.substr(first);
    // A small negative value rounds to a zero with a minus sign; the sign is removed and the
    // leading blanks are kept. At scale 10, -0.4 prints as "-0.0" and becomes "0.0".
    if (trimmed == "-0.0" || trimmed == "-0.00" || trimmed == "-0")
        return result.substr(0, first) + trimmed.substr(1);
    return result;
}

// Dashes up a distance column between each pair of level rows, cut at the plot's edges.
void CL_GRAPHIC_DUVE::DrawDottedColumn(HDC hdc, int x, const std::vector<int>& rows) const
{
    // A dash length of 0 would keep the inner loop from advancing, so no grid is drawn then. The
    // rows have to run from the bottom upward, the order in which DrawFrame collects them.
    const double dash = double(m_dashY) * m_hy;
    if (!(dash > 0.0))
        return;
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        // The first dash starts one and a half dashes from the tick, and dash and gap are equal.
        // With dash 2 and rows 100 and 80, the dashes run 97 to 95, 93 to 91 and so on.
        for (double y = rows[k] - 1.5 * dash; y > rows[k + 1]; y -= 2.0 * dash) {
            const int from = std::min(static_cast<int>(y), m_bottom);
            const int to = std::max(static_cast<int>(y - dash), m_top);
            if (from <= to)
                continue;
            MoveToEx(hdc, x, from, nullptr);
            LineTo(hdc, x, to);
        }
    }
}

// Dashes along a level row between each pair of distance columns.
void CL_GRAPHIC_DUVE::DrawDottedRow(HDC hdc, int y, const std::vector<int>& columns) const
{
    const double dash = double(m_dashX) * m_hx;
    if (!(dash > 0.0))
        return;
    for (std::size_t k = 0; k + 1 < columns.size(); ++k) {
        for (double x = columns[k] + 1.5 * dash; x < columns[k + 1]; x += 2.0 * dash) {
            const int from = std::max(static_cast<int>(x), m_left);
            // LineTo leaves out its end point, so m_right + 1 lets a dash reach the plot's last
            // column.
            const int to = std::min(static_cast<int>(x + dash), m_right + 1);
            if (from >= to)
                continue;
            MoveToEx(hdc, from, y, nullptr);
            LineTo(hdc, to, y);
        }
    }
}

namespace {

// A damaged file's view can lie so far from 0, or span so many steps, that counting steps to it
// would not end (or a step adds nothing to it): such an axis is drawn without its ticks.
bool countableSteps(double start, double span, double step)
{
    constexpr double kMostSteps = 1e6;
    return std::isfinite(start) && std::isfinite(span) && step > 0.0 && std::fabs(start) / step < kMostSteps
        && span / step < kMostSteps;
}

} // namespace

void CL_GRAPHIC_DUVE::DrawFrame(HDC hdc, int solidGrid, int twoDecimals)
{
    const int mode = SetBkMode(hdc, TRANSPARENT);
    HPEN black = CreatePen(PS_SOLID, 1, 0);
    HPEN grey = CreatePen(PS_SOLID, 1, kGridColour);
    HGDIOBJ oldPen = SelectObject(hdc, black);
    // The frame lies one pixel outside the plot, so the curves do not cover it. Polyline does not
    // close a figure, hence the repeated first point.
    const POINT frame[] = { { m_left - 1, m_top - 1 }, { m_left - 1, m_bottom + 1 }, { m_right + 1, m_bottom + 1 },
        { m_right + 1, m_top - 1 }, { m_left - 1, m_top - 1 } };
    Polyline(hdc, frame, 5);
    const bool graduated = m_fixedRange || std::any_of(m_curves.begin(), m_curves.end(), [](const Curve& c) { return c.m_count > 0; });
    const double viewSpan = m_viewEnd - m_viewStart;
    const double levelTop = m_viewBottom + m_height * LevelPerPixel();
    const double levelSpan = levelTop - m_viewBottom;
    // Both axes' ticks first: a dotted grid runs between neighbouring ticks of the other axis.
    std::vector<double> distances;
    std::vector<int> columns;
    const double distanceStep = graduated && viewSpan > 0.0 ? NiceStep(viewSpan) : 0.0;
    if (distanceStep > 0.0 && countableSteps(m_viewStart, viewSpan, distanceStep)) {
        // Finds how far the view's start lies above the step before it. A start of 2.3 with step 1
        // leaves 0.3 and the first tick is 2; a start of -2.3 also leaves 0.3, turned into 0.7,
        // and the first tick is -3.
        double offset = std::fabs(m_viewStart);
        while (offset > distanceStep)
            offset -= distanceStep;
        if (m_viewStart < 0.0)
            offset = std::fabs(offset - distanceStep);
        // The small tolerance keeps a tick that falls on the view's end, which the rounding of
        // repeated additions could otherwise push past it.
        for (double d = m_viewStart - offset; d <= m_viewEnd + 1e-9 * distanceStep; d += distanceStep) {
            distances.push_back(d);
            columns.push_back(DistanceToPixel(d));
        }
    }
    std::vector<double> levels;
    std::vector<int> rows;
    const double levelStep = graduated && levelSpan > 0.0 ? LevelStep(levelSpan, m_levelScale) : 0.0;
    if (levelStep > 0.0 && countableSteps(m_viewBottom, levelSpan, levelStep)) {
        double offset = std::fabs(m_viewBottom);
        while (offset > levelStep)
            offset -= levelStep;
        if (m_viewBottom < 0.0)
            offset = std::fabs(offset - levelStep);
        for (double v = m_viewBottom - offset; v <= levelTop + 1e-9 * levelStep; v += levelStep) {
            levels.push_back(v);
            rows.push_back(static_cast<int>(m_bottom - (v - m_viewBottom) * m_height / levelSpan + 0.5));
        }
    }
    std::string unitShown = m_unit;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int x = columns[i];
        // The first tick of a window that starts between two steps lies left of the plot.
        if (x < m_left || x > m_right + 1)
            continue;
        // Selected anew for each tick, because a solid grid line leaves the grey pen selected.
        SelectObject(hdc, black);
        MoveToEx(hdc, x, m_bottom + 3 * m_hy + 1, nullptr);
        LineTo(hdc, x, m_bottom + 1);
        if (m_grid && x > m_left && x < m_right) {
            if (solidGrid) {
                SelectObject(hdc, grey);
                MoveToEx(hdc, x, m_top, nullptr);
                LineTo(hdc, x, m_bottom + 1);
            } else {
                DrawDottedColumn(hdc, x, rows);
            }
        }
        const std::string label = DistanceLabel(distances[i], distanceStep, m_subUnit, &unitShown, m_unit);
        const SIZE size = textExtent(hdc, label);
        // A label is drawn only if it clears the left edge and leaves room at the right for the
        // unit text, which is placed there after the loop.
        if (x - size.cx / 2 > m_left && x + size.cx / 2 + textExtent(hdc, unitShown).cx < m_right)
            textAt(hdc, x - size.cx / 2, m_bottom + 4 * m_hy, label);
    }
    if (!columns.empty()) {
        const std::string unitText = m_duveMode ? unitShown : m_unit;
        textAt(hdc, DistanceToPixel(m_viewEnd) - textExtent(hdc, unitText).cx, m_bottom + 4 * m_hy, unitText);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = rows[i];
        // Likewise the first row of a level window that starts between two steps lies under it.
        if (y < m_top - 1 || y > m_bottom + 1)
            continue;
        SelectObject(hdc, black);
        MoveToEx(hdc, m_left - 3 * m_hx - 1, y, nullptr);
        LineTo(hdc, m_left - 1, y);
        if (m_grid && y < m_bottom && y > m_top) {
            if (solidGrid) {
                SelectObject(hdc, grey);
                MoveToEx(hdc, m_left, y, nullptr);
                LineTo(hdc, m_right + 1, y);
            } else {
                DrawDottedRow(hdc, y, columns);
            }
        }
        const std::string label = LevelLabel(levels[i], m_levelScale, twoDecimals);
        const SIZE size = textExtent(hdc, label);
        if (!label.empty())
            textAt(hdc, m_left - 4 * m_hx - size.cx, y - size.cy / 2, label);
    }
    if (!rows.empty()) {
        const std::string unit = m_duveMode ? std::string("dB") : m_subUnit;
        const SIZE size = textExtent(hdc, unit);
        textAt(hdc, m_left - 4 * m_hx - size.cx, m_top - size.cy / 2 - 10 * m_hy, unit);
    }
    SelectObject(hdc, oldPen);
    DeleteObject(black);
    DeleteObject(grey);
    SetBkMode(hdc, mode);
}

// With keepPoints nonzero, heights computed earlier are used again. Pass 0 after the view, the
// zoom or the level range has changed, or the curves no longer agree with the axes.
void CL_GRAPHIC_DUVE::Draw(HDC hdc, int keepPoints, int solidGrid, int twoDecimals)
{
    DrawFrame(hdc, solidGrid, twoDecimals);
    // Beside their difference, the curves keep to the lower half of the plot.
    const int shift = m_difference ? m_height / 2 : 0;
    // Drawn from last to first, so that the first curve ends up on top.
    for (auto it = m_curves.rbegin(); it != m_curves.rend(); ++it) {
        MapCurve(*it);
        if (!it->m_visible)
            continue;
        if (!keepPoints || it->m_pixels.empty())
            ComputePoints(*it);
        DrawCurve(hdc, *it, shift);
    }
    if (m_difference && GetCurveCount() == 2)
        DrawDifference(hdc);
}

} // namespace shp
