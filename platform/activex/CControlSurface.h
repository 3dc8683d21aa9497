#pragma once
// The drawing surface of a control: its back and fore colours (which may name system colours),
// fill style and colour, font, enabled state and scale mode, and the drawing operations the
// controls are written against: clear, lines and boxes, text at the current position with its
// measures, and pictures. Coordinates are in the scale mode's units; drawing goes to the DC of
// the current Drawing scope (a paint, or the window's own DC).

#include "platform/activex/OleColor.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Unknown.h"

#include <string_view>

enum class FillStyle : short { Solid = 0, Transparent = 1 };

enum class LineKind { Line, Box, FilledBox };

class CControlSurface {
public:
    // Draws on dc, whose client area is size pixels, for as long as it lives; the fonts it made go
    // with it.
    class Drawing {
    public:
        Drawing(CControlSurface& surface, HDC dc, SIZE size);
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

    private:
        CControlSurface& m_surface;
        HDC m_previousDc;
    };

    OLE_COLOR m_backColor = SystemColor(COLOR_BTNFACE);
    OLE_COLOR m_foreColor = SystemColor(COLOR_BTNTEXT);
    OLE_COLOR m_fillColor = 0;
    FillStyle m_fillStyle = FillStyle::Transparent;
    ScaleMode m_scaleMode = ScaleMode::Twips;
    ComPtr<IFontDisp> m_font;
    bool m_enabled = true;
    double m_currentX = 0;
    double m_currentY = 0;

    // Selects the surface's font into its DC (or the given one) for as long as it lives.
    class SelectedFont {
    public:
        SelectedFont(HDC dc, IFontDisp* font);
        ~SelectedFont();
        SelectedFont(const SelectedFont&) = delete;
        SelectedFont& operator=(const SelectedFont&) = delete;

    private:
        HDC m_dc;
        HFONT m_font;
        HGDIOBJ m_previous = nullptr;
    };

    bool IsDrawing() const { return m_dc != nullptr; }
    HDC Dc() const { return m_dc; }
    // The size of the surface (of the current drawing, else the last one) in scale units.
    double ScaleWidth() const;
    double ScaleHeight() const;
    SIZE PixelSize() const { return m_size; }
    void SetPixelSize(SIZE size) { m_size = size; }

    // Fills the surface with the back colour; the current position goes to 0, 0.
    void Cls();
    // A line from (x1, y1) to just before (x2, y2) in the colour, or a box with both corners inside
    // it, outlined in the colour and filled by the fill style (FilledBox: in the colour).
    void Line(double x1, double y1, double x2, double y2, OLE_COLOR color, LineKind kind = LineKind::Line);
    void Line(double x1, double y1, double x2, double y2, LineKind kind = LineKind::Line)
    {
        Line(x1, y1, x2, y2, m_foreColor, kind);
    }
    // Text widths are of the widest line, heights of all lines (CR LF, CR or LF end a line).
    // Text at the current position in the fore colour, on a transparent background; the current
    // position moves to the start of the next line.
    void Print(std::u16string_view text);
    double TextWidth(std::u16string_view text) const;
    double TextHeight(std::u16string_view text) const;
    // The picture at its own size with its top left at (x, y).
    HRESULT PaintPicture(IPictureDisp* picture, double x, double y);

    // Between the scale mode's units and pixels of the surface.
    int ToPixelsX(double x) const;
    int ToPixelsY(double y) const;
    double FromPixelsX(double pixels) const;
    double FromPixelsY(double pixels) const;

private:
    SIZE textExtent(std::u16string_view text) const;

    HDC m_dc = nullptr;
    SIZE m_size{};
};
