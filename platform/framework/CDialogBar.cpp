/*
 * Turns a dialog template into a child bar of a frame, passes its controls' commands to the parent
 * and updates their state from the parent's handlers. The window is made with a minimal procedure
 * and subclassed only afterwards, so the bar's message handling starts once creation is complete.
 */
#include "platform/framework/CDialogBar.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/resources/ResourceApi.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

INT_PTR barDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE for WM_INITDIALOG keeps the default focus handling; FALSE leaves other messages to the
    // dialog manager.
    return message == WM_INITDIALOG;
}

} // namespace

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    return create(parent, MAKEINTRESOURCEW(static_cast<WORD>(templateId)), style, id);
}

BOOL CDialogBar::Create(CWnd* parent, LPCTSTR templateName, UINT style, UINT id)
{
    auto wide = CString(templateName).toUtf16();
    return create(parent, wide.c_str(), style, id);
}

BOOL CDialogBar::create(CWnd* parent, LPCWSTR name, UINT style, UINT id)
{
    // A bar that already has a window is refused.
    if (!parent || m_hWnd)
        return FALSE;
    auto dialogTemplate = AfxLoadDialogTemplate(name);
    if (!dialogTemplate)
        return FALSE;
    // The bar is a child, visible as its style says, whatever the template's own style.
    dialogTemplate->style = (dialogTemplate->style & ~(WS_POPUP | WS_CAPTION | WS_VISIBLE)) | WS_CHILD |
                            (style & WS_VISIBLE);
    auto hwnd = CreateDialogFromTemplate(*dialogTemplate, AfxFindResourceHandle(name, RT_DIALOG), parent->m_hWnd,
                                         &barDialogProc, 0);
    if (!hwnd || !SubclassWindow(hwnd))
        return FALSE;
    SetDlgCtrlID(static_cast<int>(id));
    m_dwStyle = style & CBRS_ALL;
    CRect rect;
    GetWindowRect(&rect);
    // The size the template gave the window is recorded before RecalcLayout makes the frame
    // arrange its bars.
    m_sizeDefault = CSize(rect.Width(), rect.Height());
    if (auto* frame = dynamicDowncast<CFrameWnd>(parent))
        frame->RecalcLayout();
    return TRUE;
}

// The controls' commands are the frame's to handle.
BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* owner = GetParent();
    if (!owner)
        return FALSE;
    // The parent's answer is dropped: the command counts as handled whether or not the parent
    // acted on it.
    owner->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

void CDialogBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto id = ::GetDlgCtrlID(child);
        // Controls without a usable id are skipped: 0xFFFF is the 16-bit form of -1, the customary
        // id of static controls.
        if (id <= 0 || id == 0xFFFF)
            continue;
        // Static text has no command of its own: it is left as it is.
        if (::SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)
            continue;
        CCmdUI state;
        state.m_nID = static_cast<UINT>(id);
        state.m_pOther = CWnd::FromHandle(child);
        state.DoUpdate(target, disableIfNoHandler);
    }
}
