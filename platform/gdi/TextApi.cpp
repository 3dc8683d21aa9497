// Text output and measurement.

#include "platform/gdi/DcPainter.h"
#include "platform/gdi/FontMetrics.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/TextLayout.h"

#include <cmath>
#include <cstdint>
#include <string>

using gdi::dcOf;

namespace {

// A null pointer gives an empty string, and a negative length means that the text runs up to its
// terminating zero.
QString toQString(LPCWSTR text, int length)
{
    if (!text)
        return {};
    if (length < 0)
        return QString::fromUtf16(text);
    return QString::fromUtf16(text, length);
}

// Narrow text is read as UTF-8 and its length counts bytes, so the result can hold fewer
// characters than the length says. A negative length reads up to the terminating zero.
QString fromUtf8(LPCSTR text, int length)
{
    if (!text)
        return {};
    return QString::fromUtf8(text, length < 0 ? -1 : length);
}

// Draws a string at a logical point by the DC's alignment; returns its logical advance.
// ExtTextOut's rectangle fills the background under ETO_OPAQUE and bounds the text under
// ETO_CLIPPED; each flag works without the other.
double drawText(DeviceContext& dc, double x, double y, const QString& source, const RECT* rect, UINT options,
                const INT* dx, int underline = -1)
{
    // Width, advances and drawing all work on the string the font shows, so dx is read once for
    // each character of that string.
    auto text = dc.state().m_font->shown(source);
    auto font = dc.qtFont();
    FontMetrics metrics(font, dc.fixedFontMetrics());
    const auto& s = dc.state();
    auto anchor = dc.toDevice(x, y);
    double width = 0;
    std::vector<double> advances;
    // The caller's advances are logical and are scaled to device units here: at a scale of 2, {5,
    // 7} become 10 and 14 and the width is 24. The absolute value keeps advances positive on a
    // mirrored axis.
    if (dx) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            advances.push_back(dx[i] * std::abs(dc.scaleX()));
            width += advances.back();
        }
    } else {
        width = metrics.horizontalAdvance(text);
    }
    // TA_CENTER includes the bit of TA_RIGHT, so the masked value is compared for equality; a
    // plain bit test would take centred text for right-aligned text.
    auto horizontal = s.m_textAlign & TA_CENTER;
    double left = anchor.x();
    if (horizontal == TA_RIGHT)
        left -= width;
    else if (horizontal == TA_CENTER)
        left -= width / 2;
    // TA_BASELINE likewise includes the bit of TA_BOTTOM.
    auto vertical = s.m_textAlign & TA_BASELINE;
    // Qt draws text from its baseline. With the anchor at 100, an ascent of 12 and a descent of 3,
    // the baseline lies at 112 for top, 100 for baseline and 97 for bottom alignment.
    double baseline = anchor.y() + metrics.ascent();
    if (vertical == TA_BASELINE)
        baseline = anchor.y();
    else if (vertical == TA_BOTTOM)
        baseline = anchor.y() - metrics.descent();

    DcPainter paint(dc);
    // The advance is returned even when nothing can be painted, so textOut still moves the current
    // position.
    if (!paint.ok())
        return width / std::abs(dc.scaleX());
    auto& p = paint.painter();
    bool opaque = rect && (options & ETO_OPAQUE);
    // The rectangle is filled and the clip set before any rotation, so both stay upright while
    // escaped text turns.
    if (rect) {
        auto box = dc.toDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
        if (opaque)
            p.fillRect(box, qtColor(s.m_bkColor));
        if (options & ETO_CLIPPED)
            p.setClipRect(box, Qt::IntersectClip);
    }
    auto escapement = s.m_font->logFont().lfEscapement;
    if (escapement) {
        // Tenths of a degree, counterclockwise, about the reference point.
        p.translate(anchor);
        // Qt turns clockwise for positive angles in device space, hence the minus sign: an
        // escapement of 300 becomes -30 degrees.
        p.rotate(-escapement / 10.0);
        p.translate(-anchor);
    }
    QRectF cell(left, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    // Once the opaque rectangle is filled, the text cell gets no background of its own, so no
    // background spills outside that rectangle.
    if (s.m_bkMode == OPAQUE && !opaque)
        p.fillRect(cell, qtColor(s.m_bkColor));
    p.setFont(font);
    p.setPen(qtColor(s.m_textColor));
    // Without caller advances the string is drawn whole and Qt spaces it. Otherwise each character
    // is drawn alone at the running sum of the advances.
    if (advances.empty()) {
        p.drawText(QPointF(left, baseline), text);
    } else {
        auto at = left;
        for (qsizetype i = 0; i < text.size(); ++i) {
            p.drawText(QPointF(at, baseline), QString(text[i]));
            at += advances[static_cast<std::size_t>(i)];
        }
    }
    // The index can be -1, or lie past the end when an ellipsis has shortened the line; neither
    // draws an underline. The start is the width of the text before the character, and the line is
    // at least one device pixel thick.
    if (underline >= 0 && underline < text.size()) {
        auto from = left + metrics.horizontalAdvance(text.left(underline));
        auto to = from + metrics.horizontalAdvance(text.mid(underline, 1));
        auto yLine = std::floor(baseline + metrics.underlinePos());
        p.fillRect(QRectF(from, yLine, to - from, std::max(1.0, std::floor(metrics.lineWidth()))),
                   qtColor(s.m_textColor));
    }
    return width / std::abs(dc.scaleX());
}

