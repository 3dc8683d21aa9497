/*
 * Shows message boxes through the application object when there is one, and directly otherwise.
 * Both ways end in plainBox, which supplies the owner window and the caption.
 */
#include "platform/framework/AfxMessageBox.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"

namespace {

int plainBox(LPCTSTR text, UINT type)
{
    return ::MessageBoxA(AfxMessageBoxOwner(), text ? text : "", AfxGetAppName(), type);
}

} // namespace

HWND AfxMessageBoxOwner()
{
    HWND owner = CWnd::GetSafeOwner();
    return owner ? owner : ::GetActiveWindow();
}

int CWinApp::DoMessageBox(LPCTSTR prompt, UINT type, UINT)
{
    return plainBox(prompt, type);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT promptId)
{
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(text, type, promptId);
    return plainBox(text, type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(promptId);
    // A help id of UINT(-1), the default, makes the string's own id serve as the help context.
    return AfxMessageBox(text, type, helpId == UINT(-1) ? promptId : helpId);
}
