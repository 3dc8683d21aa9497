#pragma once
// A device context: where drawing goes (a window's surface, a bitmap, or nowhere for the screen
// information context), the selected objects, colours, modes, the mapping from logical to
// device units, and the clip region. A printer context draws on the page its printer holds open.

#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiObject.h"

#include <QBrush>
#include <QPen>

#include <mutex>
#include <optional>
#include <vector>

class PrinterDevice;
class QPainter;
class WindowSurface;

class DeviceContext {
public:
    enum class Kind { Window, Memory, Screen, Printer };

    struct State {
        HGDIOBJ m_penHandle = nullptr;
        HGDIOBJ m_brushHandle = nullptr;
        HGDIOBJ m_fontHandle = nullptr;
        HGDIOBJ m_bitmapHandle = nullptr;
        std::shared_ptr<GdiPen> m_pen;
        std::shared_ptr<GdiBrush> m_brush;
        std::shared_ptr<GdiFont> m_font;
        std::shared_ptr<GdiBitmap> m_bitmap;
        HPALETTE m_paletteHandle = nullptr;
        std::shared_ptr<GdiPalette> m_palette;
        COLORREF m_textColor = RGB(0, 0, 0);
        COLORREF m_bkColor = RGB(255, 255, 255);
        COLORREF m_dcBrushColor = RGB(255, 255, 255);
        COLORREF m_dcPenColor = RGB(0, 0, 0);
        int m_bkMode = OPAQUE;
        UINT m_textAlign = TA_LEFT | TA_TOP;
        int m_rop2 = R2_COPYPEN;
        int m_polyFillMode = ALTERNATE;
        int m_arcDirection = AD_COUNTERCLOCKWISE;
        int m_stretchMode = BLACKONWHITE;
        int m_mapMode = MM_TEXT;
        POINT m_windowOrg;
        POINT m_viewportOrg;
        SIZE m_windowExt{1, 1};
        SIZE m_viewportExt{1, 1};
        POINT m_position;
        // In device units; none means the whole surface.
        std::optional<QRegion> m_clip;
    };

    // An open drawing session on the target's pixels.
    struct Canvas {
        // Pixels, or else the painter of a printer's page.
        QImage* m_image = nullptr;
        QPainter* m_painter = nullptr;
        // Where device (0, 0) is in the image.
        QPoint m_origin;
        // Device coordinates.
        QRegion m_clip;
        std::unique_lock<std::mutex> m_lock;
        std::shared_ptr<WindowSurface> m_surface;
        std::shared_ptr<GdiBitmap> m_bitmap;
    };

    DeviceContext(Kind kind, HWND hwnd);
    ~DeviceContext();

    Kind kind() const { return m_kind; }
    HWND hwnd() const { return m_hwnd; }
    State& state() { return m_state; }
    const State& state() const { return m_state; }
    PrinterDevice* printer() const { return m_printer.get(); }
    void setPrinter(std::shared_ptr<PrinterDevice> printer) { m_printer = std::move(printer); }
    // Text is measured with built-in metrics rather than the installed fonts'.
    bool fixedFontMetrics() const;
    // BeginPaint contexts draw only in the update region they took (client coordinates).
    void setPaintRegion(QRegion region) { m_paintRegion = std::move(region); }
    // GetWindowDC: the whole window, its frame included, with the window's corner at 0,0.
    void drawWholeWindow() { m_wholeWindow = true; }

    int save();
    bool restore(int level);

    QPointF toDevice(double x, double y) const;
    QPoint toDevicePoint(int x, int y) const;
    QPointF toLogical(double x, double y) const;
    QRect toDeviceRect(int left, int top, int right, int bottom) const;
    double scaleX() const;
    double scaleY() const;
    void setMapMode(int mode);
    bool setWindowExt(int x, int y);
    bool setViewportExt(int x, int y);

    // The size of the device in pixels, as GetDeviceCaps reports it.
    QSize deviceSize() const;
    // The area drawing may reach now, in device coordinates.
    QRegion drawableRegion();

    bool open(Canvas& canvas);
    void close(Canvas& canvas, const QRect& deviceArea);
    // Shows what was drawn on a window since the last call.
    void flush();

    QPen qtPen() const;
    bool hasPen() const;
    QBrush qtBrush(const GdiBrush* brush) const;
    QBrush qtBrush() const { return qtBrush(m_state.m_brush.get()); }
    bool hasBrush() const;
    QFont qtFont() const;

    // Selection: returns the handle it replaces, or null when refused.
    HGDIOBJ select(HGDIOBJ handle, const std::shared_ptr<GdiObject>& object);

private:
    void fixIsotropic();
    void releaseBitmap();

    Kind m_kind;
    HWND m_hwnd;
    State m_state;
    std::vector<State> m_saved;
    std::optional<QRegion> m_paintRegion;
    bool m_wholeWindow = false;
    QRect m_dirty;
    std::shared_ptr<WindowSurface> m_dirtySurface;
    QImage m_scratch;
    std::shared_ptr<PrinterDevice> m_printer;
};

QColor qtColor(COLORREF color);
COLORREF colorOf(QRgb pixel);
