#pragma once
// A panel's caption is drawn clipped to the inside of its edge and, while the panel is disabled,
// in the button shadow colour. For as long as this lives the DC has that clip and the surface that
// fore colour; both go back when it ends.

#include "platform/activex/CControlSurface.h"
#include "platform/gdi/GdiTypes.h"

class PanelCaptionClip {
public:
    PanelCaptionClip(CControlSurface& surface, HDC dc, const RECT& inside);
    ~PanelCaptionClip();
    PanelCaptionClip(const PanelCaptionClip&) = delete;
    PanelCaptionClip& operator=(const PanelCaptionClip&) = delete;

private:
    CControlSurface& m_surface;
    HDC m_dc;
    HRGN m_clip;
    OLE_COLOR m_foreColor;
};
