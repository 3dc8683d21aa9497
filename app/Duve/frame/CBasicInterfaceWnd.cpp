#include "app/Duve/frame/CBasicInterfaceWnd.h"

#include "app/Duve/frame/CSideButtonBar.h"
#include "platform/framework/CStatusBar.h"

BEGIN_MESSAGE_MAP(CBasicInterfaceWnd, CBasicModuleWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CBasicInterfaceWnd::~CBasicInterfaceWnd()
{
    delete m_pStatusBar;
    delete m_pButtonBar;
}

int CBasicInterfaceWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CBasicModuleWnd::OnCreate(cs) == -1)
        return -1;
    if (!CreateStatusBar() || !CreateButtonBar())
        return -1;
    if (m_pButtonBar)
        InitButtonBar();
    if (m_pStatusBar)
        InitStatusBar();
    return 0;
}