// Under TA_UPDATECP the x and y arguments are ignored: text starts at the DC's current position,
// which then moves right by the rounded logical advance, so successive calls continue one line.
BOOL textOut(HDC hdc, int x, int y, const QString& text)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return FALSE;
    auto& s = dc->state();
    bool updateCp = s.m_textAlign & TA_UPDATECP;
    double px = updateCp ? s.m_position.x : x;
    double py = updateCp ? s.m_position.y : y;
    auto advance = drawText(*dc, px, py, text, nullptr, 0, nullptr);
    if (updateCp)
        s.m_position.x += static_cast<LONG>(std::lround(advance));
    return TRUE;
}

// Whole logical units, as TEXTMETRIC reports them, so that lines stack by tmHeight.
LONG cellHeight(const DeviceContext& dc, const FontMetrics& metrics)
{
    // Ascent and descent are rounded separately, as GetTextMetricsW does. At scale 1, 9.5 and 2.5
    // give 10 + 3 = 13, where rounding their sum would give 12 and disagree with tmHeight.
    auto sy = std::abs(dc.scaleY());
    return static_cast<LONG>(std::lround(metrics.ascent() / sy) + std::lround(metrics.descent() / sy));
}

double logicalWidth(DeviceContext& dc, const FontMetrics& metrics, const QString& text)
{
    // Measures the shown form of the text, as drawText does, so that measured and drawn widths
    // agree.
    return metrics.horizontalAdvance(dc.state().m_font->shown(text)) / std::abs(dc.scaleX());
}

BOOL extent(HDC hdc, const QString& text, SIZE* size)
{
    auto dc = dcOf(hdc);
    if (!dc || !size)
        return FALSE;
    FontMetrics metrics(dc->qtFont(), dc->fixedFontMetrics());
    size->cx = static_cast<LONG>(std::lround(logicalWidth(*dc, metrics, text)));
    size->cy = cellHeight(*dc, metrics);
    return TRUE;
}

