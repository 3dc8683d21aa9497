#pragma once
// Pictures the controls draw themselves (image-list icons and the like) through the drawing layer:
// a bitmap of the size filled with the background, painted on through its DC.

#include "platform/activex/OleObjects.h"
#include "platform/gdi/GdiTypes.h"

#include <functional>

ComPtr<IPictureDisp> DrawnPicture(SIZE size, COLORREF background, const std::function<void(HDC)>& draw);
// The same as a device bitmap the caller deletes; null when none could be made.
HBITMAP DrawnBitmap(SIZE size, COLORREF background, const std::function<void(HDC)>& draw);

// A solid pen and brush selected into a DC for as long as this lives; no brush leaves shapes
// hollow.
class PenAndBrush {
public:
    PenAndBrush(HDC dc, COLORREF pen, COLORREF brush, int penWidth = 1);
    PenAndBrush(HDC dc, COLORREF pen, int penWidth = 1);
    ~PenAndBrush();
    PenAndBrush(const PenAndBrush&) = delete;
    PenAndBrush& operator=(const PenAndBrush&) = delete;

private:
    HDC m_dc;
    HPEN m_pen;
    HBRUSH m_brush;
    HGDIOBJ m_previousPen;
    HGDIOBJ m_previousBrush;
};
