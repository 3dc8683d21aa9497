#pragma once
// One drawing operation on a DC: a QPainter on the target's pixels (or a printer page's painter,
// its state kept around the operation), in device coordinates, clipped as the DC is, without
// antialiasing, with the DC's foreground mix mode.

#include "platform/gdi/DeviceContext.h"

#include <QPainter>

class DcPainter {
public:
    explicit DcPainter(DeviceContext& dc);
    ~DcPainter();
    DcPainter(const DcPainter&) = delete;
    DcPainter& operator=(const DcPainter&) = delete;

    // False when there is nothing to draw on or nothing left visible.
    bool ok() const { return m_ok; }
    QPainter& painter() { return *m_active; }
    const QRegion& clip() const { return m_canvas.m_clip; }
    // A printer page has no pixels to read or mix with.
    bool hasPixels() const { return m_canvas.m_image != nullptr; }
    QImage& image() { return *m_canvas.m_image; }
    QPoint origin() const { return m_canvas.m_origin; }

private:
    DeviceContext& m_dc;
    DeviceContext::Canvas m_canvas;
    QPainter m_painter;
    QPainter* m_active = &m_painter;
    bool m_ok = false;
};
