#include "ruro/Ruro/CMergeDib.h"

#include "ruro/Ruro/CDib.h"

CBitmap* CMergeDib::CreateMerge(CDC* pDC, UINT nResID1, UINT nResID2, UINT nLayout, COLORREF rgbBack)
{
    if (nLayout > 3)
        return nullptr;
    CDib first(nResID1);
    CDib second(nResID2);
    first.ChangeLastPaletteEntry(rgbBack);
    second.ChangeLastPaletteEntry(rgbBack);
    const int w1 = first.GetDimensions().cx;
    const int h1 = first.GetDimensions().cy;
    const int w2 = second.GetDimensions().cx;
    const int h2 = second.GetDimensions().cy;
    struct Placement {
        CSize size;
        CRect first;
        CRect second;
    };
    const Placement placements[] = {
        {CSize(w1 + w2, h1), CRect(0, 0, w1, h1), CRect(w1, 0, w1 + w2, h1)},
        {CSize(w1 + w2, h2), CRect(w2, 0, w1 + w2, h2), CRect(0, 0, w2, h2)},
        {CSize(w1, h1 + h2), CRect(0, 0, w1, h1), CRect(0, h1, w1, h1 + h2)},
        {CSize(w2, h1 + h2), CRect(0, h2, w2, h1 + h2), CRect(0, 0, w2, h2)},
    };
    const Placement& placement = placements[nLayout];
    auto* bitmap = new CBitmap;
    bitmap->CreateCompatibleBitmap(pDC, placement.size.cx, placement.size.cy);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* previous = memory.SelectObject(bitmap);
    first.Draw(&memory, placement.first);
    second.Draw(&memory, placement.second);
    memory.SelectObject(previous);
    m_nWidth = placement.size.cx;
    m_nHeight = placement.size.cy;
    return bitmap;
}