// Breaks the text into lines in logical units, then either reports the needed rectangle or draws
// each line through drawText under a temporary DC state. The result is a height in logical units,
// or 0 without a DC or rectangle.
int drawTextImpl(HDC hdc, const QString& text, RECT* rect, UINT format)
{
    auto dc = dcOf(hdc);
    if (!dc || !rect)
        return 0;
    FontMetrics metrics(dc->qtFont(), dc->fixedFontMetrics());
    double lineHeight = cellHeight(*dc, metrics);
    // The external leading is added to each line, the last one included, so it also counts in the
    // total height.
    if (format & DT_EXTERNALLEADING)
        lineHeight += std::lround(metrics.leading() / std::abs(dc->scaleY()));
    TextLayout layout([&](const QString& s) { return logicalWidth(*dc, metrics, s); });
    double width = rect->right - rect->left;
    auto lines = layout.layout(text, format, width);
    auto total = lineHeight * static_cast<double>(lines.size());

    double top = rect->top;
    // Vertical placement applies to single-line text alone. In a rectangle from 10 to 50 with a
    // line height of 16, centred text starts at 22 and bottom text at 34.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + ((rect->bottom - rect->top) - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }
    // This branch draws nothing and leaves the DC state alone. Sizes are rounded up so that the
    // text fits: a widest line of 41.2 needs 42 units. With word breaks the given width stays,
    // unless a single line is wider than it.
    if (format & DT_CALCRECT) {
        double widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, line.m_width);
        if (!(format & DT_WORDBREAK) || widest > width)
            rect->right = rect->left + static_cast<LONG>(std::ceil(widest));
        rect->bottom = rect->top + static_cast<LONG>(std::ceil(total));
        return static_cast<int>(std::ceil(total));
    }

    // Each line's x and y are worked out here as its top left corner, so the caller's alignment
    // must be out of the way; a DC set to TA_CENTER would shift the lines a second time. The copy
    // also brings back the clip.
    auto saved = dc->state();
    dc->state().m_textAlign = TA_LEFT | TA_TOP;
    if (!(format & DT_NOCLIP)) {
        QRegion box(dc->toDeviceRect(rect->left, rect->top, rect->right, rect->bottom));
        // The clip is optional, and having none means unclipped, so the box is either intersected
        // with the existing clip or becomes the clip itself.
        dc->state().m_clip = dc->state().m_clip ? (*dc->state().m_clip & box) : box;
    }
    auto y = top;
    for (const auto& line : lines) {
        double x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - line.m_width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.m_width;
        drawText(*dc, x, y, line.m_text, nullptr, 0, nullptr, line.m_underline);
        y += lineHeight;
    }
    // Must come after the last line is drawn, and before returning, or the caller's DC would keep
    // the narrowed clip and the changed alignment.
    dc->state() = std::move(saved);
    auto height = static_cast<int>(std::lround(total));
    // For centred or bottom text the result runs from the rectangle's top to the end of the text:
    // in the 10 to 50 rectangle with a 16 unit line, centring returns 12 + 16 = 28.
    if (format & (DT_VCENTER | DT_BOTTOM))
        return static_cast<int>(std::lround(top - rect->top + total));
    return height;
}

} // namespace

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length)
{
    // A negative length is refused here because toQString would take it to mean zero-terminated
    // text.
    if (!text || length < 0)
        return FALSE;
    return textOut(hdc, x, y, toQString(text, length));
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length)
{
    if (!text || length < 0)
        return FALSE;
    return textOut(hdc, x, y, fromUtf8(text, length));
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT* dx)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return FALSE;
    auto string = toQString(text, static_cast<int>(length));
    // Empty text with an opaque rectangle is a plain fill in the background colour, done without
    // font or alignment. Null text also arrives here, as an empty string.
    if ((options & ETO_OPAQUE) && rect && string.isEmpty()) {
        GdiBrush brush(BS_SOLID, dc->state().m_bkColor);
        gdi::fillDeviceRect(*dc, dc->toDeviceRect(rect->left, rect->top, rect->right, rect->bottom), brush);
        return TRUE;
    }
    drawText(*dc, x, y, string, rect, options, dx);
    return TRUE;
}

int DrawTextW(HDC hdc, LPCWSTR text, int length, RECT* rect, UINT format)
{
    if (!text)
        return 0;
    // A length of -1 passes through and reads up to the terminating zero, unlike in TextOutW.
    return drawTextImpl(hdc, toQString(text, length), rect, format);
}

int DrawTextA(HDC hdc, LPCSTR text, int length, RECT* rect, UINT format)
{
    if (!text)
        return 0;
    return drawTextImpl(hdc, fromUtf8(text, length), rect, format);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, SIZE* size)
{
    if (!text || length < 0)
        return FALSE;
    return extent(hdc, toQString(text, length), size);
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, SIZE* size)
{
    if (!text || length < 0)
        return FALSE;
    return extent(hdc, fromUtf8(text, length), size);
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics)
{
    auto dc = dcOf(hdc);
    if (!dc || !metrics)
        return FALSE;
    auto font = dc->qtFont();
    FontMetrics m(font, dc->fixedFontMetrics());
    auto sy = std::abs(dc->scaleY());
    auto sx = std::abs(dc->scaleX());
    auto toY = [&](double v) { return static_cast<LONG>(std::lround(v / sy)); };
    auto toX = [&](double v) { return static_cast<LONG>(std::lround(v / sx)); };
    const auto& log = dc->state().m_font->logFont();
    *metrics = TEXTMETRICW{};
    metrics->tmAscent = toY(m.ascent());
    metrics->tmDescent = toY(m.descent());
    // The height is the sum of the two rounded parts, which keeps it equal to the line height that
    // DrawTextW and GetTextExtentPoint32W use.
    metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
    // What the cell height has beyond the font's pixel size: 16 against 13 gives 3. It is held at
    // 0 when the font size is the larger.
    metrics->tmInternalLeading = std::max<LONG>(0, metrics->tmHeight - toY(font.pixelSize()));
    metrics->tmExternalLeading = std::max<LONG>(0, toY(m.leading()));
    metrics->tmAveCharWidth = toX(m.averageCharWidth());
    metrics->tmMaxCharWidth = toX(m.maxWidth());
    // A weight of 0 in a LOGFONT means no preference and is reported as normal.
    metrics->tmWeight = log.lfWeight ? log.lfWeight : FW_NORMAL;
    metrics->tmItalic = log.lfItalic;
    metrics->tmUnderlined = log.lfUnderline;
    metrics->tmStruckOut = log.lfStrikeOut;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFC;
    metrics->tmDefaultChar = u'?';
    metrics->tmBreakChar = u' ';
    // Pitch is judged by the name of the family chosen for the font, not by the pitch requested in
    // the LOGFONT.
    bool fixed = GdiFont::familyFor(log).contains(QLatin1String("Mono"));
    // TMPF_FIXED_PITCH set means variable pitch, a Windows quirk kept as is.
    metrics->tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : 1) | 0x06 | (log.lfPitchAndFamily & 0xF0));
    metrics->tmCharSet = log.lfCharSet;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    return TRUE;
}

