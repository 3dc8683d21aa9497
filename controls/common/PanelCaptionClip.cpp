/*
 * Sets a clip region and a fore colour on construction and undoes both in the destructor, so the
 * caption has to be drawn within this object's scope.
 */
#include "controls/common/PanelCaptionClip.h"

#include "platform/activex/OleColor.h"
#include "platform/gdi/GdiApi.h"

PanelCaptionClip::PanelCaptionClip(CControlSurface& surface, HDC dc, const RECT& inside)
    : m_surface(surface), m_dc(dc), m_clip(CreateRectRgn(inside.left, inside.top, inside.right, inside.bottom)),
      m_foreColor(surface.m_foreColor)
{
    SelectClipRgn(m_dc, m_clip);
    if (!m_surface.m_enabled)
        m_surface.m_foreColor = SystemColor(COLOR_BTNSHADOW);
}

PanelCaptionClip::~PanelCaptionClip()
{
    m_surface.m_foreColor = m_foreColor;
    SelectClipRgn(m_dc, nullptr);
    // SelectClipRgn works with a copy of the region, so the handle stayed this object's own to
    // delete.
    DeleteObject(m_clip);
}
