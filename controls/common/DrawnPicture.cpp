/*
 * Paints bitmaps in a memory DC and wraps them as pictures, with a scoped pen and brush for the
 * drawing callbacks.
 */
#include "controls/common/DrawnPicture.h"

#include "platform/gdi/GdiApi.h"

HBITMAP DrawnBitmap(SIZE size, COLORREF background, const std::function<void(HDC)>& draw)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    ReleaseDC(nullptr, screen);
    if (dc && bitmap) {
        HGDIOBJ previous = SelectObject(dc, bitmap);
        const RECT whole{0, 0, size.cx, size.cy};
        FillSolidRect(dc, &whole, background);
        draw(dc);
        // A bitmap has to be out of the DC before the caller can use or delete it.
        SelectObject(dc, previous);
    }
    if (dc)
        DeleteDC(dc);
    return bitmap;
}

ComPtr<IPictureDisp> DrawnPicture(SIZE size, COLORREF background, const std::function<void(HDC)>& draw)
{
    HBITMAP bitmap = DrawnBitmap(size, background, draw);
    if (!bitmap)
        return nullptr;
    ComPtr<IPictureDisp> picture = PictureFromBitmap(bitmap);
    DeleteObject(bitmap);
    return picture;
}

PenAndBrush::PenAndBrush(HDC dc, COLORREF pen, COLORREF brush, int penWidth)
    : m_dc(dc), m_pen(CreatePen(PS_SOLID, penWidth, pen)), m_brush(CreateSolidBrush(brush)),
      m_previousPen(SelectObject(dc, m_pen)), m_previousBrush(SelectObject(dc, m_brush))
{
}

// m_brush stays null because NULL_BRUSH is a stock object, so the destructor has nothing to delete
// for it.
PenAndBrush::PenAndBrush(HDC dc, COLORREF pen, int penWidth)
    : m_dc(dc), m_pen(CreatePen(PS_SOLID, penWidth, pen)), m_brush(nullptr), m_previousPen(SelectObject(dc, m_pen)),
      m_previousBrush(SelectObject(dc, GetStockObject(NULL_BRUSH)))
{
}

PenAndBrush::~PenAndBrush()
{
    // The old objects go back first, as GDI does not delete a pen or brush that is still selected.
    SelectObject(m_dc, m_previousPen);
    SelectObject(m_dc, m_previousBrush);
    DeleteObject(m_pen);
    if (m_brush)
        DeleteObject(m_brush);
}
