#pragma once
// One bitmap made of two bitmap resources side by side or one above the other, their last colour
// matched to a background.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"

class CMergeDib {
public:
    CMergeDib() = default;
    virtual ~CMergeDib() = default;
    CMergeDib(const CMergeDib&) = default;
    CMergeDib& operator=(const CMergeDib&) = default;

    // Layouts: 0 first left, 1 first right, 2 first on top, 3 first below. Null for another layout.
    CBitmap* CreateMerge(CDC* pDC, UINT nResID1, UINT nResID2, UINT nLayout, COLORREF rgbBack);
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
};
