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
    const HWND landscape = ::GetDlgItem(m_hWnd, kLandscapeRadio);
    ::ShowWindow(landscape, SW_HIDE);
    // The portrait choice takes the middle of the emptied orientation box: halfway to where the
    // landscape choice stood, which the box's frame always clears (a fixed step crossed it).
    RECT box;
    ::GetWindowRect(portrait, &box);
    RECT below;
    ::GetWindowRect(landscape, &below);
    const int step = (below.top - box.top) / 2;
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
    ::MoveWindow(portrait, box.left, box.top + step, box.right - box.left, box.bottom - box.top, TRUE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kPropertiesButton), SW_HIDE);
    return TRUE;
}
