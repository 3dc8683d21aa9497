#include "ruro/Ruro/CPrinterDialogPortrait.h"

#include "platform/controls/PrintDialogApi.h"
#include "platform/win/WinApi.h"

IMPLEMENT_DYNAMIC(CPrinterDialogPortrait, CPrintDialog)

CPrinterDialogPortrait::CPrinterDialogPortrait(BOOL printSetupOnly, DWORD flags, CWnd* parent)
    : CPrintDialog(printSetupOnly, flags, parent)
{
}

BOOL CPrinterDialogPortrait::OnInitDialog()
{
    CPrintDialog::OnInitDialog();
    const HWND portrait = ::GetDlgItem(m_hWnd, kPortraitRadio);
    ::SendMessageW(portrait, BM_SETCHECK, 1, 0);
    ::ShowWindow(::GetDlgItem(m_hWnd, kLandscapeRadio), SW_HIDE);
    // The portrait choice takes the middle of the emptied orientation box.
    RECT box;
    ::GetWindowRect(portrait, &box);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
    ::MoveWindow(portrait, box.left, box.top + 25, box.right - box.left, box.bottom - box.top, TRUE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kPropertiesButton), SW_HIDE);
    return TRUE;
}
