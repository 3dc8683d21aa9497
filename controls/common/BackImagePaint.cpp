/*
 * Fills the bounds before copying the image, and only when the sizes differ, which avoids needless
 * flicker.
 */
#include "controls/common/BackImagePaint.h"

#include "platform/gdi/GdiApi.h"

void PaintBackImage(HDC dc, const RECT& bounds, const CBackImage& back, COLORREF fill)
{
    const SIZE size = back.Size();
    if (size.cx != bounds.right - bounds.left || size.cy != bounds.bottom - bounds.top)
        FillSolidRect(dc, &bounds, fill);
    back.Paint(dc);
}
