/*
 * Prepares the print progress dialog as it opens; the animation path is read only at that moment,
 * so it has to be set beforehand.
 */
#include "app/Duve/mainwin/CDialogPrintProgress.h"

#include "platform/win/WinApi.h"

BOOL CDialogPrintProgress::OnInitDialog()
{
    SetAutoResizeFlag(TRUE);
    CResizeableDialog::OnInitDialog();
    const HFONT font = GetFontHandle();
    // Walks the direct children only, giving each the dialog's font.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    m_strTitle.LoadString(kTitleText);
    SetWindowText(m_strTitle);
    // A missing clip leaves the animation empty; the dialog works without it.
    if (m_animation.SubclassDlgItem(kAnimation, this) && !m_strAnimationFile.IsEmpty())
        m_animation.Open(m_strAnimationFile);
    return TRUE;
}
