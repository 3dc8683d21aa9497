#pragma once

#include "platform/framework/CDC.h"

// Flags: 1 centres horizontally, 4 vertically. Draws the text embossed, as a disabled control's.
BOOL util_DrawDisableState(CDC* dc, LPCSTR text, const RECT& rect, UINT flags);
