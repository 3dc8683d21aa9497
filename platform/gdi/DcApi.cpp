// Device contexts, objects, attributes, mapping modes and clipping.

#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/gdi/PrinterDevice.h"

#include <QString>

#include <cstring>

namespace gdi {

// Leaves ERROR_INVALID_HANDLE behind when the lookup fails, so callers need only return their own
// failure value. The shared pointer keeps the context alive for the length of a call even if its
// handle is deleted meanwhile.
std::shared_ptr<DeviceContext> dcOf(HDC hdc)
{
    auto dc = GdiHandleTable::instance().findDc(hdc);
    if (!dc)
        SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

// Accepts a system colour index plus one in place of a handle, as window classes give their
// background: 6, which is COLOR_WINDOW + 1, becomes GetSysColorBrush(5). Null is not taken for a
// colour and goes on to the table lookup.
std::shared_ptr<GdiBrush> brushOf(HBRUSH brush)
{
    auto value = reinterpret_cast<ULONG_PTR>(brush);
    if (value > 0 && value <= COLOR_MENUBAR + 1)
        brush = GetSysColorBrush(static_cast<int>(value - 1));
    return GdiHandleTable::instance().findAs<GdiBrush>(brush, GdiKind::Brush);
}

// Unlike dcOf, this sets no error itself; a caller that wants one, such as ExtSelectClipRgn, sets
// it.
std::shared_ptr<GdiRegion> regionOf(HRGN region)
{
    return GdiHandleTable::instance().findAs<GdiRegion>(region, GdiKind::Region);
}

// Two or more rectangles, such as an L shape, make a COMPLEXREGION. Emptiness is tested first
// because a count of 0 would otherwise also end up as COMPLEXREGION.
int regionType(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace gdi

using gdi::dcOf;

// The given DC is only checked, and null is allowed. Nothing is copied from it: a memory context
// reports the display's size and draws into whatever bitmap is selected later.
HDC CreateCompatibleDC(HDC hdc)
{
    if (hdc && !dcOf(hdc))
        return nullptr;
    return GdiHandleTable::instance().addDc(std::make_shared<DeviceContext>(DeviceContext::Kind::Memory, nullptr));
}

// The device name stands in for the driver when no driver is given. DISPLAY, in upper or lower
// case, makes a screen context; another name, or none at all, goes to the printer code together
// with devMode.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const void* devMode)
{
    auto name = QString::fromUtf16(driver ? driver : (device ? device : u""));
    if (name.compare(QLatin1String("DISPLAY"), Qt::CaseInsensitive) != 0)
        return gdi::createPrinterDc(driver, device, devMode, false);
    return GdiHandleTable::instance().addDc(std::make_shared<DeviceContext>(DeviceContext::Kind::Screen, nullptr));
}

// The handle leaves the table first, while the local pointer keeps the context alive for the
// flush. Without that flush, window drawing still marked dirty would not be passed on to its
// surface.
BOOL DeleteDC(HDC hdc)
{
    auto dc = GdiHandleTable::instance().removeDc(hdc);
    if (!dc)
        return FALSE;
    dc->flush();
    return TRUE;
}

HWND WindowFromDC(HDC hdc)
{
    auto dc = dcOf(hdc);
    return dc ? dc->hwnd() : nullptr;
}

int SaveDC(HDC hdc)
{
    auto dc = dcOf(hdc);
    return dc ? dc->save() : 0;
}

// A positive level is one that SaveDC returned; a negative one counts back from the newest, so -1
// undoes the latest save.
BOOL RestoreDC(HDC hdc, int savedDC)
{
    auto dc = dcOf(hdc);
    return dc && dc->restore(savedDC) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return 0;
    // A printer answers from its page format. The values further down describe a 32-bit display at
    // a fixed 96 dots per inch.
    if (auto* printer = dc->printer())
        return printer->format().deviceCaps(index);
    auto size = dc->deviceSize();
    constexpr int dpi = 96;
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZRES:
        return size.width();
    case VERTRES:
        return size.height();
    // Pixels to millimetres at 25.4 mm an inch: a width of 1920 gives 1920 * 254 / 960 = 508.
    // Multiplying before dividing keeps the integer arithmetic from dropping the fraction early.
    case HORZSIZE:
        return static_cast<int>(size.width() * 254 / (dpi * 10));
    case VERTSIZE:
        return static_cast<int>(size.height() * 254 / (dpi * 10));
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    // GDI reports -1 for devices with more than 8 bits per pixel.
    case NUMCOLORS:
        return -1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    case ASPECTX:
    case ASPECTY:
        return 36;
    // The diagonal of a 36 by 36 pixel, rounded: the square root of 2592 is about 50.9.
    case ASPECTXY:
        return 51;
    case RASTERCAPS:
        return RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case PHYSICALWIDTH:
        return size.width();
    case PHYSICALHEIGHT:
        return size.height();
    default:
        return 0;
    }
}

HGDIOBJ GetStockObject(int index)
{
    return GdiHandleTable::instance().stock(index);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return nullptr;
    auto found = GdiHandleTable::instance().find(object);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A region is copied into the clip rather than held as a selected object. The result is then a
    // region type dressed as a handle, so callers must not select it back as they would an old
    // pen.
    if (found->kind() == GdiKind::Region) {
        auto type = SelectClipRgn(hdc, handleCast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<ULONG_PTR>(type));
    }
    return dc->select(object, found);
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return nullptr;
    // These are the handles that select() stored beside the objects, so one can still be returned
    // after DeleteObject has taken it out of the table.
    const auto& s = dc->state();
    switch (type) {
    case OBJ_PEN:
        return s.m_penHandle;
    case OBJ_BRUSH:
        return s.m_brushHandle;
    case OBJ_FONT:
        return s.m_fontHandle;
    case OBJ_BITMAP:
        return s.m_bitmapHandle;
    case OBJ_PAL:
        // A DC without a palette handle of its own reports the stock palette instead of null.
        return s.m_paletteHandle ? s.m_paletteHandle : GdiHandleTable::instance().stock(DEFAULT_PALETTE);
    default:
        return nullptr;
    }
}

// An object still selected into a DC stays alive there until it is replaced, rather than
// leaving the DC with a dangling object as deleting it does on Windows.
BOOL DeleteObject(HGDIOBJ object)
{
    if (!GdiHandleTable::instance().remove(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

namespace {

// Follows GetObject's protocol: a null buffer asks for the size needed, a buffer that is too small
// gets nothing and returns 0, and a larger one has just the first sizeof(T) bytes written.
template <class T>
int copyOut(const T& value, int size, LPVOID buffer)
{
    if (!buffer)
        return sizeof(T);
    if (size < static_cast<int>(sizeof(T)))
        return 0;
    std::memcpy(buffer, &value, sizeof(T));
    return sizeof(T);
}

} // namespace

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    auto found = GdiHandleTable::instance().find(object);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // The kind decides which static_cast is valid, so each case must match the class its kind
    // stands for. A kind without a case, such as a region, returns 0 and sets no error.
    switch (found->kind()) {
    case GdiKind::Pen: {
        auto& pen = static_cast<GdiPen&>(*found);
        LOGPEN log;
        log.lopnStyle = static_cast<UINT>(pen.m_style);
        // LOGPEN holds its width in a POINT, of which GDI uses x alone.
        log.lopnWidth = {pen.m_width, 0};
        log.lopnColor = pen.m_color;
        return copyOut(log, size, buffer);
    }
    case GdiKind::Brush: {
        auto& brush = static_cast<GdiBrush&>(*found);
        LOGBRUSH log{brush.m_style, brush.m_color, static_cast<ULONG_PTR>(brush.m_hatch)};
        return copyOut(log, size, buffer);
    }
    case GdiKind::Font:
        return copyOut(static_cast<GdiFont&>(*found).logFont(), size, buffer);
    case GdiKind::Bitmap: {
        auto& bitmap = static_cast<GdiBitmap&>(*found);
        BITMAP log;
        log.bmWidth = bitmap.width();
        log.bmHeight = bitmap.height();
        // A DIB section reports the stride of its own bits; for other bitmaps the row length is
        // worked out from width and depth.
        log.bmWidthBytes = bitmap.isDibSection() ? bitmap.stride() : DibCodec::strideFor(bitmap.width(), bitmap.bitsPerPixel());
        log.bmPlanes = 1;
        log.bmBitsPixel = static_cast<WORD>(bitmap.bitsPerPixel());
        log.bmBits = bitmap.bits();
        return copyOut(log, size, buffer);
    }
    case GdiKind::Palette: {
        // For a palette the answer is the number of entries as a WORD, not the entries themselves.
        auto entries = static_cast<WORD>(static_cast<GdiPalette&>(*found).m_entries.size());
        return copyOut(entries, size, buffer);
    }
    default:
        return 0;
    }
}

// Negative widths become 0, which DeviceContext::qtPen draws as a one-pixel line, just as it does
// a width of 1.
HPEN CreatePen(int style, int width, COLORREF color)
{
    return handleCast<HPEN>(GdiHandleTable::instance().add(std::make_shared<GdiPen>(style, std::max(width, 0), color)));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return handleCast<HBRUSH>(GdiHandleTable::instance().add(std::make_shared<GdiBrush>(BS_SOLID, color)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    // The accepted range is the one that the hatch table in DeviceContext::qtBrush covers, so a
    // new style needs an entry there too.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return handleCast<HBRUSH>(GdiHandleTable::instance().add(std::make_shared<GdiBrush>(BS_HATCHED, color, hatch)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto source = GdiHandleTable::instance().findAs<GdiBitmap>(bitmap, GdiKind::Bitmap);
    if (!source)
        return nullptr;
    // The brush shares the bitmap object instead of copying its pixels. It therefore keeps the
    // bitmap alive after DeleteObject, and drawing with the brush uses the bitmap's image as it is
    // at that moment.
    auto brush = std::make_shared<GdiBrush>(BS_PATTERN, 0);
    brush->m_pattern = source;
    return handleCast<HBRUSH>(GdiHandleTable::instance().add(std::move(brush)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    // This hands out the shared stock brush, where the other styles make a new object.
    case BS_NULL:
        return handleCast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        // For a pattern, lbHatch carries the bitmap's handle rather than a hatch number.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return handleCast<HFONT>(GdiHandleTable::instance().add(std::make_shared<GdiFont>(*font)));
}

HFONT CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    LOGFONTW wide;
    wide.lfHeight = font->lfHeight;
    wide.lfWidth = font->lfWidth;
    wide.lfEscapement = font->lfEscapement;
    wide.lfOrientation = font->lfOrientation;
    wide.lfWeight = font->lfWeight;
    wide.lfItalic = font->lfItalic;
    wide.lfUnderline = font->lfUnderline;
    wide.lfStrikeOut = font->lfStrikeOut;
    wide.lfCharSet = font->lfCharSet;
    wide.lfOutPrecision = font->lfOutPrecision;
    wide.lfClipPrecision = font->lfClipPrecision;
    wide.lfQuality = font->lfQuality;
    wide.lfPitchAndFamily = font->lfPitchAndFamily;
    // The face name is read as UTF-8. A name that fills the whole array may have no terminator, so
    // strnlen stops at LF_FACESIZE instead of running on into other memory.
    auto face = QString::fromUtf8(font->lfFaceName, static_cast<qsizetype>(strnlen(font->lfFaceName, LF_FACESIZE)));
    // One unit is kept back for the terminator: 32 ASCII bytes without an end become 31 characters
    // and a zero.
    auto count = std::min<qsizetype>(face.size(), LF_FACESIZE - 1);
    std::memcpy(wide.lfFaceName, face.utf16(), static_cast<std::size_t>(count) * sizeof(WCHAR));
    wide.lfFaceName[count] = 0;
    return CreateFontIndirectW(&wide);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face)
{
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    // Comparing with 0 before narrowing matters: a flag of 0x100 counts as set, whereas a plain
    // cast to BYTE would turn it into 0.
    font.lfItalic = static_cast<BYTE>(italic != 0);
    font.lfUnderline = static_cast<BYTE>(underline != 0);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face) {
        // Longer names are cut to LF_FACESIZE - 1 units. A null face leaves lfFaceName as the
        // structure was set up.
        auto length = std::min<std::size_t>(std::char_traits<char16_t>::length(face), LF_FACESIZE - 1);
        std::copy_n(face, length, font.lfFaceName);
    }
    return CreateFontIndirectW(&font);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face)
{
    // A null face becomes an empty name here. The converted string has to outlive the call below,
    // which copies the name into its own LOGFONTW before returning.
    auto wide = QString::fromUtf8(face ? face : "");
    return CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                       outPrecision, clipPrecision, quality, pitchAndFamily,
                       reinterpret_cast<LPCWSTR>(wide.utf16()));
}

namespace {

// Runs f on the DC, or returns the fallback with the error dcOf has set. The local pointer holds
// the DC while f works on it. The fallback also fixes the return type, so it has to be of the type
// the API function reports.
template <class T, class F>
T withDc(HDC hdc, T fallback, F f)
{
    auto dc = dcOf(hdc);
    return dc ? f(*dc) : fallback;
}

} // namespace

// Like the other setters built on std::exchange, this stores the new value and returns the one it
// replaced. The colour shows only through a brush marked m_fromDc, which qtBrush looks up when it
// draws.
COLORREF SetDCBrushColor(HDC hdc, COLORREF color)
{
    return withDc(hdc, CLR_INVALID, [&](DeviceContext& dc) { return std::exchange(dc.state().m_dcBrushColor, color); });
}

COLORREF SetDCPenColor(HDC hdc, COLORREF color)
{
    return withDc(hdc, CLR_INVALID, [&](DeviceContext& dc) { return std::exchange(dc.state().m_dcPenColor, color); });
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    return withDc(hdc, CLR_INVALID, [&](DeviceContext& dc) { return std::exchange(dc.state().m_textColor, color); });
}

COLORREF GetTextColor(HDC hdc)
{
    return withDc(hdc, CLR_INVALID, [](DeviceContext& dc) { return dc.state().m_textColor; });
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return withDc(hdc, CLR_INVALID, [&](DeviceContext& dc) { return std::exchange(dc.state().m_bkColor, color); });
}

COLORREF GetBkColor(HDC hdc)
{
    return withDc(hdc, CLR_INVALID, [](DeviceContext& dc) { return dc.state().m_bkColor; });
}

// An unknown mode is refused before the DC is looked up, so the state is unchanged. 0 can mean
// failure because neither of the two modes has that value.
int SetBkMode(HDC hdc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return withDc(hdc, 0, [&](DeviceContext& dc) { return std::exchange(dc.state().m_bkMode, mode); });
}

int GetBkMode(HDC hdc)
{
    return withDc(hdc, 0, [](DeviceContext& dc) { return dc.state().m_bkMode; });
}

// Failure is GDI_ERROR rather than 0, since 0 is a valid old alignment: TA_LEFT with TA_TOP.
UINT SetTextAlign(HDC hdc, UINT align)
{
    return withDc(hdc, GDI_ERROR, [&](DeviceContext& dc) { return std::exchange(dc.state().m_textAlign, align); });
}

UINT GetTextAlign(HDC hdc)
{
    return withDc(hdc, GDI_ERROR, [](DeviceContext& dc) { return dc.state().m_textAlign; });
}

// All sixteen mix modes are stored and reported back, though DcPainter has its own composition
// mode for just some of them.
int SetROP2(HDC hdc, int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return withDc(hdc, 0, [&](DeviceContext& dc) { return std::exchange(dc.state().m_rop2, mode); });
}

int GetROP2(HDC hdc)
{
    return withDc(hdc, 0, [](DeviceContext& dc) { return dc.state().m_rop2; });
}

int SetPolyFillMode(HDC hdc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return withDc(hdc, 0, [&](DeviceContext& dc) { return std::exchange(dc.state().m_polyFillMode, mode); });
}

int SetStretchBltMode(HDC hdc, int mode)
{
    return withDc(hdc, 0, [&](DeviceContext& dc) { return std::exchange(dc.state().m_stretchMode, mode); });
}

int SetMapMode(HDC hdc, int mode)
{
    // The range check matters because DeviceContext::setMapMode ignores an unknown mode without
    // reporting it, and this function would then return the old mode as if it had worked.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    return withDc(hdc, 0, [&](DeviceContext& dc) {
        // Read before the change, since setMapMode overwrites it.
        auto old = dc.state().m_mapMode;
        dc.setMapMode(mode);
        return old;
    });
}

int GetMapMode(HDC hdc)
{
    return withDc(hdc, 0, [](DeviceContext& dc) { return dc.state().m_mapMode; });
}

namespace {

// Serves both origins, chosen through the member pointer. With offset set, x and y are added: (10,
// 20) moved by (5, -5) becomes (15, 15), and old receives (10, 20).
BOOL setPoint(HDC hdc, POINT DeviceContext::State::*member, int x, int y, POINT* old, bool offset)
{
    return withDc(hdc, FALSE, [&](DeviceContext& dc) {
        auto& point = dc.state().*member;
        if (old)
            *old = point;
        point = offset ? POINT{point.x + x, point.y + y} : POINT{x, y};
        return TRUE;
    });
}

// A null out is allowed and still succeeds, so the result tells only whether the DC exists.
// getSize behaves the same way.
BOOL getPoint(HDC hdc, POINT DeviceContext::State::*member, POINT* out)
{
    return withDc(hdc, FALSE, [&](DeviceContext& dc) {
        if (out)
            *out = dc.state().*member;
        return TRUE;
    });
}

BOOL getSize(HDC hdc, SIZE DeviceContext::State::*member, SIZE* out)
{
    return withDc(hdc, FALSE, [&](DeviceContext& dc) {
        if (out)
            *out = dc.state().*member;
        return TRUE;
    });
}

} // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old)
{
    return setPoint(hdc, &DeviceContext::State::m_windowOrg, x, y, old, false);
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old)
{
    return setPoint(hdc, &DeviceContext::State::m_viewportOrg, x, y, old, false);
}

BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* old)
{
    return setPoint(hdc, &DeviceContext::State::m_windowOrg, dx, dy, old, true);
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old)
{
    return setPoint(hdc, &DeviceContext::State::m_viewportOrg, dx, dy, old, true);
}

BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* old)
{
    return withDc(hdc, FALSE, [&](DeviceContext& dc) {
        // The old extent is written even when the new one is then refused for having a zero side.
        // In the fixed mapping modes the call returns TRUE but changes nothing.
        if (old)
            *old = dc.state().m_windowExt;
        return dc.setWindowExt(x, y) ? TRUE : FALSE;
    });
}

BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* old)
{
    return withDc(hdc, FALSE, [&](DeviceContext& dc) {
        if (old)
            *old = dc.state().m_viewportExt;
        return dc.setViewportExt(x, y) ? TRUE : FALSE;
    });
}

