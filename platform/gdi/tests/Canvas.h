/*
 * Lets a test draw through GDI calls on dc() and then compare single pixels exactly, since at()
 * reads the bitmap's own memory and answers a COLORREF to hold against the constants at the end.
 */
#pragma once
// A memory DC on a white 32-bit bitmap, for the tests of this folder.

#include "platform/gdi/GdiApi.h"

class Canvas {
public:
    Canvas(int width, int height)
    {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biWidth = width;
        // A negative height stores the top row first, so at() finds row y simply y strides into
        // the memory.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biBitCount = 32;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, width, height};
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas()
    {
        // The bitmap has to leave the DC before it can be deleted, so the old one goes back first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    // Reads a device pixel whatever the DC's mapping mode and clip.
    COLORREF at(int x, int y) const
    {
        auto* pixels = static_cast<const unsigned char*>(m_bits);
        BITMAP bm;
        GetObjectW(m_bitmap, sizeof bm, &bm);
        const auto* p = pixels + y * bm.bmWidthBytes + x * 4;
        // Each pixel lies in memory as blue, green, red and an unused byte.
        return RGB(p[2], p[1], p[0]);
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
