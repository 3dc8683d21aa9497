// Regions, and the window functions that take them.

#include "platform/gdi/DcPainter.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/win/WindowDrawing.h"

#include <QPolygon>

using gdi::regionOf;

namespace {

// The create functions end here: the region moves into a new GdiRegion in the handle table, where
// regionOf finds it again by its handle.
HRGN addRegion(QRegion region)
{
    return handleCast<HRGN>(GdiHandleTable::instance().add(std::make_shared<GdiRegion>(std::move(region))));
}

// Accepts the corners in any order and leaves out the right and bottom edges. (10, 20, 4, 25)
// becomes a box at (4, 20), 6 wide and 5 high, covering columns 4 to 9 and rows 20 to 24.
QRect boxOf(int left, int top, int right, int bottom)
{
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QSize(std::abs(right - left), std::abs(bottom - top)));
}

// Regions are kept in device units; the DC's mapping is applied to their origin only.
QRegion toDevice(const DeviceContext& dc, const QRegion& region)
{
    auto offset = dc.toDevicePoint(0, 0);
    return region.translated(offset);
}

// Copies the region out, so changes to `out` do not reach the handle's object. On an unknown
// handle `out` keeps its old value.
bool readRegion(HRGN handle, QRegion& out)
{
    auto region = regionOf(handle);
    if (!region)
        return false;
    out = region->m_region;
    return true;
}

