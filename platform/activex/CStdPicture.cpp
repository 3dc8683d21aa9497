#include "platform/activex/CStdPicture.h"

#include "platform/activex/ScaleUnits.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/QtImages.h"

CStdPicture::~CStdPicture()
{
    if (!m_own)
        return;
    if (m_bitmap)
        DeleteObject(m_bitmap);
    if (m_icon)
        DestroyIcon(m_icon);
}

bool CStdPicture::Attach(const PICTDESC& description, bool own)
{
    switch (description.picType) {
    case PICTYPE_NONE:
        m_type = PICTYPE_NONE;
        return true;
    case PICTYPE_BITMAP: {
        BITMAP info{};
        if (!description.hbitmap || GetObjectW(description.hbitmap, sizeof info, &info) != sizeof info)
            return false;
        m_type = PICTYPE_BITMAP;
        m_bitmap = description.hbitmap;
        m_palette = description.hpal;
        m_pixels = {info.bmWidth, info.bmHeight};
        break;
    }
    case PICTYPE_ICON: {
        QImage image = imageOfIcon(description.hicon);
        if (image.isNull())
            return false;
        m_type = PICTYPE_ICON;
        m_icon = description.hicon;
        m_pixels = {image.width(), image.height()};
        break;
    }
    default:
        return false;
    }
    m_own = own;
    return true;
}

HRESULT CStdPicture::get_Type(SHORT* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_type;
    return S_OK;
}

HRESULT CStdPicture::get_Width(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = PixelsToHimetric(m_pixels.cx, Axis::Horizontal);
    return S_OK;
}

HRESULT CStdPicture::get_Height(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = PixelsToHimetric(m_pixels.cy, Axis::Vertical);
    return S_OK;
}

HRESULT CStdPicture::get_Handle(HANDLE* handle)
{
    if (!handle)
        return E_POINTER;
    *handle = m_type == PICTYPE_ICON ? static_cast<HANDLE>(m_icon) : static_cast<HANDLE>(m_bitmap);
    return S_OK;
}

HRESULT CStdPicture::get_hPal(HPALETTE* palette)
{
    if (!palette)
        return E_POINTER;
    *palette = m_palette;
    return S_OK;
}

HRESULT CStdPicture::Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy)
{
    if (!dc)
        return E_INVALIDARG;
    if (m_type == PICTYPE_ICON)
        return DrawIconEx(dc, x, y, m_icon, cx, cy, 0, nullptr, DI_NORMAL) ? S_OK : E_FAIL;
    if (m_type != PICTYPE_BITMAP)
        return S_OK;
    HDC source = CreateCompatibleDC(dc);
    if (!source)
        return E_FAIL;
    HGDIOBJ old = SelectObject(source, m_bitmap);
    BOOL drawn = StretchBlt(dc, x, y, cx, cy, source, 0, 0, m_pixels.cx, m_pixels.cy, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    return drawn ? S_OK : E_FAIL;
}
