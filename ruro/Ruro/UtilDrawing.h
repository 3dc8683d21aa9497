#pragma once

#include "platform/framework/CDC.h"

class CTabCtrl;

// Flags: 1 centres horizontally, 4 vertically. Draws the text embossed, as a disabled control's.
BOOL util_DrawDisableState(CDC* dc, LPCSTR text, const RECT& rect, UINT flags);
// A tab control's background: the band behind its row of tabs in `band`, and the button-face
// strip the tabs stand on; the tabs paint themselves.
void util_EraseTabBand(CTabCtrl& tabs, CDC* dc, COLORREF band);
