#include "controls/OuterControls/CImageListControl.h"

#include "platform/activex/CPropExchange.h"
#include "platform/activex/PropertyOut.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"

CImageListControl::CImageListControl() : m_images(ComObject<CListImages>::make()) { }

HRESULT CImageListControl::get_ImageWidth(SHORT* pVal) { return valueOut(static_cast<SHORT>(m_images->ImageSize().cx), pVal); }

HRESULT CImageListControl::put_ImageWidth(SHORT newVal)
{
    SIZE size = m_images->ImageSize();
    size.cx = newVal;
    m_images->SetImageSize(size);
    PropertyChanged("ImageWidth");
    return S_OK;
}

HRESULT CImageListControl::get_ImageHeight(SHORT* pVal) { return valueOut(static_cast<SHORT>(m_images->ImageSize().cy), pVal); }

HRESULT CImageListControl::put_ImageHeight(SHORT newVal)
{
    SIZE size = m_images->ImageSize();
    size.cy = newVal;
    m_images->SetImageSize(size);
    PropertyChanged("ImageHeight");
    return S_OK;
}

HRESULT CImageListControl::get_ListImages(IListImages** pVal)
{
    if (!pVal)
        return E_POINTER;
    return m_images->QueryInterface(IID_IListImages, reinterpret_cast<void**>(pVal));
}

void CImageListControl::DoPropExchange(CPropExchange* px)
{
    SIZE size = m_images->ImageSize();
    SHORT width = static_cast<SHORT>(size.cx), height = static_cast<SHORT>(size.cy);
    PX_Short(px, "ImageWidth", width, 0);
    PX_Short(px, "ImageHeight", height, 0);
    if (px->IsLoading())
        m_images->SetImageSize(SIZE{width, height});
}

// In the designer it shows as a framed box; at run time it has nothing to show.
void CImageListControl::OnDraw(CDC* dc, const CRect& bounds)
{
    RECT frame = bounds;
    ::DrawEdge(dc->GetSafeHdc(), &frame, EDGE_RAISED, BF_RECT);
}

void CImageListControl::OnCreateControlWindow()
{
    if (AmbientUserMode())
        ::ShowWindow(m_window.m_hWnd, SW_HIDE);
}
