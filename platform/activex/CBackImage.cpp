/*
 * Keeps one memory DC with its bitmap between paints, reusing both while the size stays the same
 * and replacing both when it changes.
 */
#include "platform/activex/CBackImage.h"

#include "platform/gdi/GdiApi.h"

CBackImage::~CBackImage() { release(); }

void CBackImage::release()
{
    if (m_dc) {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
    }
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_previous = nullptr;
    m_size = {};
}

HDC CBackImage::Prepare(SIZE size)
{
    if (m_dc && size.cx == m_size.cx && size.cy == m_size.cy)
        return m_dc;
    release();
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    HDC screen = GetDC(nullptr);
    m_dc = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a bitmap
    // compatible with that would be monochrome too.
    m_bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    ReleaseDC(nullptr, screen);
    if (!m_dc || !m_bitmap) {
        release();
        return nullptr;
    }
    m_previous = SelectObject(m_dc, m_bitmap);
    m_size = size;
    return m_dc;
}

void CBackImage::Paint(HDC target) const
{
    if (m_dc)
        BitBlt(target, 0, 0, m_size.cx, m_size.cy, m_dc, 0, 0, SRCCOPY);
}
