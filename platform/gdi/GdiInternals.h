#pragma once
// Lookups shared by the drawing layer's sources.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiHandleTable.h"

namespace gdi {

// Sets ERROR_INVALID_HANDLE when the handle is not a DC.
std::shared_ptr<DeviceContext> dcOf(HDC hdc);
// Also accepts the (HBRUSH)(COLOR_xxx + 1) values of window classes.
std::shared_ptr<GdiBrush> brushOf(HBRUSH brush);
std::shared_ptr<GdiRegion> regionOf(HRGN region);
int regionType(const QRegion& region);
// Sets ERROR_INVALID_HANDLE when the handle is not a palette.
std::shared_ptr<GdiPalette> paletteOf(HPALETTE palette);
// The DC's palette, the default palette when none was selected.
std::shared_ptr<GdiPalette> selectedPalette(DeviceContext& dc);
// DibCodec::formatOf that also reads DIB_PAL_COLORS tables through the DC's palette.
std::optional<DibCodec::Format> dibFormatOf(HDC hdc, const BITMAPINFO* info, UINT usage);

inline QRect rectOf(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
inline RECT winRectOf(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Fills a device rectangle with a brush, whatever the pen; rectangles are normalised.
void fillDeviceRect(DeviceContext& dc, const QRect& rect, const GdiBrush& brush);

} // namespace gdi
