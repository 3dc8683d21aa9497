#pragma once
// One picture made of three bitmap resources side by side, each with its last palette entry
// (the background) replaced by the colour of the table it is drawn in.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"

class CMergedDib {
public:
    // A new bitmap compatible with the device context, owned by the caller.
    CBitmap* MakeBitmap(CDC* dc, UINT first, UINT second, UINT third, COLORREF background);
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
};
