#pragma once
// Colours of control properties: a COLORREF (0x00BBGGRR), or 0x80000000 + n for the system colour
// of index n, which follows the system's scheme when it is drawn.

#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinTypes.h"

using OLE_COLOR = DWORD;

inline constexpr OLE_COLOR kSystemColorFlag = 0x80000000u;

constexpr OLE_COLOR SystemColor(int index) { return kSystemColorFlag | static_cast<OLE_COLOR>(index); }

// The COLORREF an OLE_COLOR draws in. E_INVALIDARG for a system colour index the system does not
// have or any other high byte than 0, 1, 2 (palette forms, taken as their RGB) and 0x80.
HRESULT OleTranslateColor(OLE_COLOR color, HPALETTE palette, COLORREF* result);

// As OleTranslateColor, with black for a colour that does not translate.
COLORREF TranslateColor(OLE_COLOR color);
