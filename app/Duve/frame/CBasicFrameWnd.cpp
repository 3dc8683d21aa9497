/*
 * Remembers the focused window when the frame is deactivated and gives it the focus on the next
 * activation, if it still exists and m_bRestoreFocus is set; help hit tests are passed to a shared
 * function.
 */
#include "app/Duve/frame/CBasicFrameWnd.h"

#include "platform/framework/AfxRes.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/ContextHelp.h"

BEGIN_MESSAGE_MAP(CBasicFrameWnd, CFrameWnd)
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

void CBasicFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CFrameWnd::OnActivate(state, other, minimized);
    if (state == WA_INACTIVE) {
        m_hLastFocus = ::GetFocus();
        return;
    }
    if (m_hLastFocus && IsWindow(m_hLastFocus) && m_bRestoreFocus)
        ::SetFocus(m_hLastFocus);
}

LRESULT CBasicFrameWnd::OnHelpHitTest(WPARAM, LPARAM point)
{
    return ruroHelpHitTest(this, point);
}
