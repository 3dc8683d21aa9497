#pragma once
// The paint of a control that draws into a back image: the image copied to the window, the rest
// filled with a colour while the image has not caught up with the window's size.

#include "platform/activex/CBackImage.h"
#include "platform/gdi/GdiTypes.h"

void PaintBackImage(HDC dc, const RECT& bounds, const CBackImage& back, COLORREF fill);
