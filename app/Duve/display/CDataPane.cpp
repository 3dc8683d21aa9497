/*
 * Paints its whole client area in the system button-face colour, so its window class needs no
 * background brush.
 */
#include "app/Duve/display/CDataPane.h"

#include "platform/framework/CDC.h"
#include "platform/win/WinApi.h"

IMPLEMENT_DYNCREATE(CDataPane, CWnd)

BEGIN_MESSAGE_MAP(CDataPane, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CDataPane::Create(LPCTSTR, LPCTSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context)
{
    // Class and window names passed in are ignored, and a border is masked out of the style.
    return CWnd::Create(AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr), "", style & ~WS_BORDER,
        rect, parent, id, context);
}

BOOL CDataPane::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}