// The constructor runs while static objects are initialised and hands readRegion to the window
// code, which can then turn a region handle into a QRegion.
struct ReaderInstaller {
    ReaderInstaller() { win::setRegionReader(&readRegion); }
};
const ReaderInstaller g_readerInstaller;

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return addRegion(QRegion(boxOf(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return addRegion(QRegion(boxOf(left, top, right, bottom), QRegion::Ellipse));
}

// Builds the shape from two crossing bands and four corner ellipses. For a box of 20 by 10 with
// corners of 6 by 4, rx is 3 and ry is 2: one band covers columns 3 to 16 at full height, the
// other rows 2 to 7 at full width, and each 6 by 4 ellipse fills a corner.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height)
{
    auto box = boxOf(left, top, right, bottom);
    // Half the box is the upper limit, so that opposite corners meet at most and never overlap.
    auto rx = std::min(std::abs(width) / 2, box.width() / 2);
    auto ry = std::min(std::abs(height) / 2, box.height() / 2);
    QRegion region(box.adjusted(rx, 0, -rx, 0));
    region += QRegion(box.adjusted(0, ry, 0, -ry));
    auto corner = QSize(2 * rx, 2 * ry);
    region += QRegion(QRect(box.topLeft(), corner), QRegion::Ellipse);
    // QRect::right() is the last column inside, hence the + 1: with the box above, 19 + 1 - 6 puts
    // the right ellipses at column 14, ending at 19.
    region += QRegion(QRect(QPoint(box.right() + 1 - 2 * rx, box.top()), corner), QRegion::Ellipse);
    region += QRegion(QRect(QPoint(box.left(), box.bottom() + 1 - 2 * ry), corner), QRegion::Ellipse);
    region += QRegion(QRect(QPoint(box.right() + 1 - 2 * rx, box.bottom() + 1 - 2 * ry), corner), QRegion::Ellipse);
    return addRegion(region & QRegion(box));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    // Fewer than three points enclose no area.
    if (!points || count < 3) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    return addRegion(QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode)
{
    auto target = regionOf(destination);
    auto first = regionOf(a);
    // RGN_COPY ignores b, which may then be null; reusing the first region lets the check below
    // pass.
    auto second = mode == RGN_COPY ? first : regionOf(b);
    if (!target || !first || !second) {
        SetLastError(ERROR_INVALID_HANDLE);
        return RGN_ERROR;
    }
    // Each operator builds its result before the assignment, so the destination may also be one of
    // the sources. An unknown mode leaves it as it was.
    switch (mode) {
    case RGN_AND:
        target->m_region = first->m_region & second->m_region;
        break;
    case RGN_OR:
        target->m_region = first->m_region | second->m_region;
        break;
    case RGN_XOR:
        target->m_region = first->m_region ^ second->m_region;
        break;
    case RGN_DIFF:
        target->m_region = first->m_region - second->m_region;
        break;
    case RGN_COPY:
        target->m_region = first->m_region;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return RGN_ERROR;
    }
    return gdi::regionType(target->m_region);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    auto target = regionOf(region);
    if (!target)
        return FALSE;
    // The shape is replaced inside the existing object, so the handle stays the same.
    target->m_region = QRegion(boxOf(left, top, right, bottom));
    return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    auto target = regionOf(region);
    if (!target)
        return RGN_ERROR;
    target->m_region.translate(dx, dy);
    return gdi::regionType(target->m_region);
}

int GetRgnBox(HRGN region, RECT* rect)
{
    auto target = regionOf(region);
    if (!target || !rect)
        return RGN_ERROR;
    *rect = gdi::winRectOf(target->m_region.boundingRect());
    // An empty region has no meaningful box, so the caller gets zeros.
    if (target->m_region.isEmpty())
        *rect = RECT{};
    return gdi::regionType(target->m_region);
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    auto target = regionOf(region);
    return target && target->m_region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    auto target = regionOf(region);
    return target && rect && target->m_region.intersects(gdi::rectOf(*rect)) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    auto first = regionOf(a);
    auto second = regionOf(b);
    if (!first || !second)
        return RGN_ERROR;
    return first->m_region == second->m_region ? TRUE : FALSE;
}

namespace {

// Shared by the fill, paint and invert calls: the region becomes a clip and its bounding box is
// filled through it. `brush` is not looked at when `invert` is set.
BOOL fillRegion(HDC hdc, HRGN region, const GdiBrush* brush, bool invert)
{
    auto dc = gdi::dcOf(hdc);
    auto target = regionOf(region);
    if (!dc || !target)
        return FALSE;
    DcPainter paint(*dc);
    // Valid handles with nothing to paint on count as success.
    if (!paint.ok())
        return TRUE;
    auto& p = paint.painter();
    // Intersecting keeps the DC's own clip in force; replacing it would let the fill spill
    // outside.
    p.setClipRegion(toDevice(*dc, target->m_region), Qt::IntersectClip);
    auto box = toDevice(*dc, target->m_region).boundingRect();
    if (invert) {
        // This mode works from the destination alone, so the black passed below has no effect, and
        // a second call restores the pixels.
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(box, Qt::black);
        return TRUE;
    }
    p.fillRect(box, dc->qtBrush(brush));
    return TRUE;
}

} // namespace

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush)
{
    auto fill = gdi::brushOf(brush);
    if (!fill)
        return FALSE;
    return fillRegion(hdc, region, fill.get(), false);
}

BOOL PaintRgn(HDC hdc, HRGN region)
{
    auto dc = gdi::dcOf(hdc);
    if (!dc)
        return FALSE;
    return fillRegion(hdc, region, dc->state().m_brush.get(), false);
}

BOOL InvertRgn(HDC hdc, HRGN region)
{
    return fillRegion(hdc, region, nullptr, true);
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // A null region stands for the whole client area, as a null rectangle does.
    if (!region)
        return InvalidateRect(hwnd, nullptr, erase);
    QRegion area;
    if (!readRegion(region, area))
        return FALSE;
    win::invalidate(hwnd, &area, erase);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN region)
{
    if (!IsWindow(hwnd))
        return FALSE;
    if (!region)
        return ValidateRect(hwnd, nullptr);
    QRegion area;
    if (!readRegion(region, area))
        return FALSE;
    win::validate(hwnd, &area);
    return TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL)
{
    auto target = regionOf(region);
    if (!target || !IsWindow(hwnd))
        return RGN_ERROR;
    // The caller's region is overwritten, not combined with what it held.
    target->m_region = win::updateRegion(hwnd);
    return gdi::regionType(target->m_region);
}
