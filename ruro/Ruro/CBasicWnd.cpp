#include "ruro/Ruro/CBasicWnd.h"

BEGIN_MESSAGE_MAP(CResizeableWnd, CBasicWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int CResizeableWnd::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    m_resize.InitSize(this);
    return 0;
}

void CResizeableWnd::OnSize(UINT, int, int)
{
    Default();
    m_resize.ResizeIT(this);
}
