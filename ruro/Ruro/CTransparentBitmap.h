#pragma once
// A bitmap drawn with one colour let through, at its size or stretched; the mask and the masked
// picture are kept between drawings so that each drawing is four block copies.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"

class CTransparentBitmap : public CBitmap {
public:
    CTransparentBitmap() = default;
    ~CTransparentBitmap() override;
    CTransparentBitmap(const CTransparentBitmap&) = delete;
    CTransparentBitmap& operator=(const CTransparentBitmap&) = delete;

    virtual void Draw(CDC* pDC, int x, int y);
    virtual void DrawTransparent(CDC* pDC, int x, int y, COLORREF rgbTransparent);
    virtual void StretchTransparent(CDC* pDC, CRect rect, COLORREF rgbTransparent);

private:
    // What the cache was built for; a new colour, size or target builds it again.
    struct CacheKey {
        int width = -1;
        int height = -1;
        COLORREF transparent = CLR_INVALID;
        bool stretched = false;
        bool operator==(const CacheKey&) const = default;
    };

    CSize pictureSize(CDC* pDC) const;
    void buildMasks(CDC* pDC, CBitmap* picture, CSize size, COLORREF rgbTransparent);
    void blendAt(CDC* pDC, int x, int y, CSize size);
    void releaseCache();

    CDC m_dcStretch;
    CBitmap m_bmpStretch;
    CBitmap* m_pOldStretch = nullptr;
    CDC m_dcMask;
    CBitmap m_bmpMask;
    CBitmap* m_pOldMask = nullptr;
    CDC m_dcImage;
    CBitmap m_bmpImage;
    CBitmap* m_pOldImage = nullptr;
    CacheKey m_cache;
};