BOOL GetWindowOrgEx(HDC hdc, POINT* org)
{
    return getPoint(hdc, &DeviceContext::State::m_windowOrg, org);
}

BOOL GetViewportOrgEx(HDC hdc, POINT* org)
{
    return getPoint(hdc, &DeviceContext::State::m_viewportOrg, org);
}

BOOL GetWindowExtEx(HDC hdc, SIZE* ext)
{
    return getSize(hdc, &DeviceContext::State::m_windowExt, ext);
}

BOOL GetViewportExtEx(HDC hdc, SIZE* ext)
{
    return getSize(hdc, &DeviceContext::State::m_viewportExt, ext);
}

// Converts in place with the mapping in force now. A null array or a count of 0 or less converts
// nothing and still returns TRUE.
BOOL LPtoDP(HDC hdc, POINT* points, int count)
{
    return withDc(hdc, FALSE, [&](DeviceContext& dc) {
        for (int i = 0; points && i < count; ++i) {
            auto p = dc.toDevicePoint(points[i].x, points[i].y);
            points[i] = {p.x(), p.y()};
        }
        return TRUE;
    });
}

BOOL DPtoLP(HDC hdc, POINT* points, int count)
{
    return withDc(hdc, FALSE, [&](DeviceContext& dc) {
        for (int i = 0; points && i < count; ++i) {
            auto p = dc.toLogical(points[i].x, points[i].y);
            // Several logical units may share one pixel, so going to device units and back need
            // not give the starting point. At 254 units to 96 pixels, logical 1 becomes pixel 0
            // and returns as 0.
            points[i] = {static_cast<LONG>(std::lround(p.x())), static_cast<LONG>(std::lround(p.y()))};
        }
        return TRUE;
    });
}

