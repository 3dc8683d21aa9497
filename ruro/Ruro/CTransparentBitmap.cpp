#include "ruro/Ruro/CTransparentBitmap.h"

namespace {

// Destination AND NOT source: the mask's white pixels become black in the image.
constexpr DWORD kAndNotSource = 0x00220326;

} // namespace

CTransparentBitmap::~CTransparentBitmap() { releaseCache(); }

void CTransparentBitmap::releaseCache()
{
    if (m_dcStretch.GetSafeHdc() && m_pOldStretch)
        m_dcStretch.SelectObject(m_pOldStretch);
    if (m_dcMask.GetSafeHdc() && m_pOldMask)
        m_dcMask.SelectObject(m_pOldMask);
    if (m_dcImage.GetSafeHdc() && m_pOldImage)
        m_dcImage.SelectObject(m_pOldImage);
    m_pOldStretch = m_pOldMask = m_pOldImage = nullptr;
    m_bmpStretch.DeleteObject();
    m_bmpMask.DeleteObject();
    m_bmpImage.DeleteObject();
    m_dcStretch.DeleteDC();
    m_dcMask.DeleteDC();
    m_dcImage.DeleteDC();
    m_cache = CacheKey{};
}

CSize CTransparentBitmap::pictureSize(CDC* pDC) const
{
    BITMAP info{};
    GetBitmap(&info);
    POINT size{info.bmWidth, info.bmHeight};
    pDC->DPtoLP(&size);
    return CSize(size.x, size.y);
}

void CTransparentBitmap::Draw(CDC* pDC, int x, int y)
{
    CSize size = pictureSize(pDC);
    CDC source;
    source.CreateCompatibleDC(pDC);
    CBitmap* previous = source.SelectObject(this);
    pDC->BitBlt(x, y, size.cx, size.cy, &source, 0, 0, SRCCOPY);
    source.SelectObject(previous);
}

void CTransparentBitmap::buildMasks(CDC* pDC, CBitmap* picture, CSize size, COLORREF rgbTransparent)
{
    CDC source;
    source.CreateCompatibleDC(pDC);
    CBitmap* previousSource = source.SelectObject(picture);
    m_dcMask.CreateCompatibleDC(pDC);
    m_bmpMask.CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    m_pOldMask = m_dcMask.SelectObject(&m_bmpMask);
    source.SetBkColor(rgbTransparent);
    m_dcMask.BitBlt(0, 0, size.cx, size.cy, &source, 0, 0, SRCCOPY);
    m_dcImage.CreateCompatibleDC(pDC);
    m_bmpImage.CreateCompatibleBitmap(pDC, size.cx, size.cy);
    m_pOldImage = m_dcImage.SelectObject(&m_bmpImage);
    m_dcImage.BitBlt(0, 0, size.cx, size.cy, &source, 0, 0, SRCCOPY);
    m_dcImage.SetBkColor(RGB(255, 255, 255));
    m_dcImage.SetTextColor(RGB(0, 0, 0));
    m_dcImage.BitBlt(0, 0, size.cx, size.cy, &m_dcMask, 0, 0, kAndNotSource);
    source.SelectObject(previousSource);
}

void CTransparentBitmap::blendAt(CDC* pDC, int x, int y, CSize size)
{
    CDC work;
    work.CreateCompatibleDC(pDC);
    CBitmap scratch;
    scratch.CreateCompatibleBitmap(pDC, size.cx, size.cy);
    CBitmap* previous = work.SelectObject(&scratch);
    work.BitBlt(0, 0, size.cx, size.cy, pDC, x, y, SRCCOPY);
    work.SetBkColor(RGB(255, 255, 255));
    work.SetTextColor(RGB(0, 0, 0));
    work.BitBlt(0, 0, size.cx, size.cy, &m_dcMask, 0, 0, SRCAND);
    work.BitBlt(0, 0, size.cx, size.cy, &m_dcImage, 0, 0, SRCINVERT);
    pDC->BitBlt(x, y, size.cx, size.cy, &work, 0, 0, SRCCOPY);
    work.SelectObject(previous);
}

void CTransparentBitmap::DrawTransparent(CDC* pDC, int x, int y, COLORREF rgbTransparent)
{
    CSize size = pictureSize(pDC);
    CacheKey key{size.cx, size.cy, rgbTransparent, false};
    if (!(key == m_cache)) {
        releaseCache();
        buildMasks(pDC, this, size, rgbTransparent);
        m_cache = key;
    }
    blendAt(pDC, x, y, size);
}

void CTransparentBitmap::StretchTransparent(CDC* pDC, CRect rect, COLORREF rgbTransparent)
{
    CSize target(rect.Width(), rect.Height());
    CacheKey key{target.cx, target.cy, rgbTransparent, true};
    if (!(key == m_cache)) {
        releaseCache();
        CSize size = pictureSize(pDC);
        CDC source;
        source.CreateCompatibleDC(pDC);
        CBitmap* previous = source.SelectObject(this);
        m_dcStretch.CreateCompatibleDC(pDC);
        m_bmpStretch.CreateCompatibleBitmap(pDC, target.cx, target.cy);
        m_pOldStretch = m_dcStretch.SelectObject(&m_bmpStretch);
        m_dcStretch.StretchBlt(0, 0, target.cx, target.cy, &source, 0, 0, size.cx, size.cy, SRCCOPY);
        source.SelectObject(previous);
        // The mask is taken from the stretched copy, which must not stay selected elsewhere meanwhile.
        m_dcStretch.SelectObject(m_pOldStretch);
        buildMasks(pDC, &m_bmpStretch, target, rgbTransparent);
        m_pOldStretch = m_dcStretch.SelectObject(&m_bmpStretch);
        m_cache = key;
    }
    blendAt(pDC, rect.left, rect.top, target);
}
