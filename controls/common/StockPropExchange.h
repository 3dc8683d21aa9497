#pragma once
// The stock properties exchanged straight with the control's surface under their stock names.
// Each control still calls them where its stored files have them among its own properties.

#include "platform/activex/CControlSurface.h"
#include "platform/activex/CPropExchange.h"

bool PX_BackColor(CPropExchange* px, CControlSurface& surface, OLE_COLOR defaultValue);
bool PX_ForeColor(CPropExchange* px, CControlSurface& surface, OLE_COLOR defaultValue);
bool PX_Enabled(CPropExchange* px, CControlSurface& surface, BOOL defaultValue = TRUE);
bool PX_Font(CPropExchange* px, CControlSurface& surface, IFontDisp* defaultFont);