namespace {

// Takes the place of a missing clip in region arithmetic: 2^24 units to each side of the origin,
// far beyond a real surface yet well inside the range of int.
const QRect kEverywhere(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);

// The one place where the API functions combine clips. An absent m_clip means unclipped, while an
// empty QRegion means nothing is visible, so the two must not be mixed up.
int combineClip(HDC hdc, const QRegion* region, int mode)
{
    return withDc(hdc, RGN_ERROR, [&](DeviceContext& dc) {
        auto& clip = dc.state().m_clip;
        // Copying a null region removes the clip altogether; the other modes need a region and
        // fail without one.
        if (mode == RGN_COPY) {
            clip = region ? std::optional<QRegion>(*region) : std::nullopt;
        } else {
            if (!region)
                return RGN_ERROR;
            // Excluding a rectangle from an unclipped DC has to leave everything around it, so the
            // sum starts from kEverywhere rather than from an empty region.
            auto current = clip.value_or(QRegion(kEverywhere));
            switch (mode) {
            case RGN_AND:
                clip = current & *region;
                break;
            case RGN_OR:
                clip = current | *region;
                break;
            case RGN_XOR:
                clip = current ^ *region;
                break;
            case RGN_DIFF:
                clip = current - *region;
                break;
            default:
                return RGN_ERROR;
            }
        }
        // The result describes what can really be drawn on, meaning the clip cut to the target,
        // and not the clip alone. For a printer outside a page it is NULLREGION, though the new
        // clip has been stored.
        return gdi::regionType(dc.drawableRegion());
    });
}

} // namespace

