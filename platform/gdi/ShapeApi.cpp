// Lines, shapes, fills and pixels. Coordinates are mapped to device pixels here and drawn
// there, so that GDI's rules hold in every mapping mode: rectangles leave out their right and
// bottom edges, lines their last point.

#include "platform/gdi/DcPainter.h"
#include "platform/gdi/GdiInternals.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace gdi {

// Expects a rectangle already in device pixels; callers map it first. A null brush paints nothing.
void fillDeviceRect(DeviceContext& dc, const QRect& rect, const GdiBrush& brush)
{
    DcPainter paint(dc);
    if (!paint.ok() || brush.m_style == BS_NULL)
        return;
    auto normal = rect.normalized();
    // A hatch brush covers only its lines, so in opaque mode the gaps get the background colour
    // first. In transparent mode they keep what was there.
    if (brush.m_style == BS_HATCHED && dc.state().m_bkMode == OPAQUE)
        paint.painter().fillRect(normal, qtColor(dc.state().m_bkColor));
    paint.painter().fillRect(normal, dc.qtBrush(&brush));
}

} // namespace gdi

using gdi::dcOf;

namespace {

// `count` must not be negative: the cast would turn it into a huge size to reserve.
std::vector<QPoint> devicePoints(const DeviceContext& dc, const POINT* points, int count)
{
    std::vector<QPoint> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(dc.toDevicePoint(points[i].x, points[i].y));
    return out;
}

// Takes device points. Without a pen or a second point it draws nothing; moving the current
// position is left to the callers, who do so either way.
void drawPolyline(DeviceContext& dc, const std::vector<QPoint>& points)
{
    if (points.size() < 2 || !dc.hasPen())
        return;
    DcPainter paint(dc);
    if (!paint.ok())
        return;
    paint.painter().setPen(dc.qtPen());
    paint.painter().drawPolyline(points.data(), static_cast<int>(points.size()));
}

// The box of an ellipse or rectangle drawn with a pen: the right and bottom edges are outside.
QRect outlineBox(const QRect& box)
{
    // Qt's one-pixel outline reaches one pixel beyond the rectangle's size, so a box 10 wide is
    // outlined from a rectangle 9 wide. The lower limit of 0 keeps an empty box from getting a
    // negative size.
    return QRect(box.topLeft(), QSize(std::max(box.width() - 1, 0), std::max(box.height() - 1, 0)));
}

// The angle in degrees, from -180 to 180, of the line from the box's centre to the point. Device y
// grows downwards while Qt counts angles counterclockwise, hence the minus sign: in a box from (0,
// 0) to (10, 10) the point (5, 0), straight above the centre, gives 90.
double angleOf(const QRectF& box, QPointF radial)
{
    auto centre = box.center();
    return std::atan2(-(radial.y() - centre.y()), radial.x() - centre.x()) * 180.0 / std::numbers::pi;
}

enum class ArcKind { Arc, Pie, Chord, ArcTo };

// Counterclockwise (on the device) from the start radial to the end radial unless the DC draws
// clockwise; a whole turn when they meet.
double spanOf(double start, double end, int direction)
{
    // Adding 720 keeps the value given to fmod positive, as two angles from angleOf differ by at
    // most 360. From 90 to 0 counterclockwise, 630 leaves a span of 270; clockwise, 810 leaves 90,
    // returned as -90 because Qt takes a negative span as clockwise.
    auto span = direction == AD_CLOCKWISE ? std::fmod(start - end + 720.0, 360.0) : std::fmod(end - start + 720.0, 360.0);
    if (span == 0)
        span = 360;
    return direction == AD_CLOCKWISE ? -span : span;
}

// ArcTo and AngleArc: a line from the current position to the arc's start, the arc, and the
// current position left at its end.
void drawArcFromPosition(DeviceContext& dc, const QRectF& box, double start, double span)
{
    auto from = dc.state().m_position;
    QPainterPath path(dc.toDevice(from.x, from.y));
    // QPainterPath::arcTo adds the line from the path's current point to the start of the arc by
    // itself.
    path.arcTo(box, start, span);
    auto end = dc.toLogical(path.currentPosition().x(), path.currentPosition().y());
    // The position is stored before the pen and painter are checked, so it moves even when nothing
    // can be drawn. It is held in whole logical units, so the arc's end is rounded.
    dc.state().m_position = {static_cast<LONG>(std::lround(end.x())), static_cast<LONG>(std::lround(end.y()))};
    if (!dc.hasPen())
        return;
    DcPainter paint(dc);
    if (!paint.ok())
        return;
    paint.painter().setPen(dc.qtPen());
    paint.painter().setBrush(Qt::NoBrush);
    paint.painter().drawPath(path);
}

// Common body of Arc, Pie, Chord and ArcTo. Box and radials are mapped to device pixels first, and
// the angles are measured there, so the arc direction means what is seen on the device in every
// mapping mode.
BOOL drawArc(HDC hdc, ArcKind kind, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
             int yEnd)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return FALSE;
    QRectF box = outlineBox(dc->toDeviceRect(left, top, right, bottom));
    auto start = angleOf(box, dc->toDevice(xStart, yStart));
    auto end = angleOf(box, dc->toDevice(xEnd, yEnd));
    auto span = spanOf(start, end, dc->state().m_arcDirection);
    // Leaves before a painter is opened here, because drawArcFromPosition opens its own on the
    // same DC.
    if (kind == ArcKind::ArcTo) {
        drawArcFromPosition(*dc, box, start, span);
        return TRUE;
    }
    DcPainter paint(*dc);
    if (!paint.ok())
        return TRUE;
    auto& p = paint.painter();
    p.setPen(dc->hasPen() ? dc->qtPen() : QPen(Qt::NoPen));
    // An arc encloses nothing, so only the pie and the chord take the DC's brush.
    p.setBrush(kind == ArcKind::Arc ? QBrush(Qt::NoBrush) : dc->qtBrush());
    // QPainter counts angles in sixteenths of a degree: 90 degrees become 1440.
    auto a = static_cast<int>(std::lround(start * 16));
    auto alen = static_cast<int>(std::lround(span * 16));
    switch (kind) {
    case ArcKind::Arc:
        p.drawArc(box, a, alen);
        break;
    case ArcKind::Pie:
        p.drawPie(box, a, alen);
        break;
    case ArcKind::Chord:
        p.drawChord(box, a, alen);
        break;
    case ArcKind::ArcTo:
        break;
    }
    return TRUE;
}

} // namespace

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return FALSE;
    // The old position is handed out before it is overwritten; `old` may be null.
    if (old)
        *old = dc->state().m_position;
    dc->state().m_position = {x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* position)
{
    auto dc = dcOf(hdc);
    if (!dc || !position)
        return FALSE;
    *position = dc->state().m_position;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return FALSE;
    auto from = dc->state().m_position;
    drawPolyline(*dc, {dc->toDevicePoint(from.x, from.y), dc->toDevicePoint(x, y)});
    // The end becomes the current position whether or not a line could be drawn, so a chain of
    // calls stays connected. It is kept in logical units and mapped anew at each use.
    dc->state().m_position = {x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    auto dc = dcOf(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    drawPolyline(*dc, devicePoints(*dc, points, count));
    return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count)
{
    auto dc = dcOf(hdc);
    if (!dc || !points || count == 0)
        return FALSE;
    // The current position goes in front, so a single point is enough for a line. The copy is in
    // logical units, and devicePoints maps all of it in one go.
    std::vector<POINT> all{dc->state().m_position};
    all.insert(all.end(), points, points + count);
    drawPolyline(*dc, devicePoints(*dc, all.data(), static_cast<int>(all.size())));
    dc->state().m_position = points[count - 1];
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    auto dc = dcOf(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    auto device = devicePoints(*dc, points, count);
    DcPainter paint(*dc);
    if (!paint.ok())
        return TRUE;
    auto& p = paint.painter();
    p.setPen(dc->hasPen() ? dc->qtPen() : QPen(Qt::NoPen));
    p.setBrush(dc->qtBrush());
    // Any fill mode but WINDING counts as alternate, where areas enclosed an even number of times
    // stay empty.
    auto rule = dc->state().m_polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    p.drawPolygon(device.data(), static_cast<int>(device.size()), rule);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return FALSE;
    auto box = dc->toDeviceRect(left, top, right, bottom);
    DcPainter paint(*dc);
    if (!paint.ok())
        return TRUE;
    auto& p = paint.painter();
    // With the null pen the filled area is one pixel smaller on the right and bottom.
    if (!dc->hasPen()) {
        if (dc->hasBrush())
            p.fillRect(outlineBox(box), dc->qtBrush());
        return TRUE;
    }
    // The fill covers the whole box and the frame is drawn over it, so the pen owns the outermost
    // pixels. For a box 10 wide both reach columns 0 to 9.
    if (dc->hasBrush())
        p.fillRect(box, dc->qtBrush());
    p.setPen(dc->qtPen());
    p.setBrush(Qt::NoBrush);
    p.drawRect(outlineBox(box));
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return FALSE;
    auto box = outlineBox(dc->toDeviceRect(left, top, right, bottom));
    // `width` and `height` are the full axes of the corner ellipse, so half of each is the radius.
    // The scale can be negative where an axis is flipped, hence the absolute value: a width of 20
    // at a scale of -2 gives 20 pixels.
    auto rx = std::abs(width * dc->scaleX()) / 2;
    auto ry = std::abs(height * dc->scaleY()) / 2;
    DcPainter paint(*dc);
    if (!paint.ok())
        return TRUE;
    auto& p = paint.painter();
    p.setPen(dc->hasPen() ? dc->qtPen() : QPen(Qt::NoPen));
    p.setBrush(dc->qtBrush());
    // AbsoluteSize makes Qt read the radii as lengths; in its other mode they would be percentages
    // of the box.
    p.drawRoundedRect(box, rx, ry, Qt::AbsoluteSize);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return FALSE;
    auto box = outlineBox(dc->toDeviceRect(left, top, right, bottom));
    DcPainter paint(*dc);
    if (!paint.ok())
        return TRUE;
    auto& p = paint.painter();
    p.setPen(dc->hasPen() ? dc->qtPen() : QPen(Qt::NoPen));
    p.setBrush(dc->qtBrush());
    p.drawEllipse(box);
    return TRUE;
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return drawArc(hdc, ArcKind::Arc, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return drawArc(hdc, ArcKind::Pie, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL Chord(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return drawArc(hdc, ArcKind::Chord, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL ArcTo(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return drawArc(hdc, ArcKind::ArcTo, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

// Degrees counterclockwise from the x axis, whatever the arc direction; a negative sweep turns
// the other way.
BOOL AngleArc(HDC hdc, int x, int y, DWORD radius, FLOAT startAngle, FLOAT sweepAngle)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return FALSE;
    auto r = static_cast<int>(radius);
    auto topLeft = dc->toDevice(x - r, y - r);
    auto bottomRight = dc->toDevice(x + r, y + r);
    // With a flipped axis the two mapped corners change sides; normalising gives the box a
    // positive size again.
    QRectF box = QRectF(topLeft, bottomRight).normalized();
    // An upward y axis (MM_LOMETRIC and the like) turns the device's sense of the angles.
    double sense = dc->scaleY() < 0 ? -1.0 : 1.0;
    drawArcFromPosition(*dc, box, sense * startAngle, sense * sweepAngle);
    return TRUE;
}

// Returns the direction that was set before. 0 means failure, for a bad handle as well as for an
// unknown direction, and the DC is then unchanged.
int SetArcDirection(HDC hdc, int direction)
{
    auto dc = dcOf(hdc);
    if (!dc || (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return std::exchange(dc->state().m_arcDirection, direction);
}

int GetArcDirection(HDC hdc)
{
    auto dc = dcOf(hdc);
    return dc ? dc->state().m_arcDirection : 0;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    auto dc = dcOf(hdc);
    auto fill = gdi::brushOf(brush);
    if (!dc || !rect || !fill)
        return 0;
    gdi::fillDeviceRect(*dc, dc->toDeviceRect(rect->left, rect->top, rect->right, rect->bottom), *fill);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    auto dc = dcOf(hdc);
    auto fill = gdi::brushOf(brush);
    if (!dc || !rect || !fill)
        return 0;
    // An empty or reversed rectangle has no frame, which counts as success. Without this check the
    // sides below would be drawn outside it.
    if (rect->right <= rect->left || rect->bottom <= rect->top)
        return 1;
    // Four strips, each one logical unit thick and inside the rectangle: for (0, 0, 10, 5) they
    // are rows 0 and 4 and columns 0 and 9. A larger scale makes them thicker in pixels. The
    // corners are filled twice with the same brush.
    RECT sides[] = {{rect->left, rect->top, rect->right, rect->top + 1},
                    {rect->left, rect->bottom - 1, rect->right, rect->bottom},
                    {rect->left, rect->top, rect->left + 1, rect->bottom},
                    {rect->right - 1, rect->top, rect->right, rect->bottom}};
    for (const auto& side : sides)
        gdi::fillDeviceRect(*dc, dc->toDeviceRect(side.left, side.top, side.right, side.bottom), *fill);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect)
{
    if (!rect)
        return FALSE;
    // DSTINVERT uses only the destination, so the brush selected in the DC plays no part.
    return PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

// A dotted frame drawn by inverting every other pixel: drawing it twice takes it away.
BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    auto dc = dcOf(hdc);
    if (!dc || !rect)
        return FALSE;
    auto box = dc->toDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (box.isEmpty())
        return TRUE;
    DcPainter paint(*dc);
    // The frame depends on reading pixels back, so a target without any is left alone and the call
    // still succeeds.
    if (!paint.ok() || !paint.hasPixels())
        return TRUE;
    auto& image = paint.image();
    auto clip = paint.clip();
    auto flip = [&](int x, int y) {
        // The dots follow the parity of the device coordinates, not the rectangle's corner, so the
        // same rectangle hits the same pixels each time. The clip is tested in device coordinates,
        // before the origin is added.
        if (((x + y) & 1) || !clip.contains(QPoint(x, y)))
            return;
        auto at = QPoint(x, y) + paint.origin();
        // The write below goes straight into image memory, so a point outside the image has to be
        // dropped here.
        if (!image.rect().contains(at))
            return;
        // The cast relies on the image having 32 bits per pixel. The XOR turns over the three
        // colour bytes and leaves the top one, alpha, as it is.
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(at.y())) + at.x();
        *pixel = *pixel ^ 0x00FFFFFF;
    };
    for (int x = box.left(); x <= box.right(); ++x) {
        flip(x, box.top());
        // In a box one pixel high both edges are the same row; flipping it twice would erase the
        // dots.
        if (box.bottom() != box.top())
            flip(x, box.bottom());
    }
    // The corners belong to the rows above, so the columns start one pixel below the top and stop
    // one short of the bottom.
    for (int y = box.top() + 1; y < box.bottom(); ++y) {
        flip(box.left(), y);
        if (box.right() != box.left())
            flip(box.right(), y);
    }
    return TRUE;
}

namespace {

void fillColor(DeviceContext& dc, const QRect& rect, COLORREF color)
{
    GdiBrush brush(BS_SOLID, color);
    gdi::fillDeviceRect(dc, rect, brush);
}

// One ring of an edge: top and left in one colour, bottom and right in the other.
void edgeRing(DeviceContext& dc, const RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight)
{
    // Strips are given in logical units and mapped one by one. Bottom and right are painted last,
    // so they win the top right and bottom left corners they share with the other two sides.
    auto box = [&](int l, int t, int rr, int b) { return dc.toDeviceRect(l, t, rr, b); };
    if (flags & BF_TOP)
        fillColor(dc, box(r.left, r.top, r.right, r.top + 1), topLeft);
    if (flags & BF_LEFT)
        fillColor(dc, box(r.left, r.top, r.left + 1, r.bottom), topLeft);
    if (flags & BF_BOTTOM)
        fillColor(dc, box(r.left, r.bottom - 1, r.right, r.bottom), bottomRight);
    if (flags & BF_RIGHT)
        fillColor(dc, box(r.right - 1, r.top, r.right, r.bottom), bottomRight);
}

} // namespace

// Works inwards: outer ring, shrink, inner ring, shrink, then the middle. The remaining box can be
// handed back to the caller.
BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags)
{
    auto dc = dcOf(hdc);
    if (!dc || !rect)
        return FALSE;
    // A working copy; the caller's rectangle changes only with BF_ADJUST, at the end.
    auto r = *rect;
    // Splitting the bits lets each ring be chosen by itself; a zero part means that ring is absent
    // and takes no room.
    auto outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    auto inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    if (flags & BF_MONO) {
        if (outer || inner)
            edgeRing(*dc, r, flags, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    } else if (flags & BF_FLAT) {
        if (outer || inner)
            edgeRing(*dc, r, flags, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    } else {
        if (outer == BDR_RAISEDOUTER)
            edgeRing(*dc, r, flags, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        else if (outer == BDR_SUNKENOUTER)
            edgeRing(*dc, r, flags, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
    }
    // Moves in only the sides that have an edge. With BF_LEFT and BF_TOP alone, (0, 0, 20, 10)
    // becomes (1, 1, 20, 10).
    auto shrink = [&](RECT& box) {
        if (flags & BF_LEFT)
            ++box.left;
        if (flags & BF_TOP)
            ++box.top;
        if (flags & BF_RIGHT)
            --box.right;
        if (flags & BF_BOTTOM)
            --box.bottom;
    };
    if (outer)
        shrink(r);
    // Mono and flat edges were drawn above as a single ring. The inner part still shrinks the box
    // below, so the middle is the same size in all styles.
    if (!(flags & (BF_MONO | BF_FLAT))) {
        if (inner == BDR_RAISEDINNER)
            edgeRing(*dc, r, flags, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
        else if (inner == BDR_SUNKENINNER)
            edgeRing(*dc, r, flags, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    }
    if (inner)
        shrink(r);
    // When the rings have used up the box its sides may have crossed; fillDeviceRect would
    // normalise such a rectangle and paint over the edge, so it is left out.
    if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top)
        fillColor(*dc, dc->toDeviceRect(r.left, r.top, r.right, r.bottom),
                  GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
    // Gives back the space inside the edge: with both rings on all four sides, (0, 0, 20, 10)
    // comes back as (2, 2, 18, 8).
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

void FillSolidRect(HDC hdc, const RECT* rect, COLORREF color)
{
    auto dc = dcOf(hdc);
    if (!dc || !rect)
        return;
    fillColor(*dc, dc->toDeviceRect(rect->left, rect->top, rect->right, rect->bottom), color);
}

void Draw3dRect(HDC hdc, const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (!rect)
        return;
    auto x = rect->left;
    auto y = rect->top;
    auto cx = rect->right - rect->left;
    auto cy = rect->bottom - rect->top;
    // The top and left strips stop one unit short, leaving the top right and bottom left corners
    // to the second colour. At 10 by 5 from (0, 0), the top covers columns 0 to 8 and the left
    // rows 0 to 3, while column 9 and row 4 are covered in full.
    RECT top{x, y, x + cx - 1, y + 1};
    RECT left{x, y, x + 1, y + cy - 1};
    RECT right{x + cx - 1, y, x + cx, y + cy};
    RECT bottom{x, y + cy - 1, x + cx, y + cy};
    FillSolidRect(hdc, &top, topLeft);
    FillSolidRect(hdc, &left, topLeft);
    FillSolidRect(hdc, &right, bottomRight);
    FillSolidRect(hdc, &bottom, bottomRight);
}

// Runs `access` on the pixel at logical (x, y) when it lies inside the clip and the image; the
// colour it answers, or CLR_INVALID. `changed` tells whether the pixel was written.
template <class Access>
COLORREF accessPixel(HDC hdc, int x, int y, bool changed, Access access)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return CLR_INVALID;
    auto point = dc->toDevicePoint(x, y);
    DeviceContext::Canvas canvas;
    // Once open succeeds, the canvas has to be given back with close, so there is no return
    // between the two.
    if (!dc->open(canvas))
        return CLR_INVALID;
    // Two coordinate systems meet here: the clip is tested with the device point, the image bounds
    // with the point moved by the canvas origin.
    auto at = point + canvas.m_origin;
    const bool inside = canvas.m_image && canvas.m_clip.contains(point) && canvas.m_image->rect().contains(at);
    const COLORREF color = inside ? access(*canvas.m_image, at) : CLR_INVALID;
    // The rectangle tells close which pixel was written. For a read, or a point outside, it is
    // empty.
    dc->close(canvas, inside && changed ? QRect(point, QSize(1, 1)) : QRect());
    return color;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    // A printer page has no pixels: the point is painted as a one-pixel square.
    if (auto dc = dcOf(hdc); dc && dc->kind() == DeviceContext::Kind::Printer) {
        gdi::fillDeviceRect(*dc, QRect(dc->toDevicePoint(x, y), QSize(1, 1)), GdiBrush(BS_SOLID, color));
        return color;
    }
    return accessPixel(hdc, x, y, true, [&](QImage& image, QPoint at) {
        // The colour is read back after the write, so the caller learns what the image really
        // holds, which can differ from the one asked for if its format has fewer colours.
        image.setPixel(at, qtColor(color).rgb());
        return colorOf(image.pixel(at));
    });
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    // Passing false makes accessPixel close the canvas with an empty rectangle, as a read changes
    // nothing.
    return accessPixel(hdc, x, y, false, [](QImage& image, QPoint at) { return colorOf(image.pixel(at)); });
}
