#pragma once
// What the drawing layer needs of the window layer: where a window's pixels go, its update
// region, and the default handling of the messages that draw.

#include "platform/win/WinTypes.h"

#include <QPoint>
#include <QRegion>

#include <memory>

class WindowSurface;

namespace win {

struct DrawTarget {
    std::shared_ptr<WindowSurface> m_surface;
    // The window's client origin in the surface.
    QPoint m_origin;
    // The part of the client area that may be drawn, in client coordinates: the window less
    // what its ancestors cut off, less clipped children and siblings.
    QRegion m_visible;
};

// A null surface when the handle is not a window. Hidden top-level windows still draw into their
// surface, so that they can be captured; hidden child windows do not draw at all. With
// `wholeWindow` the origin and region are the window's, its non-client area included.
DrawTarget drawTarget(HWND hwnd, bool wholeWindow = false);
// Takes the update region (client coordinates) for BeginPaint, leaving the window valid;
// `erase` tells whether the background is still to be erased.
QRegion takeUpdateRegion(HWND hwnd, bool& erase);
QRegion updateRegion(HWND hwnd);
void invalidate(HWND hwnd, const QRegion* area, bool erase);
void validate(HWND hwnd, const QRegion* area);

// DefWindowProc hands WM_PAINT, WM_NCPAINT, WM_ERASEBKGND and WM_CTLCOLOR* to the drawing layer.
using DrawingHandler = bool (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
void setDrawingHandler(DrawingHandler handler);
bool handleDrawingMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The region behind an HRGN, for RedrawWindow.
using RegionReader = bool (*)(HRGN region, QRegion& out);
void setRegionReader(RegionReader reader);

} // namespace win
