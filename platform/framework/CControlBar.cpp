/*
 * Gives a bar its default size and, on the idle message, starts the update of its panes.
 */
#include "platform/framework/CControlBar.h"

#include "platform/framework/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDefault; }

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsWindowVisible())
        return 0;
    CWnd* target = GetParentFrame();
    // Commands are routed through the frame; a bar without one uses its direct parent.
    OnUpdateCmdUI(target ? target : GetParent(), static_cast<BOOL>(wParam));
    return 0;
}
