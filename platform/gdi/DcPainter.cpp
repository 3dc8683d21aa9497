/*
 * Sets up a QPainter for one drawing operation and hands the result back when the object goes. The
 * constructor opens the DC's canvas, whose lock a window target holds until the destructor closes
 * it. Keep such objects short-lived and check ok() before painting.
 */
#include "platform/gdi/DcPainter.h"

namespace {

// The mixes the software uses; the others draw as R2_COPYPEN.
QPainter::CompositionMode compositionFor(int rop2)
{
    switch (rop2) {
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    case R2_MERGEPEN:
        return QPainter::RasterOp_SourceOrDestination;
    case R2_NOTCOPYPEN:
        return QPainter::RasterOp_NotSource;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace

DcPainter::DcPainter(DeviceContext& dc) : m_dc(dc)
{
    if (!m_dc.open(m_canvas))
        return;
    // The canvas stays open here, so the destructor still closes it, with an empty area.
    if (m_canvas.m_clip.isEmpty() || m_dc.state().m_rop2 == R2_NOP)
        return;
    if (m_canvas.m_painter) {
        m_active = m_canvas.m_painter;
        m_active->save();
        m_active->resetTransform();
        m_ok = true;
    } else {
        m_ok = m_painter.begin(m_canvas.m_image);
    }
    if (!m_ok)
        return;
    // Translation comes first because the clip is in the DC's coordinates, not the image's.
    m_active->translate(m_canvas.m_origin);
    m_active->setClipRegion(m_canvas.m_clip);
    m_active->setRenderHint(QPainter::Antialiasing, false);
    if (hasPixels())
        m_active->setCompositionMode(compositionFor(m_dc.state().m_rop2));
}

DcPainter::~DcPainter()
{
    if (m_active != &m_painter) {
        if (m_ok)
            m_active->restore();
        return;
    }
    // Painting must end before close() gives up the surface lock.
    if (m_painter.isActive())
        m_painter.end();
    if (m_canvas.m_image)
        m_dc.close(m_canvas, m_ok ? m_canvas.m_clip.boundingRect() : QRect());
}
