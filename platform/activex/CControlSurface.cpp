/*
 * Draws lines, boxes, text and pictures with GDI, turning scale-mode coordinates into whole pixels
 * just before each call. A Drawing scope lends the surface its DC and pixel size. Without a DC
 * nothing is painted, but Cls, Line and Print still move the current position, and text can still
 * be measured. Pens, brushes and fonts are made per call, and the DC gets its old objects back
 * before they are deleted.
 */
#include "platform/activex/CControlSurface.h"

#include "platform/gdi/GdiApi.h"

#include <algorithm>
#include <vector>

namespace {

// The lines of a text, split at CR LF, CR or LF.
std::vector<std::u16string_view> linesOf(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF counts as one break: in "a\r\nb" the CR at 1 ends "a", the LF is skipped and the
        // next line starts at 3.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The rest is added even when empty, so empty text has one line and "a\n" has two.
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

CControlSurface::SelectedFont::SelectedFont(HDC dc, IFontDisp* font) : m_dc(dc), m_font(CreateFontFromDisp(font))
{
    if (m_dc && m_font)
        m_previous = SelectObject(m_dc, m_font);
}

CControlSurface::SelectedFont::~SelectedFont()
{
    // The old font goes back first, because a font should not be deleted while a DC has it
    // selected.
    if (m_previous)
        SelectObject(m_dc, m_previous);
    if (m_font)
        DeleteObject(m_font);
}

CControlSurface::Drawing::Drawing(CControlSurface& surface, HDC dc, SIZE size)
    : m_surface(surface), m_previousDc(surface.m_dc)
{
    surface.m_dc = dc;
    surface.m_size = size;
}

// Puts back the DC of the enclosing scope, or null, so nested scopes must end in reverse order.
// The size stays, which keeps ScaleWidth and ScaleHeight usable between drawings.
CControlSurface::Drawing::~Drawing() { m_surface.m_dc = m_previousDc; }

double CControlSurface::ScaleWidth() const { return FromPixelsX(m_size.cx); }

double CControlSurface::ScaleHeight() const { return FromPixelsY(m_size.cy); }

int CControlSurface::ToPixelsX(double x) const
{
    return static_cast<int>(RoundHalfEven(ScaleX(x, m_scaleMode, ScaleMode::Pixels)));
}

int CControlSurface::ToPixelsY(double y) const
{
    return static_cast<int>(RoundHalfEven(ScaleY(y, m_scaleMode, ScaleMode::Pixels)));
}

double CControlSurface::FromPixelsX(double pixels) const { return ScaleX(pixels, ScaleMode::Pixels, m_scaleMode); }

double CControlSurface::FromPixelsY(double pixels) const { return ScaleY(pixels, ScaleMode::Pixels, m_scaleMode); }

void CControlSurface::Cls()
{
    m_currentX = 0;
    m_currentY = 0;
    if (!m_dc)
        return;
    RECT all{0, 0, m_size.cx, m_size.cy};
    FillSolidRect(m_dc, &all, TranslateColor(m_backColor));
}

void CControlSurface::Line(double x1, double y1, double x2, double y2, OLE_COLOR color, LineKind kind)
{
    m_currentX = x2;
    m_currentY = y2;
    if (!m_dc)
        return;
    COLORREF pixels = TranslateColor(color);
    int left = ToPixelsX(x1);
    int top = ToPixelsY(y1);
    int right = ToPixelsX(x2);
    int bottom = ToPixelsY(y2);
    HPEN pen = CreatePen(PS_SOLID, 1, pixels);
    HGDIOBJ oldPen = SelectObject(m_dc, pen);
    if (kind == LineKind::Line) {
        MoveToEx(m_dc, left, top, nullptr);
        LineTo(m_dc, right, bottom);
    } else {
        // FilledBox takes the line colour whatever the fill style; a plain Box takes the fill
        // colour, or a null brush that leaves its inside untouched.
        LOGBRUSH fill{BS_SOLID, kind == LineKind::FilledBox ? pixels : TranslateColor(m_fillColor), 0};
        if (kind == LineKind::Box && m_fillStyle == FillStyle::Transparent)
            fill.lbStyle = BS_NULL;
        HBRUSH brush = CreateBrushIndirect(&fill);
        HGDIOBJ oldBrush = SelectObject(m_dc, brush);
        // Rectangle leaves out its right and bottom edges, hence the + 1: corners 20 and 10 are
        // passed as 10 and 21, so pixel 20 is drawn. The corners may come in either order.
        Rectangle(m_dc, std::min(left, right), std::min(top, bottom), std::max(left, right) + 1,
            std::max(top, bottom) + 1);
        SelectObject(m_dc, oldBrush);
        DeleteObject(brush);
    }
    SelectObject(m_dc, oldPen);
    DeleteObject(pen);
}

SIZE CControlSurface::textExtent(std::u16string_view text) const
{
    // Outside a drawing the screen's DC serves for measuring.
    HDC dc = m_dc ? m_dc : GetDC(nullptr);
    SIZE size{};
    {
        SelectedFont font(dc, m_font.get());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        const auto lines = linesOf(text);
        for (auto line : lines) {
            SIZE extent{};
            GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &extent);
            size.cx = std::max(size.cx, extent.cx);
        }
        size.cy = metrics.tmHeight * static_cast<LONG>(lines.size());
    }
    if (!m_dc)
        ReleaseDC(nullptr, dc);
    return size;
}

double CControlSurface::TextWidth(std::u16string_view text) const { return FromPixelsX(textExtent(text).cx); }

double CControlSurface::TextHeight(std::u16string_view text) const { return FromPixelsY(textExtent(text).cy); }

void CControlSurface::Print(std::u16string_view text)
{
    double height = TextHeight(text);
    if (m_dc) {
        SelectedFont font(m_dc, m_font.get());
        COLORREF oldColor = SetTextColor(m_dc, TranslateColor(m_foreColor));
        int oldMode = SetBkMode(m_dc, TRANSPARENT);
        TextOutW(m_dc, ToPixelsX(m_currentX), ToPixelsY(m_currentY), text.data(), static_cast<int>(text.size()));
        SetBkMode(m_dc, oldMode);
        SetTextColor(m_dc, oldColor);
    }
    m_currentX = 0;
    m_currentY += height;
}

HRESULT CControlSurface::PaintPicture(IPictureDisp* picture, double x, double y)
{
    // Outside a drawing this reports success, though no picture was rendered.
    if (!m_dc)
        return S_OK;
    return RenderPicture(picture, m_dc, ToPixelsX(x), ToPixelsY(y));
}
