#pragma once
// A two-page document for the printing tests: text in several fonts, lines, a filled rectangle,
// a bitmap and drawing clipped to a region, laid out in device pixels on a page of a given size
// and resolution, so that the same calls can go to a printer or a memory DC.

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/PrinterApi.h"

#include <cmath>
#include <string>

namespace print_sample {

inline constexpr int kPages = 2;

inline int points(int pt, int dpi)
{
    return -static_cast<int>(std::lround(pt * dpi / 72.0));
}

inline void text(HDC dc, int x, int y, const char16_t* face, int height, int weight, const std::u16string& line)
{
    auto font = CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    auto old = SelectObject(dc, font);
    TextOutW(dc, x, y, line.c_str(), static_cast<int>(line.size()));
    SelectObject(dc, old);
    DeleteObject(font);
}

// A 16 x 16 checker of dark blue and yellow squares of 4 pixels, blown up to `side`.
inline void checker(HDC dc, int x, int y, int side)
{
    auto memory = CreateCompatibleDC(dc);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    auto bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column)
            pixels[row * 16 + column] = ((row / 4 + column / 4) % 2) ? 0x00FFD800 : 0x00000080;
    }
    auto old = SelectObject(memory, bitmap);
    StretchBlt(dc, x, y, side, side, memory, 0, 0, 16, 16, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

inline void firstPage(HDC dc, int width, int height, int dpi)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    int left = width / 10;
    int line = dpi / 3;
    text(dc, left, height / 20, u"Arial", points(20, dpi), FW_BOLD, u"DUVE REPORT");
    text(dc, left, height / 20 + 2 * line, u"Times New Roman", points(12, dpi), FW_NORMAL,
         u"Fibre 12, span 25.000 km, loss 5.42 dB");
    text(dc, left, height / 20 + 3 * line, u"Courier New", points(10, dpi), FW_NORMAL, u"Event  1   0.000 km  0.31 dB");
    SetTextColor(dc, RGB(0, 0, 160));
    text(dc, left, height / 20 + 4 * line, u"Arial", points(11, dpi), FW_NORMAL, u"Job info: Rera M. P. Devices");

    auto pen = CreatePen(PS_SOLID, std::max(1, dpi / 100), RGB(0, 0, 0));
    auto oldPen = SelectObject(dc, pen);
    auto oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, left / 2, height / 40, width - left / 2, height - height / 40);
    MoveToEx(dc, left, height / 3, nullptr);
    LineTo(dc, width - left, height / 3 + height / 10);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);

    RECT filled{left, height / 2, left + width / 4, height / 2 + height / 12};
    auto red = CreateSolidBrush(RGB(220, 0, 0));
    FillRect(dc, &filled, red);
    DeleteObject(red);

    checker(dc, width / 2, height / 2, width / 5);

    // A blue fill and a line of text through an elliptic clip: only the ellipse is painted.
    auto region = CreateEllipticRgn(left, height * 2 / 3, left + width / 3, height * 2 / 3 + height / 6);
    SelectClipRgn(dc, region);
    RECT across{0, height * 2 / 3 - 20, width, height * 5 / 6 + 20};
    auto blue = CreateSolidBrush(RGB(0, 96, 255));
    FillRect(dc, &across, blue);
    DeleteObject(blue);
    SetTextColor(dc, RGB(0, 0, 0));
    text(dc, left, height * 2 / 3 + height / 14, u"Arial", points(16, dpi), FW_BOLD,
         u"CLIPPED TEXT RUNS OUT OF THE ELLIPSE");
    SelectClipRgn(dc, nullptr);
    DeleteObject(region);
}

inline void secondPage(HDC dc, int width, int height, int dpi)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    text(dc, width / 10, height / 20, u"Times New Roman", points(14, dpi), FW_BOLD, u"Page 2: the trace");
    auto pen = CreatePen(PS_SOLID, std::max(1, dpi / 60), RGB(0, 128, 0));
    auto old = SelectObject(dc, pen);
    POINT trace[40];
    for (int i = 0; i < 40; ++i) {
        trace[i].x = width / 10 + i * (width * 8 / 10) / 39;
        trace[i].y = height / 4 + i * height / 100 + ((i % 5 == 0) ? -height / 30 : 0);
    }
    Polyline(dc, trace, 40);
    SelectObject(dc, old);
    DeleteObject(pen);
    Ellipse(dc, width / 3, height / 2, width * 2 / 3, height / 2 + width / 3);
}

inline void page(HDC dc, int index, int width, int height, int dpi)
{
    if (index == 0)
        firstPage(dc, width, height, dpi);
    else
        secondPage(dc, width, height, dpi);
}

// Prints the document on a printer context, into `output` when given; false at the first step
// that fails.
inline bool print(HDC dc, const char16_t* name, const char16_t* output = nullptr)
{
    DOCINFOW info;
    info.lpszDocName = name;
    info.lpszOutput = output;
    if (StartDocW(dc, &info) <= 0)
        return false;
    int width = GetDeviceCaps(dc, HORZRES);
    int height = GetDeviceCaps(dc, VERTRES);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    for (int i = 0; i < kPages; ++i) {
        if (StartPage(dc) <= 0)
            return false;
        page(dc, i, width, height, dpi);
        if (EndPage(dc) <= 0)
            return false;
    }
    return EndDoc(dc) > 0;
}

} // namespace print_sample