// Clip regions are in device units, as on Windows.
int SelectClipRgn(HDC hdc, HRGN region)
{
    return ExtSelectClipRgn(hdc, region, RGN_COPY);
}

int ExtSelectClipRgn(HDC hdc, HRGN region, int mode)
{
    if (!region)
        return combineClip(hdc, nullptr, mode);
    auto found = gdi::regionOf(region);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return RGN_ERROR;
    }
    // The DC gets a copy of its own, so later changes to the region or its deletion leave the clip
    // alone.
    auto copy = found->m_region;
    return combineClip(hdc, &copy, mode);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return RGN_ERROR;
    // The rectangle comes in logical units and is fixed in device units here, so a later change of
    // mapping does not move the clip. toDeviceRect sorts the corners, which keeps this right when
    // the y axis points up.
    QRegion area(dc->toDeviceRect(left, top, right, bottom));
    return combineClip(hdc, &area, RGN_AND);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return RGN_ERROR;
    // Converted as in IntersectClipRect, then cut out of the clip instead of being intersected
    // with it.
    QRegion area(dc->toDeviceRect(left, top, right, bottom));
    return combineClip(hdc, &area, RGN_DIFF);
}

int OffsetClipRgn(HDC hdc, int dx, int dy)
{
    return withDc(hdc, RGN_ERROR, [&](DeviceContext& dc) {
        auto& clip = dc.state().m_clip;
        if (clip) {
            // Subtracting the converted zero point cancels the origins and leaves just the scaled
            // distance. In MM_LOMETRIC at 96 dpi a dy of 254 moves the clip by -96 pixels, which
            // is up.
            auto delta = dc.toDevicePoint(dx, dy) - dc.toDevicePoint(0, 0);
            clip->translate(delta);
        }
        return gdi::regionType(dc.drawableRegion());
    });
}

