#include "controls/OuterControls/CSysInfo.h"

#include "platform/activex/ScaleUnits.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"

HRESULT CSysInfo::get_ScrollBarSize(float* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<float>(::GetSystemMetrics(SM_CXVSCROLL) * TwipsPerPixelX());
    return S_OK;
}

// In the designer it shows as a framed box; at run time it has nothing to show.
void CSysInfo::OnDraw(CDC* dc, const CRect& bounds)
{
    RECT frame = bounds;
    ::DrawEdge(dc->GetSafeHdc(), &frame, EDGE_RAISED, BF_RECT);
}

void CSysInfo::OnCreateControlWindow()
{
    if (AmbientUserMode())
        ::ShowWindow(m_window.m_hWnd, SW_HIDE);
}
