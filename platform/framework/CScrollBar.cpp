/*
 * Creates the "ScrollBar" window class through CWnd, with empty window text.
 */
#include "platform/framework/CScrollBar.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("ScrollBar", "", style, rect, parent, id);
}
