// Bitmaps, DIBs, blits and icons.

#include "platform/gdi/DcPainter.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/RasterOp.h"

#include <cstring>

using gdi::dcOf;

namespace {

// Pixels taken from the source side, with what convertForTarget needs to know about them. The
// defaults describe a colour image on a white background, which is what StretchDIBits relies on,
// as a DIB comes without a device context.
struct Source {
    QImage m_image;
    bool m_monochrome = false;
    COLORREF m_bkColor = RGB(255, 255, 255);
};

// Asked of both sides of a blit, and by CreateCompatibleBitmap. A context that is not a memory
// one, or has no bitmap selected, counts as colour.
bool isMonochromeTarget(const DeviceContext& dc)
{
    return dc.kind() == DeviceContext::Kind::Memory && dc.state().m_bitmap && dc.state().m_bitmap->monochrome();
}

// Device rectangle of a logical one whose extents may be negative (mirroring).
struct Span {
    QRect m_rect;
    bool m_flipX = false;
    bool m_flipY = false;
};

// Maps two opposite corners and sorts them, so the rectangle has no negative extent and the
// direction survives in the flags. With a one-to-one mapping, x = 10 and width = -4 give corners
// 10 and 6: left 6, width 4, m_flipX set. A mapping whose axis runs the other way sets a flag in
// the same manner.
Span deviceSpan(const DeviceContext& dc, int x, int y, int width, int height)
{
    auto a = dc.toDevicePoint(x, y);
    auto b = dc.toDevicePoint(x + width, y + height);
    Span span;
    span.m_flipX = b.x() < a.x();
    span.m_flipY = b.y() < a.y();
    span.m_rect = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                        QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
    return span;
}

// Copies the given device rectangle out of a context. Once open has succeeded, both ways out close
// the canvas again, with an empty rectangle because nothing was drawn.
bool readSource(DeviceContext& dc, const QRect& area, Source& source)
{
    DeviceContext::Canvas canvas;
    if (!dc.open(canvas))
        return false;
    // A printer page cannot be read back, as on Windows.
    if (!canvas.m_image) {
        dc.close(canvas, QRect());
        return false;
    }
    // The area is in device coordinates and the origin shifts it to the image's own. copy makes
    // separate pixels, so a context can be blitted onto itself with overlapping areas without
    // reading what was just written.
    source.m_image = canvas.m_image->copy(area.translated(canvas.m_origin));
    source.m_monochrome = isMonochromeTarget(dc);
    source.m_bkColor = dc.state().m_bkColor;
    dc.close(canvas, QRect());
    return true;
}

// Monochrome to colour uses the destination's text (0) and background (1) colours; colour to
// monochrome makes the source's background colour white and the rest black.
void convertForTarget(Source& source, const DeviceContext& target)
{
    bool targetMono = isMonochromeTarget(target);
    if (source.m_monochrome == targetMono)
        return;
    auto text = qtColor(target.state().m_textColor).rgb();
    auto bk = qtColor(target.state().m_bkColor).rgb();
    // The top byte is masked off here and in the comparisons below, so that alpha cannot make two
    // equal colours differ.
    auto sourceBk = qtColor(source.m_bkColor).rgb() & 0x00FFFFFF;
    auto& image = source.m_image;
    for (int y = 0; y < image.height(); ++y) {
        // The cast reads four bytes a pixel, so the image must already be 32-bit here; blitTo's
        // own format conversion comes later.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (source.m_monochrome)
                row[x] = (row[x] & 0x00FFFFFF) ? bk : text;
            else
                row[x] = (row[x] & 0x00FFFFFF) == sourceBk ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
    }
}

// A printer page keeps no pixels to mix with: the operation is worked out on white paper and
// the result drawn, what the transparent colour leaves out staying unpainted.
void drawOnPaper(DcPainter& paint, const QRect& area, const QImage* source, DWORD rop, QRgb pattern,
                 bool transparent, QRgb key)
{
    // The source has already been scaled to the size of area, so both images share coordinates
    // starting at 0. For example, SRCINVERT with a white source pixel on white paper gives black,
    // and the alpha is then forced to opaque.
    QImage mixed(area.size(), QImage::Format_ARGB32);
    for (int y = 0; y < mixed.height(); ++y) {
        for (int x = 0; x < mixed.width(); ++x) {
            QRgb s = source ? source->pixel(x, y) : 0;
            if (transparent && (s & 0x00FFFFFF) == key) {
                // A zero ARGB pixel is fully transparent, so drawImage leaves the page untouched
                // there.
                mixed.setPixel(x, y, 0);
                continue;
            }
            mixed.setPixel(x, y, RasterOp::apply(rop, pattern, s, qRgb(255, 255, 255)) | 0xFF000000);
        }
    }
    paint.painter().drawImage(area.topLeft(), mixed);
}

// Everything on the destination side of a blit: stretching, mirroring, the raster operation
// and the clip. `transparent` leaves source pixels of that colour out.
bool blitTo(DeviceContext& target, const Span& span, Source source, const Span& sourceSpan, DWORD rop,
            std::optional<COLORREF> transparent = std::nullopt)
{
    // An empty destination is a success with nothing to paint, and returning here also keeps empty
    // sizes away from the scaling below.
    if (span.m_rect.isEmpty())
        return true;
    // Operations such as PATCOPY or DSTINVERT ignore the source, which may then be a null image;
    // everything that touches it depends on this flag.
    bool withSource = RasterOp::usesSource(rop);
    if (withSource) {
        convertForTarget(source, target);
        auto& image = source.m_image;
        // Fast transformation picks existing pixels instead of blending neighbours. Blended
        // colours would no longer match the transparent colour and would break pure black and
        // white.
        if (image.size() != span.m_rect.size())
            image = image.scaled(span.m_rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Mirroring on both sides cancels out: with negative widths for source and destination the
        // flags are equal and the image stays as it is. It is turned only when one side alone is
        // mirrored.
        bool flipX = span.m_flipX != sourceSpan.m_flipX;
        bool flipY = span.m_flipY != sourceSpan.m_flipY;
        if (flipX || flipY)
            image = image.mirrored(flipX, flipY);
        if (image.format() != QImage::Format_RGB32)
            image = image.convertToFormat(QImage::Format_RGB32);
    }
    DcPainter paint(target);
    // A target that gives no usable painter still counts as success, so callers cannot tell this
    // case from a finished blit.
    if (!paint.ok())
        return true;
    // A plain copy needs no mixing and goes through the painter. With a transparent colour it must
    // take the pixel loop instead, where single pixels can be skipped.
    if (rop == SRCCOPY && !transparent) {
        // Source mode replaces the destination pixels instead of blending over them. It is set
        // only for targets that have pixels.
        if (paint.hasPixels())
            paint.painter().setCompositionMode(QPainter::CompositionMode_Source);
        paint.painter().drawImage(span.m_rect.topLeft(), source.m_image);
        return true;
    }
    // The painter fills with the brush itself. The other pattern operations below mix with the
    // brush's single colour, or black when there is no brush.
    if (rop == PATCOPY) {
        paint.painter().fillRect(span.m_rect, target.qtBrush());
        return true;
    }
    auto pattern = target.hasBrush() ? target.qtBrush().color().rgb() : qRgb(0, 0, 0);
    // A COLORREF keeps red in its low byte and a QRgb keeps it in the third: RGB(255, 0, 0) is
    // 0x000000FF and becomes 0x00FF0000. The key must be in the second form to be compared with
    // image pixels.
    auto key = transparent ? (qtColor(*transparent).rgb() & 0x00FFFFFF) : 0u;
    if (!paint.hasPixels()) {
        auto* pixels = withSource ? &source.m_image : nullptr;
        drawOnPaper(paint, span.m_rect, pixels, rop, pattern, transparent.has_value(), key);
        return true;
    }
    auto& image = paint.image();
    auto origin = paint.origin();
    // A QRegion is made of rectangles that do not overlap, so no pixel is mixed twice. That
    // matters for operations such as DSTINVERT, where a second pass would undo the first.
    auto area = paint.clip() & span.m_rect;
    for (const auto& rect : area) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // The clip is in device coordinates and may reach beyond the image. With an origin of
            // y = -15, device row 10 is image row -5 and is skipped; writing through the row
            // pointer has no bounds check of its own.
            auto at = QPoint(rect.left(), y) + origin;
            if (at.y() < 0 || at.y() >= image.height())
                continue;
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(at.y()));
            for (int x = rect.left(); x <= rect.right(); ++x) {
                auto ix = x + origin.x();
                if (ix < 0 || ix >= image.width())
                    continue;
                QRgb s = 0;
                if (withSource) {
                    // Source positions count from the corner of the full span, not of the clipped
                    // rectangle, so a partly clipped blit still shows the right part of the
                    // picture. The origin plays no role here.
                    s = source.m_image.pixel(x - span.m_rect.left(), y - span.m_rect.top());
                    if (transparent && (s & 0x00FFFFFF) == key)
                        continue;
                }
                row[ix] = RasterOp::apply(rop, pattern, s, row[ix]);
            }
        }
    }
    return true;
}

