/*
 * Loads three bitmap resources, recolours their backgrounds and draws them left to right into one
 * new bitmap.
 */
#include "app/Duve/results/CMergedDib.h"

#include "platform/framework/CRect.h"
#include "ruro/Ruro/CDib.h"

#include <array>

CBitmap* CMergedDib::MakeBitmap(CDC* dc, UINT first, UINT second, UINT third, COLORREF background)
{
    std::array<CDib, 3> parts;
    const std::array<UINT, 3> ids{first, second, third};
    int width = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i].LoadBitmap(ids[i]);
        parts[i].ChangeLastPaletteEntry(background);
        width += parts[i].GetDimensions().cx;
    }
    // The widths add up, but the height is the first part's: parts 16, 16 and 20 wide start at x
    // 0, 16 and 32 and give a width of 52.
    const int height = parts[0].GetDimensions().cy;
    auto* bitmap = new CBitmap;
    bitmap->CreateCompatibleBitmap(dc, width, height);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* previous = memory.SelectObject(bitmap);
    int x = 0;
    for (auto& part : parts) {
        const CSize size = part.GetDimensions();
        part.Draw(&memory, CRect(x, 0, x + size.cx, height));
        x += size.cx;
    }
    // A bitmap can be selected into one device context at a time, so it is released here before
    // the caller gets it.
    memory.SelectObject(previous);
    m_nWidth = width;
    m_nHeight = height;
    return bitmap;
}