int GetClipBox(HDC hdc, RECT* rect)
{
    return withDc(hdc, RGN_ERROR, [&](DeviceContext& dc) {
        auto region = dc.drawableRegion();
        auto box = region.boundingRect();
        auto a = dc.toLogical(box.left(), box.top());
        // Left plus width gives the exclusive edge that a RECT needs; QRect::right() would be one
        // less. The corners can swap when an axis is flipped, hence the min and max below.
        auto b = dc.toLogical(box.left() + box.width(), box.top() + box.height());
        if (rect) {
            *rect = {static_cast<LONG>(std::lround(std::min(a.x(), b.x()))),
                     static_cast<LONG>(std::lround(std::min(a.y(), b.y()))),
                     static_cast<LONG>(std::lround(std::max(a.x(), b.x()))),
                     static_cast<LONG>(std::lround(std::max(a.y(), b.y())))};
        }
        return gdi::regionType(region);
    });
}

// Returns 1 with the clip copied into the region, 0 when the DC has no clip, and -1 when the DC or
// the region is not found. The region is written only in the first case. It receives the DC's own
// clip, without the limits of the target.
int GetClipRgn(HDC hdc, HRGN region)
{
    auto target = gdi::regionOf(region);
    return withDc(hdc, -1, [&](DeviceContext& dc) {
        if (!target)
            return -1;
        if (!dc.state().m_clip)
            return 0;
        target->m_region = *dc.state().m_clip;
        return 1;
    });
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    return withDc(hdc, FALSE, [&](DeviceContext& dc) {
        // Tested against the clip as cut to the target, so a point outside the surface or bitmap
        // is not visible even in an unclipped DC.
        return dc.drawableRegion().contains(dc.toDevicePoint(x, y)) ? TRUE : FALSE;
    });
}

BOOL RectVisible(HDC hdc, const RECT* rect)
{
    if (!rect)
        return FALSE;
    return withDc(hdc, FALSE, [&](DeviceContext& dc) {
        // Part of the rectangle being visible is enough, and its corners may come in either order.
        auto area = dc.toDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
        return dc.drawableRegion().intersects(area) ? TRUE : FALSE;
    });
}
