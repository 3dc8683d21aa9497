/*
 * Wraps the system animation control: Create makes the window, and the two Open calls find the
 * module that holds the clip and send both to the control.
 */
#include "platform/framework/CAnimateCtrl.h"

#include "platform/resources/ResourceApi.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

BOOL CAnimateCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("SysAnimate32", "", style, rect, parent, id);
}

BOOL CAnimateCtrl::Open(UINT id)
{
    auto name = MAKEINTRESOURCEW(static_cast<WORD>(id));
    auto module = AfxFindResourceHandle(name, RT_RCDATA);
    return static_cast<BOOL>(SendMessage(ACM_OPENW, reinterpret_cast<WPARAM>(module), reinterpret_cast<LPARAM>(name)));
}

BOOL CAnimateCtrl::Open(LPCTSTR name)
{
    auto wide = CString(name).toUtf16();
    auto module = AfxFindResourceHandle(wide.c_str(), RT_RCDATA);
    // The message carries a pointer into wide, which stays valid because SendMessage returns only
    // after the control has handled it.
    return static_cast<BOOL>(SendMessage(ACM_OPENW, reinterpret_cast<WPARAM>(module), reinterpret_cast<LPARAM>(wide.c_str())));
}
