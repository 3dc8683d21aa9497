/*
 * Creates the "msctls_trackbar32" window class through CWnd, with empty window text.
 */
#include "platform/framework/CSliderCtrl.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("msctls_trackbar32", "", style, rect, parent, id);
}
