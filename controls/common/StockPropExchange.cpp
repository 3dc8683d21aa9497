/*
 * Ties each stock property's persisted name to the surface field that holds it, leaving the
 * control only the default to supply.
 */
#include "controls/common/StockPropExchange.h"

#include "controls/common/StockProperty.h"

bool PX_BackColor(CPropExchange* px, CControlSurface& surface, OLE_COLOR defaultValue)
{
    return PX_Color(px, StockPropertyName(StockProperty::BackColor), surface.m_backColor, defaultValue);
}

bool PX_ForeColor(CPropExchange* px, CControlSurface& surface, OLE_COLOR defaultValue)
{
    return PX_Color(px, StockPropertyName(StockProperty::ForeColor), surface.m_foreColor, defaultValue);
}

bool PX_Enabled(CPropExchange* px, CControlSurface& surface, BOOL defaultValue)
{
    BOOL enabled = surface.m_enabled;
    if (!PX_Bool(px, StockPropertyName(StockProperty::Enabled), enabled, defaultValue))
        return false;
    // The exchange runs on a local BOOL, so a failed one leaves the surface as it was, and any
    // nonzero value counts as enabled.
    surface.m_enabled = enabled != FALSE;
    return true;
}

bool PX_Font(CPropExchange* px, CControlSurface& surface, IFontDisp* defaultFont)
{
    return PX_Font(px, StockPropertyName(StockProperty::Font), surface.m_font, defaultFont);
}