// Shared path of the blit functions that take a context. Source pixels are read in full before the
// destination is painted. The transparent colour, when given, is passed on to blitTo.
bool stretch(HDC destination, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
             int srcHeight, DWORD rop, std::optional<COLORREF> transparent)
{
    auto target = dcOf(destination);
    if (!target)
        return false;
    auto span = deviceSpan(*target, x, y, width, height);
    Source pixels;
    Span sourceSpan;
    // The source handle is looked up only for operations that use it, so PatBlt can pass null, and
    // a BitBlt with PATCOPY works without a source too.
    if (RasterOp::usesSource(rop)) {
        auto from = dcOf(source);
        if (!from)
            return false;
        sourceSpan = deviceSpan(*from, xSrc, ySrc, srcWidth, srcHeight);
        if (!readSource(*from, sourceSpan.m_rect, pixels))
            return false;
    }
    return blitTo(*target, span, std::move(pixels), sourceSpan, rop, transparent);
}

// Returns null for a handle that is not a bitmap and sets the error code, so callers just return
// their own failure value. The shared pointer keeps the bitmap alive while it is used.
std::shared_ptr<GdiBitmap> bitmapOf(HBITMAP bitmap)
{
    auto found = GdiHandleTable::instance().findAs<GdiBitmap>(bitmap, GdiKind::Bitmap);
    if (!found)
        SetLastError(ERROR_INVALID_HANDLE);
    return found;
}