int GetTextFaceW(HDC hdc, int bufferChars, LPWSTR face)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return 0;
    const auto* name = dc->state().m_font->logFont().lfFaceName;
    auto length = static_cast<int>(std::char_traits<char16_t>::length(name));
    // Without a buffer the result counts the terminating zero; with one it does not. For "Arial" a
    // null buffer gives 6, and a buffer of 4 receives "Ari" and gives 3.
    if (!face)
        return length + 1;
    auto count = std::min(length, bufferChars - 1);
    // A buffer size of 0 makes the count -1, so not even the terminator is written.
    if (count < 0)
        return 0;
    std::copy_n(name, count, face);
    face[count] = 0;
    return count;
}

// Text, icons and bitmaps, normal or disabled (embossed in the 3-D highlight and shadow colours).
BOOL DrawStateW(HDC hdc, HBRUSH, DRAWSTATEPROC proc, LPARAM data, WPARAM dataLength, int x, int y, int width,
                int height, UINT flags)
{
    auto dc = dcOf(hdc);
    if (!dc)
        return FALSE;
    auto kind = flags & 0x000F;
    // Draws the item once, shifted by the given offset, so that the embossed look can be made of
    // two calls.
    auto draw = [&](int dx, int dy) {
        switch (kind) {
        case DST_TEXT: {
            // A size of 0 stands for no limit. The text is left and top aligned, unclipped and not
            // wrapped, so the box merely supplies its origin.
            RECT box{x + dx, y + dy, x + dx + (width ? width : 10000), y + dy + (height ? height : 10000)};
            auto* text = reinterpret_cast<LPCWSTR>(data);
            // A data length of 0 means zero-terminated text.
            auto length = dataLength ? static_cast<int>(dataLength) : -1;
            DrawTextW(hdc, text, length, &box, DT_LEFT | DT_TOP | DT_NOCLIP);
            break;
        }
        case DST_ICON:
            DrawIconEx(hdc, x + dx, y + dy, reinterpret_cast<HICON>(data), width, height, 0, nullptr, DI_NORMAL);
            break;
        // BitBlt needs a source DC, so the bitmap is selected into a temporary one. The earlier
        // bitmap goes back before that DC is deleted, which releases the caller's bitmap for use
        // in other DCs.
        case DST_BITMAP: {
            auto memory = CreateCompatibleDC(hdc);
            auto old = SelectObject(memory, reinterpret_cast<HGDIOBJ>(data));
            BITMAP info;
            GetObjectW(reinterpret_cast<HGDIOBJ>(data), sizeof info, &info);
            BitBlt(hdc, x + dx, y + dy, width ? width : info.bmWidth, height ? height : info.bmHeight, memory, 0, 0,
                   SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
            break;
        }
        default:
            if (proc)
                proc(hdc, data, dataLength, width, height);
            break;
        }
    };
    // The embossed look is applied to text alone; other kinds are drawn once, unchanged, whatever
    // the disabled flag says.
    if (!(flags & DSS_DISABLED) || kind != DST_TEXT) {
        draw(0, 0);
        return TRUE;
    }
    // SaveDC keeps the caller's background mode and text colour, which RestoreDC brings back after
    // both passes.
    auto saved = SaveDC(hdc);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    // The highlight goes down first, one unit right and below, and the shadow is drawn over it. In
    // the reverse order the highlight would cover parts of the shadow text.
    draw(1, 1);
    SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
    draw(0, 0);
    RestoreDC(hdc, saved);
    return TRUE;
}

namespace {

// The colour comes from the brush only if it is solid; a null, hatched or pattern brush falls back
// to the system's gray text colour.
COLORREF grayOf(HBRUSH brush)
{
    LOGBRUSH log{};
    if (brush && GetObjectW(brush, sizeof log, &log) == sizeof log && log.lbStyle == BS_SOLID)
        return log.lbColor;
    return GetSysColor(COLOR_GRAYTEXT);
}

} // namespace

// The system has a solid gray, so plain text is drawn in it directly, as Windows does on such
// devices; an output procedure draws into a bitmap whose inked pixels are then laid down in gray.
BOOL GrayStringW(HDC hdc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data, int count, int x, int y, int width,
                 int height)
{
    if (!dcOf(hdc))
        return FALSE;
    auto gray = grayOf(brush);
    if (!proc) {
        auto* text = reinterpret_cast<LPCWSTR>(data);
        if (!text)
            return FALSE;
        // A count of 0 or less means zero-terminated text, and TextOutW needs the real length.
        if (count <= 0)
            count = static_cast<int>(std::char_traits<char16_t>::length(text));
        // The previous colour and mode are kept and put back below, so the caller's DC comes out
        // with its own settings.
        auto color = SetTextColor(hdc, gray);
        auto mode = SetBkMode(hdc, TRANSPARENT);
        TextOutW(hdc, x, y, text, count);
        SetBkMode(hdc, mode);
        SetTextColor(hdc, color);
        return TRUE;
    }
    // The size is needed for the bitmap the procedure draws into; the plain text path above
    // ignores it.
    if (width <= 0 || height <= 0)
        return FALSE;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row has no padding, so the pixels can be walked as one array of width * height
    // values.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    auto bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto memory = CreateCompatibleDC(nullptr);
    auto oldBitmap = SelectObject(memory, bitmap);
    // The procedure is to draw in the font of the caller's DC, not in the default font of the new
    // memory DC.
    auto oldFont = SelectObject(memory, GetCurrentObject(hdc, OBJ_FONT));
    RECT all{0, 0, width, height};
    // Black on white makes ink recognisable: whatever is no longer pure white was drawn.
    FillSolidRect(memory, &all, RGB(255, 255, 255));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(0, 0, 0));
    BOOL drawn = proc(memory, data, count);
    // GDI may batch drawing, so it has to be flushed before the bitmap's memory is read directly.
    GdiFlush();
    constexpr std::uint32_t kWhite = 0x00FFFFFF;
    auto* pixel = static_cast<std::uint32_t*>(bits);
    // A COLORREF holds red in its lowest byte but a 32-bit DIB pixel holds blue there, so the
    // channels are reordered: RGB(128, 64, 32) becomes 0x00804020.
    std::uint32_t inked = (GetRValue(gray) << 16) | (GetGValue(gray) << 8) | GetBValue(gray);
    for (int i = 0; bits && drawn && i < width * height; ++i) {
        // The mask leaves out the unused top byte. Partly covered edge pixels count as ink too and
        // turn fully gray.
        if ((pixel[i] & kWhite) != kWhite)
            pixel[i] = inked;
    }
    // White is the transparent colour, so the inked pixels alone reach the destination and its
    // background shows between them.
    if (drawn)
        TransparentBlt(hdc, x, y, width, height, memory, 0, 0, width, height, RGB(255, 255, 255));
    // The old objects are selected back first, so that neither the caller's font nor the new
    // bitmap is still in use when the DC and bitmap are deleted.
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return drawn;
}

BOOL GrayStringA(HDC hdc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data, int count, int x, int y, int width,
                 int height)
{
    // With a procedure the data is the caller's own value, which must be handed on untouched
    // rather than converted as text.
    if (proc)
        return GrayStringW(hdc, brush, proc, data, count, x, y, width, height);
    auto* text = reinterpret_cast<LPCSTR>(data);
    if (!text)
        return FALSE;
    // The converted string must live until GrayStringW returns, since only its address is passed.
    // Its own size replaces the byte count: a two-byte "é" is one UTF-16 unit.
    auto wide = fromUtf8(text, count <= 0 ? -1 : count).toStdU16String();
    return GrayStringW(hdc, brush, nullptr, reinterpret_cast<LPARAM>(wide.c_str()), static_cast<int>(wide.size()), x,
                       y, width, height);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx)
{
    auto wide = fromUtf8(text, static_cast<int>(length)).toStdU16String();
    // Advances are per byte of the narrow text; they are kept only when each byte is one character.
    bool sameCount = wide.size() == length;
    return ExtTextOutW(hdc, x, y, options, rect, wide.c_str(), static_cast<UINT>(wide.size()), sameCount ? dx : nullptr);
}
