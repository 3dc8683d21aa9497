/*
 * Holds the state of a drawing context and turns it into Qt terms: points through the mapping
 * mode, and pens, brushes and fonts through the selected objects. Drawing goes through open(),
 * which finds the target's pixels or page painter and the visible clip, and close(), which notes
 * what changed; the two must be paired. Changes to a window add up in one dirty rectangle until
 * flush() passes them to the surface. Selected objects are held by shared pointer next to their
 * handles, and saved states hold them too.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/FontMetrics.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/gdi/PrinterDevice.h"
#include "platform/win/GuiThread.h"
#include "platform/win/WindowDrawing.h"
#include "platform/win/WindowSurface.h"

#include <cmath>

namespace {

constexpr int kDpi = 96;
int signOf(int v)
{
    return v < 0 ? -1 : 1;
}

} // namespace

QColor qtColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF colorOf(QRgb pixel)
{
    return RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)), static_cast<BYTE>(qBlue(pixel)));
}

// The stock objects go in through select(), so pen, brush and font are there from the start; qtPen
// and qtFont rely on that and dereference them unchecked.
DeviceContext::DeviceContext(Kind kind, HWND hwnd) : m_kind(kind), m_hwnd(hwnd)
{
    // Text needs Qt's font database, which needs the application object: the main thread makes
    // it with its first DC; other threads draw text once it exists.
    GuiThread::ensureApplication();
    auto& table = GdiHandleTable::instance();
    select(table.stock(BLACK_PEN), table.find(table.stock(BLACK_PEN)));
    select(table.stock(WHITE_BRUSH), table.find(table.stock(WHITE_BRUSH)));
    select(table.stock(SYSTEM_FONT), table.find(table.stock(SYSTEM_FONT)));
    // A new memory DC holds the stock 1 x 1 monochrome bitmap, as on Windows.
    if (kind == Kind::Memory) {
        auto stockBitmap = table.stock(GdiHandleTable::kDefaultBitmap);
        select(stockBitmap, table.find(stockBitmap));
    }
    if (kind == Kind::Screen) {
        // A screen context draws into this single white pixel, so its output does not reach the
        // display.
        m_scratch = QImage(1, 1, QImage::Format_RGB32);
        m_scratch.fill(Qt::white);
    }
}

// Takes this DC's mark off the current bitmap and off those in saved states. A mark left behind
// would keep the bitmap from being selected into another DC.
DeviceContext::~DeviceContext()
{
    releaseBitmap();
    for (auto& saved : m_saved) {
        if (saved.m_bitmap && saved.m_bitmap->m_selectedIn == reinterpret_cast<HDC>(this))
            saved.m_bitmap->m_selectedIn = nullptr;
    }
}

// Stock bitmaps carry no mark, since several DCs may hold one at once.
void DeviceContext::releaseBitmap()
{
    if (m_state.m_bitmap && !m_state.m_bitmap->m_stock && m_state.m_bitmap->m_selectedIn == reinterpret_cast<HDC>(this))
        m_state.m_bitmap->m_selectedIn = nullptr;
}

// Copies the whole state and returns its level, counted from 1.
int DeviceContext::save()
{
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::restore(int level)
{
    auto count = static_cast<int>(m_saved.size());
    // Negative levels count from the top: with three saves, -1 becomes 3 + 1 - 1 = 3, the newest.
    if (level < 0)
        level = count + 1 + level;
    if (level <= 0 || level > count)
        return false;
    auto restored = m_saved[static_cast<std::size_t>(level - 1)];
    // The restored level and those saved after it are dropped, so it cannot be restored twice.
    m_saved.resize(static_cast<std::size_t>(level - 1));
    // The selection mark has to follow the bitmap that becomes current, or the outgoing one would
    // stay tied to this DC.
    if (restored.m_bitmap != m_state.m_bitmap) {
        releaseBitmap();
        if (restored.m_bitmap)
            restored.m_bitmap->m_selectedIn = reinterpret_cast<HDC>(this);
    }
    m_state = std::move(restored);
    return true;
}

// In MM_LOMETRIC at 96 dpi with zero origins, (127, 254) becomes (127 * 96 / 254, 254 * -96 / 254)
// = (48, -96). The extents are divisors, which is why the setters refuse zero.
QPointF DeviceContext::toDevice(double x, double y) const
{
    const auto& s = m_state;
    return {(x - s.m_windowOrg.x) * s.m_viewportExt.cx / s.m_windowExt.cx + s.m_viewportOrg.x,
            (y - s.m_windowOrg.y) * s.m_viewportExt.cy / s.m_windowExt.cy + s.m_viewportOrg.y};
}

QPoint DeviceContext::toDevicePoint(int x, int y) const
{
    auto p = toDevice(x, y);
    return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
}

QPointF DeviceContext::toLogical(double x, double y) const
{
    const auto& s = m_state;
    return {(x - s.m_viewportOrg.x) * s.m_windowExt.cx / s.m_viewportExt.cx + s.m_windowOrg.x,
            (y - s.m_viewportOrg.y) * s.m_windowExt.cy / s.m_viewportExt.cy + s.m_windowOrg.y};
}

// Sorts the corners, since a negative extent swaps them, and treats right and bottom as exclusive.
// In MM_LOMETRIC at 96 dpi the rectangle 0, 0, 254, 254 starts at y = -96 and is 96 by 96 pixels.
QRect DeviceContext::toDeviceRect(int left, int top, int right, int bottom) const
{
    auto a = toDevicePoint(left, top);
    auto b = toDevicePoint(right, bottom);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

// Negative when the axis is flipped; qtPen takes the absolute value for that reason.
double DeviceContext::scaleX() const
{
    return static_cast<double>(m_state.m_viewportExt.cx) / m_state.m_windowExt.cx;
}

double DeviceContext::scaleY() const
{
    return static_cast<double>(m_state.m_viewportExt.cy) / m_state.m_windowExt.cy;
}

// The fixed modes use exact ratios at the device's resolution rather than the rounded
// HORZSIZE of Windows.
void DeviceContext::setMapMode(int mode)
{
    auto& s = m_state;
    int dpi = m_printer ? m_printer->format().m_dpi : kDpi;
    // Takes the logical units in one inch and maps them to one inch of device dots, with y
    // pointing up. MM_TWIPS at 96 dpi sets 1440 against 96, or 15 units a pixel.
    auto fixed = [&](int units) {
        s.m_windowExt = {units, units};
        s.m_viewportExt = {dpi, -dpi};
    };
    switch (mode) {
    case MM_TEXT:
        s.m_windowExt = {1, 1};
        s.m_viewportExt = {1, 1};
        break;
    case MM_LOMETRIC:
    case MM_ISOTROPIC:
        fixed(254);
        break;
    case MM_HIMETRIC:
        fixed(2540);
        break;
    case MM_LOENGLISH:
        fixed(100);
        break;
    case MM_HIENGLISH:
        fixed(1000);
        break;
    case MM_TWIPS:
        fixed(1440);
        break;
    // Keeps the current extents as the starting point until the caller sets its own.
    case MM_ANISOTROPIC:
        break;
    default:
        return;
    }
    s.m_mapMode = mode;
}

bool DeviceContext::setWindowExt(int x, int y)
{
    if (x == 0 || y == 0)
        return false;
    // The fixed modes own their extents: the call succeeds but has no effect.
    if (m_state.m_mapMode != MM_ISOTROPIC && m_state.m_mapMode != MM_ANISOTROPIC)
        return true;
    m_state.m_windowExt = {x, y};
    fixIsotropic();
    return true;
}

bool DeviceContext::setViewportExt(int x, int y)
{
    if (x == 0 || y == 0)
        return false;
    if (m_state.m_mapMode != MM_ISOTROPIC && m_state.m_mapMode != MM_ANISOTROPIC)
        return true;
    m_state.m_viewportExt = {x, y};
    fixIsotropic();
    return true;
}

// Isotropic: the axis with the larger scale is shrunk to the other's, signs kept.
void DeviceContext::fixIsotropic()
{
    if (m_state.m_mapMode != MM_ISOTROPIC)
        return;
    auto& w = m_state.m_windowExt;
    auto& v = m_state.m_viewportExt;
    // Signs are left out of the comparison. A window of 100 by 100 on a viewport of 200 by -400
    // has scales 2 and 4, so the viewport's height becomes -200. The window extent stays as the
    // caller set it.
    auto sx = std::abs(static_cast<double>(v.cx) / w.cx);
    auto sy = std::abs(static_cast<double>(v.cy) / w.cy);
    if (sx < sy)
        v.cy = signOf(v.cy) * static_cast<LONG>(std::lround(std::abs(w.cy) * sx));
    else if (sy < sx)
        v.cx = signOf(v.cx) * static_cast<LONG>(std::lround(std::abs(w.cx) * sy));
}

// Memory contexts report the display they are compatible with, as on Windows.
QSize DeviceContext::deviceSize() const
{
    if (m_printer)
        return m_printer->format().printableRect().size();
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// Opens the canvas just to read its clip, locking a window's surface for that moment. Closing with
// an empty rectangle marks nothing as changed.
QRegion DeviceContext::drawableRegion()
{
    Canvas canvas;
    if (!open(canvas))
        return {};
    auto clip = canvas.m_clip;
    close(canvas, QRect());
    return clip;
}

bool DeviceContext::open(Canvas& canvas)
{
    switch (m_kind) {
    case Kind::Window: {
        auto target = win::drawTarget(m_hwnd, m_wholeWindow);
        if (!target.m_surface)
            return false;
        canvas.m_surface = target.m_surface;
        // Locked before the image is taken, and kept in the canvas until close(), so the pixels
        // stay guarded throughout the operation.
        canvas.m_lock = std::unique_lock(target.m_surface->mutex());
        canvas.m_image = &target.m_surface->image();
        canvas.m_origin = target.m_origin;
        // The image's bounds are shifted by the negative origin, because the clip is kept in the
        // DC's coordinates rather than the surface's.
        canvas.m_clip = target.m_visible & canvas.m_image->rect().translated(-target.m_origin);
        if (m_paintRegion)
            canvas.m_clip &= *m_paintRegion;
        break;
    }
    case Kind::Memory:
        if (!m_state.m_bitmap)
            return false;
        canvas.m_bitmap = m_state.m_bitmap;
        canvas.m_image = &canvas.m_bitmap->image();
        canvas.m_clip = QRegion(canvas.m_image->rect());
        break;
    case Kind::Screen:
        canvas.m_image = &m_scratch;
        canvas.m_clip = QRegion(m_scratch.rect());
        break;
    case Kind::Printer:
        // Outside a page there is nothing to draw on.
        canvas.m_painter = m_printer ? m_printer->pagePainter() : nullptr;
        if (!canvas.m_painter)
            return false;
        canvas.m_clip = QRegion(QRect(QPoint(), deviceSize()));
        break;
    }
    // Applied last and to each kind of target, so the DC's clip can only narrow what the target
    // allows.
    if (m_state.m_clip)
        canvas.m_clip &= *m_state.m_clip;
    return true;
}

// An empty area means nothing was drawn, so neither the bitmap nor the surface is told of a
// change. The dirty area is kept in surface coordinates, hence the shift by the origin.
void DeviceContext::close(Canvas& canvas, const QRect& deviceArea)
{
    if (canvas.m_bitmap && !deviceArea.isEmpty())
        canvas.m_bitmap->imageChanged();
    if (canvas.m_surface && !deviceArea.isEmpty()) {
        m_dirty |= deviceArea.translated(canvas.m_origin);
        m_dirtySurface = canvas.m_surface;
    }
    canvas.m_lock = {};
}

void DeviceContext::flush()
{
    if (!m_dirtySurface || m_dirty.isEmpty())
        return;
    auto surface = std::move(m_dirtySurface);
    // Emptied before drawn() is called, so a flush reached from inside it finds nothing left to
    // do.
    auto dirty = std::exchange(m_dirty, QRect());
    surface->drawn(dirty);
}

// To be asked before qtPen, which has no case for PS_NULL and would give a solid line.
bool DeviceContext::hasPen() const
{
    return m_state.m_pen && (m_state.m_pen->m_style & PS_STYLE_MASK) != PS_NULL;
}

QPen DeviceContext::qtPen() const
{
    const auto& pen = *m_state.m_pen;
    auto color = pen.m_fromDc ? m_state.m_dcPenColor : pen.m_color;
    QPen qpen(qtColor(color));
    // Widths follow the horizontal scale: 10 units in MM_LOMETRIC at 96 dpi are 3.78, so 4 pixels.
    // A result of 0 is Qt's one-pixel pen, which thin lines keep at whatever scale.
    auto width = pen.m_width <= 1 ? 0 : static_cast<int>(std::lround(pen.m_width * std::abs(scaleX())));
    qpen.setWidth(width);
    // One-pixel lines leave out their last point, as GDI's do.
    qpen.setCapStyle(width == 0 ? Qt::FlatCap : Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    switch (pen.m_style & PS_STYLE_MASK) {
    case PS_DASH:
        qpen.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        qpen.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        qpen.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        qpen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        qpen.setStyle(Qt::SolidLine);
        break;
    }
    return qpen;
}

bool DeviceContext::hasBrush() const
{
    return m_state.m_brush && m_state.m_brush->m_style != BS_NULL;
}

QBrush DeviceContext::qtBrush(const GdiBrush* brush) const
{
    if (!brush || brush->m_style == BS_NULL)
        return Qt::NoBrush;
    auto color = qtColor(brush->m_fromDc ? m_state.m_dcBrushColor : brush->m_color);
    switch (brush->m_style) {
    case BS_HATCHED: {
        // Indexed by the HS_ constants, so the order must stay as it is; the clamp keeps the index
        // inside the table.
        static const Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        auto index = std::clamp(brush->m_hatch, 0, 5);
        return QBrush(color, kHatches[index]);
    }
    case BS_PATTERN:
        // A pattern is drawn in the bitmap's own colours; the brush colour serves only when there
        // is no bitmap.
        if (brush->m_pattern)
            return QBrush(brush->m_pattern->image());
        return QBrush(color);
    default:
        return QBrush(color);
    }
}

bool DeviceContext::fixedFontMetrics() const
{
    return m_printer && m_printer->fixedFontMetrics();
}

// Font heights are in logical units, so the font is made for the current vertical scale and must
// be fetched again after the mapping changes.
QFont DeviceContext::qtFont() const
{
    if (fixedFontMetrics())
        return FontMetrics::realiseFixed(*m_state.m_font, scaleY());
    return m_state.m_font->realise(scaleY());
}

// Replaces the object and its handle together and returns the old handle for the caller to select
// back. A null result means that nothing was changed.
HGDIOBJ DeviceContext::select(HGDIOBJ handle, const std::shared_ptr<GdiObject>& object)
{
    if (!object)
        return nullptr;
    auto& s = m_state;
    switch (object->kind()) {
    case GdiKind::Pen:
        s.m_pen = std::static_pointer_cast<GdiPen>(object);
        return std::exchange(s.m_penHandle, handle);
    case GdiKind::Brush:
        s.m_brush = std::static_pointer_cast<GdiBrush>(object);
        return std::exchange(s.m_brushHandle, handle);
    case GdiKind::Font:
        s.m_font = std::static_pointer_cast<GdiFont>(object);
        return std::exchange(s.m_fontHandle, handle);
    case GdiKind::Bitmap: {
        auto bitmap = std::static_pointer_cast<GdiBitmap>(object);
        if (m_kind != Kind::Memory)
            return nullptr;
        // A bitmap is in one DC at a time.
        if (!bitmap->m_stock && bitmap->m_selectedIn && bitmap->m_selectedIn != reinterpret_cast<HDC>(this))
            return nullptr;
        // Releasing comes before marking: when the same bitmap is selected again, the other order
        // would wipe the mark just set.
        releaseBitmap();
        if (!bitmap->m_stock)
            bitmap->m_selectedIn = reinterpret_cast<HDC>(this);
        s.m_bitmap = bitmap;
        return std::exchange(s.m_bitmapHandle, handle);
    }
    default:
        return nullptr;
    }
}