HBITMAP addBitmap(std::shared_ptr<GdiBitmap> bitmap)
{
    return handleCast<HBITMAP>(GdiHandleTable::instance().add(std::move(bitmap)));
}

} // namespace

// Equal extents on both sides do not rule out scaling: each is mapped by its own context, so
// different mappings still give different device sizes.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop)
{
    return stretch(destination, x, y, width, height, source, xSrc, ySrc, width, height, rop, std::nullopt) ? TRUE
                                                                                                            : FALSE;
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop)
{
    return stretch(destination, x, y, width, height, source, xSrc, ySrc, srcWidth, srcHeight, rop, std::nullopt)
               ? TRUE
               : FALSE;
}

// A copy with a colour key, matched after the conversion between monochrome and colour and after
// scaling.
BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, UINT transparent)
{
    return stretch(destination, x, y, width, height, source, xSrc, ySrc, srcWidth, srcHeight, SRCCOPY,
                   static_cast<COLORREF>(transparent))
               ? TRUE
               : FALSE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    // There is no source context to read, so an operation such as SRCCOPY is refused before
    // anything is painted.
    if (RasterOp::usesSource(rop)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return stretch(hdc, x, y, width, height, nullptr, 0, 0, 0, 0, rop, std::nullopt) ? TRUE : FALSE;
}

BOOL GdiFlush()
{
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    auto dc = dcOf(hdc);
    // Zero sizes are let through to the bitmap; negative ones return null without setting an error
    // code here.
    if (!dc || width < 0 || height < 0)
        return nullptr;
    // Compatible with a memory DC is compatible with its bitmap: monochrome for a new one.
    return addBitmap(std::make_shared<GdiBitmap>(width, height, isMonochromeTarget(*dc)));
}

// Device bitmaps are monochrome or 32-bit here; rows of the initial bits are padded to 16 bits,
// as CreateBitmap's are.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // The product is formed in 64 bits because 65536 x 65536 would overflow an int. The limit is
    // 67,108,864 pixels: 8192 x 8192 just passes, one more column does not.
    if (width < 0 || height < 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32) ||
        static_cast<std::int64_t>(width) * height > (1 << 26)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = std::make_shared<GdiBitmap>(width, height, bitsPerPixel == 1);
    if (bits) {
        auto& image = bitmap->image();
        const auto* in = static_cast<const std::uint8_t*>(bits);
        // Bytes per row. A monochrome row 17 pixels wide takes (17 + 15) / 16 = 2 words, so 4
        // bytes; 32-bit rows need no padding.
        auto stride = bitsPerPixel == 1 ? ((width + 15) / 16) * 2 : width * 4;
        for (int y = 0; y < height; ++y) {
            const auto* row = in + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 is in byte 1, bit 7 - 2 = 5, and a
                // set bit is white. 32-bit pixels are stored blue, green, red, and the fourth byte
                // is ignored.
                QRgb pixel = bitsPerPixel == 1 ? (((row[x / 8] >> (7 - x % 8)) & 1) ? qRgb(255, 255, 255)
                                                                                    : qRgb(0, 0, 0))
                                               : qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
                image.setPixel(x, y, pixel);
            }
        }
    }
    return addBitmap(std::move(bitmap));
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    // Cleared first, so the caller holds a null pointer after any failure below.
    if (bits)
        *bits = nullptr;
    // Bits inside a caller's file mapping are not supported: any section handle leads to the
    // invalid parameter error.
    auto format = section ? std::nullopt : gdi::dibFormatOf(hdc, info, usage);
    auto bitmap = format ? GdiBitmap::dibSection(*format) : nullptr;
    if (!bitmap) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The caller gets a pointer to the bitmap's own bits, not a copy. It has to be read before the
    // move below empties the local pointer.
    if (bits)
        *bits = bitmap->bits();
    return addBitmap(std::move(bitmap));
}

