#pragma once
// A bitmap resource drawn through its own copy of the colour table, so that one entry (by
// convention the last) can be recoloured to match a background before drawing.

#include "platform/framework/CDC.h"
#include "platform/framework/CObject.h"
#include "platform/framework/CPalette.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CSize.h"

#include <memory>
#include <vector>

class CDib : public CObject {
public:
    CDib() = default;
    explicit CDib(UINT nResID) { LoadBitmap(nResID); }
    ~CDib() override;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    void LoadBitmap(UINT nResID);
    BOOL Draw(CDC* pDC, const CRect& rect);
    BOOL DrawDisabled(CDC* pDC, const CRect& rect);
    COLORREF ChangePaletteEntry(UINT index, COLORREF color);
    COLORREF ChangeLastPaletteEntry(COLORREF color);
    CSize GetDimensions() const;
    BOOL GetDimensions(UINT* pWidth, UINT* pHeight) const;

    int colorCount() const { return m_nColors; }

protected:
    BOOL LoadResource();
    static int ComputePaletteSize(int bitCount);
    BOOL MakePalette();

private:
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(m_info.data()); }
    bool hasPicture() const { return !m_info.empty(); }
    COLORREF backgroundColour() const;
    void drawPicture(CDC* pDC, const CRect& rect, CPalette* palette);

    UINT m_nResID = 0;
    const BYTE* m_pResData = nullptr;
    RGBQUAD* m_pColors = nullptr;
    const BYTE* m_pBits = nullptr;
    // The private copy of the header and the colour table.
    std::vector<BYTE> m_info;
    int m_nColors = 0;
    CPalette m_palette;
};
