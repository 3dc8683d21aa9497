/*
 * Initializes COM before the base layers are created, and the destructor calls CoUninitialize only
 * after a success, because COM requires the two to balance.
 */
#include "app/Duve/frame/CBasicIpcWnd.h"

#include "platform/server/ComApi.h"

BEGIN_MESSAGE_MAP(CBasicIpcWnd, CBasicCommWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CBasicIpcWnd::~CBasicIpcWnd()
{
    if (m_bComInitialized)
        CoUninitialize();
}

int CBasicIpcWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return -1;
    m_bComInitialized = TRUE;
    OnComInitialized();
    return CBasicCommWnd::OnCreate(cs);
}