namespace {

// The usable part of a caller's DIB: the format, and the rows that are there.
std::optional<DibCodec::Format> dibFormat(HDC hdc, const BITMAPINFO* info, UINT usage, const void* bits)
{
    // A null pointer to the bits is refused like a bad format, so callers can decode without
    // checking again.
    auto format = gdi::dibFormatOf(hdc, info, usage);
    if (!format || !bits) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    return format;
}

} // namespace

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    // A negative height means a top-down DIB and is valid, hence abs below; only zero is refused.
    if (!header || header->biWidth <= 0 || header->biHeight == 0)
        return nullptr;
    auto bitmap = std::make_shared<GdiBitmap>(header->biWidth, std::abs(header->biHeight), false);
    // SetDIBits finds its target by handle, so the bitmap must be in the table before it is
    // filled. If filling fails, the handle is deleted again and does not leak.
    auto handle = addBitmap(bitmap);
    if ((init & CBM_INIT) && !SetDIBits(hdc, handle, 0, static_cast<UINT>(std::abs(header->biHeight)), bits, info,
                                        usage)) {
        DeleteObject(handle);
        return nullptr;
    }
    return handle;
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    auto target = bitmapOf(bitmap);
    auto format = dibFormat(hdc, info, usage, bits);
    if (!target || !format)
        return 0;
    // The whole DIB is decoded even when few lines are asked for; the loop then picks rows out of
    // the decoded image.
    auto decoded = DibCodec::decode(*format, static_cast<const std::uint8_t*>(bits));
    auto& image = target->image();
    // Scan lines count from the bottom of a bottom-up DIB.
    auto count = std::min<UINT>(lines, static_cast<UINT>(format->m_height));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (UINT line = start; line < start + count && line < static_cast<UINT>(format->m_height); ++line) {
        auto row = format->m_topDown ? static_cast<int>(line) : format->m_height - 1 - static_cast<int>(line);
        painter.drawImage(QPoint(0, row), decoded, QRect(0, row, decoded.width(), 1));
    }
    // The painter has to finish with the image before the bitmap is told that it changed.
    painter.end();
    target->imageChanged();
    return static_cast<int>(count);
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    auto source = bitmapOf(bitmap);
    if (!source || !info || usage != DIB_RGB_COLORS)
        return 0;
    auto& header = info->bmiHeader;
    // A call without a buffer, or with a zero bit count, is a question about the bitmap: the
    // header is filled in and no pixels are copied. Callers can size their buffer from
    // biSizeImage.
    if (header.biBitCount == 0 || !bits) {
        header.biWidth = source->width();
        header.biHeight = source->height();
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(source->bitsPerPixel());
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(DibCodec::strideFor(source->width(), header.biBitCount) *
                                                source->height());
        return source->height();
    }
    if (header.biBitCount != 24 && header.biBitCount != 32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Width and height come from the bitmap. From the caller's header only the bit count and the
    // sign of the height are used, the sign choosing between top-down and bottom-up rows.
    auto format = DibCodec::formatFor(source->width(), header.biHeight < 0 ? -source->height() : source->height(),
                                      header.biBitCount);
    std::vector<std::uint8_t> all(format.imageSize());
    DibCodec::encode(source->image(), format, all.data());
    auto first = std::min<UINT>(start, static_cast<UINT>(format.m_height));
    auto count = std::min<UINT>(lines, static_cast<UINT>(format.m_height) - first);
    std::memcpy(bits, all.data() + static_cast<std::size_t>(first) * static_cast<std::size_t>(format.m_stride),
                static_cast<std::size_t>(count) * static_cast<std::size_t>(format.m_stride));
    return static_cast<int>(count);
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    auto target = dcOf(hdc);
    auto format = dibFormat(hdc, info, usage, bits);
    if (!target || !format)
        return 0;
    // Left marked as colour with a white background, so on a monochrome target white pixels stay
    // white and all others turn black.
    Source source;
    // In a bottom-up DIB 100 rows high, ySrc 10 and srcHeight 20 start at row 100 - 10 - 20 = 70
    // of the decoded image.
    auto whole = DibCodec::decode(*format, static_cast<const std::uint8_t*>(bits));
    // The source rectangle of a DIB counts its rows from the bottom, as on Windows.
    auto top = format->m_topDown ? ySrc : format->m_height - ySrc - srcHeight;
    Span sourceSpan;
    sourceSpan.m_rect = QRect(xSrc, top, std::abs(srcWidth), std::abs(srcHeight));
    sourceSpan.m_flipX = srcWidth < 0;
    sourceSpan.m_flipY = srcHeight < 0;
    source.m_image = whole.copy(sourceSpan.m_rect);
    auto span = deviceSpan(*target, xDest, yDest, destWidth, destHeight);
    // The result is the number of source rows, not of rows painted, and 0 on failure.
    return blitTo(*target, span, std::move(source), sourceSpan, rop) ? std::abs(srcHeight) : 0;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    auto w = static_cast<int>(width);
    auto h = static_cast<int>(height);
    return StretchDIBits(hdc, xDest, yDest, w, h, xSrc, ySrc, w, h, bits, info, usage, SRCCOPY) ? static_cast<int>(scanLines)
                                                                                              : 0;
}

