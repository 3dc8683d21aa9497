#pragma once
// The objects behind GDI handles. Pens, brushes, regions and icons are plain records; fonts and
// bitmaps have their own classes.

#include "platform/gdi/GdiTypes.h"

#include <QImage>
#include <QRegion>

#include <memory>
#include <vector>

enum class GdiKind { Pen, Brush, Font, Bitmap, Region, Icon, Palette };

class GdiObject {
public:
    explicit GdiObject(GdiKind kind) : m_kind(kind) { }
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    GdiKind kind() const { return m_kind; }
    // Stock objects survive DeleteObject.
    bool m_stock = false;

private:
    GdiKind m_kind;
};

class GdiBitmap;

struct GdiPen : GdiObject {
    GdiPen(int style, int width, COLORREF color) : GdiObject(GdiKind::Pen), m_style(style), m_width(width), m_color(color) { }
    int m_style;
    int m_width;
    COLORREF m_color;
    // The DC pen: its colour is the DC's, set by SetDCPenColor.
    bool m_fromDc = false;
};

struct GdiBrush : GdiObject {
    GdiBrush(UINT style, COLORREF color, int hatch = 0)
        : GdiObject(GdiKind::Brush), m_style(style), m_color(color), m_hatch(hatch) { }
    UINT m_style;
    COLORREF m_color;
    int m_hatch;
    std::shared_ptr<GdiBitmap> m_pattern;
    bool m_fromDc = false;
};

struct GdiRegion : GdiObject {
    GdiRegion() : GdiObject(GdiKind::Region) { }
    explicit GdiRegion(QRegion region) : GdiObject(GdiKind::Region), m_region(std::move(region)) { }
    QRegion m_region;
};

// A logical palette. The surfaces are true colour, so realising one maps nothing: its entries
// serve DIB_PAL_COLORS colour tables and nearest-colour lookups.
struct GdiPalette : GdiObject {
    explicit GdiPalette(std::vector<PALETTEENTRY> entries) : GdiObject(GdiKind::Palette), m_entries(std::move(entries)) { }
    std::vector<PALETTEENTRY> m_entries;
};

struct GdiIcon : GdiObject {
    explicit GdiIcon(QImage image) : GdiObject(GdiKind::Icon), m_image(std::move(image)) { }
    // Colour with the mask as alpha.
    QImage m_image;
};