HICON CreateIconIndirect(const ICONINFO* info)
{
    if (!info || !info->hbmMask)
        return nullptr;
    // The mask is required and gives the width. The colour bitmap, when there is one, gives the
    // height.
    auto mask = bitmapOf(info->hbmMask);
    auto color = info->hbmColor ? bitmapOf(info->hbmColor) : nullptr;
    if (!mask)
        return nullptr;
    // Without a colour bitmap the mask is twice as tall: AND mask above, XOR mask below.
    auto width = mask->width();
    // A 32 x 64 mask alone makes a 32 x 32 icon: the pixel for row 5 then comes from row 5 + 32 =
    // 37.
    auto height = color ? color->height() : mask->height() / 2;
    QImage image(width, height, QImage::Format_ARGB32);
    const auto& andMask = mask->image();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // White in the AND mask means transparent, whatever the colour pixel says; such a
            // pixel is stored as clear. Black gives the colour pixel, made opaque.
            bool transparent = qGray(andMask.pixel(x, y)) >= 128;
            // Clamping repeats the last column of a colour bitmap narrower than the mask, instead
            // of reading outside it.
            QRgb pixel = color ? color->image().pixel(std::min(x, color->width() - 1), std::min(y, color->height() - 1))
                               : andMask.pixel(x, y + height);
            image.setPixel(x, y, transparent ? qRgba(0, 0, 0, 0) : (pixel | 0xFF000000u));
        }
    }
    return handleCast<HICON>(GdiHandleTable::instance().add(std::make_shared<GdiIcon>(std::move(image))));
}

// The copy gets its own object and handle, so either icon can be destroyed without harming the
// other. QImage shares the pixels until one side is written to.
HICON CopyIcon(HICON icon)
{
    auto found = GdiHandleTable::instance().findAs<GdiIcon>(icon, GdiKind::Icon);
    if (!found)
        return nullptr;
    return handleCast<HICON>(GdiHandleTable::instance().add(std::make_shared<GdiIcon>(QImage(found->m_image))));
}

// The kind is checked first because DeleteObject takes other GDI handles too, and a bitmap or
// brush must not be deleted through this call.
BOOL DestroyIcon(HICON icon)
{
    if (!GdiHandleTable::instance().findAs<GdiIcon>(icon, GdiKind::Icon))
        return FALSE;
    return DeleteObject(icon);
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT)
{
    auto dc = dcOf(hdc);
    auto found = GdiHandleTable::instance().findAs<GdiIcon>(icon, GdiKind::Icon);
    if (!dc || !found)
        return FALSE;
    // A width or height of 0 means the icon's own size, chosen separately for each.
    auto size = QSize(width ? width : found->m_image.width(), height ? height : found->m_image.height());
    // Both corners go through the context's mapping, and drawImage scales the icon to the
    // resulting box.
    auto box = dc->toDeviceRect(x, y, x + size.width(), y + size.height());
    DcPainter paint(*dc);
    if (paint.ok())
        paint.painter().drawImage(box, found->m_image);
    return TRUE;
}

// Draws at the system icon size, so an icon of another size is scaled, unlike DrawIconEx with zero
// extents.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    return DrawIconEx(hdc, x, y, icon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0, nullptr,
                      DI_NORMAL);
}
