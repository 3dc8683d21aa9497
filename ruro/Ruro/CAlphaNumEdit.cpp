#include "ruro/Ruro/CAlphaNumEdit.h"

#include "ruro/Ruro/RuroMessages.h"

BEGIN_MESSAGE_MAP(CAlphaNumEdit, CEditSoft)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYUP()
END_MESSAGE_MAP()

void CAlphaNumEdit::notifyButton(CWnd& edit, UINT message)
{
    edit.Default();
    if (HWND parent = ::GetParent(edit.GetSafeHwnd()))
        ::SendMessageW(parent, message, 0, 0);
}

void CAlphaNumEdit::OnLButtonDown(UINT, CPoint) { notifyButton(*this, RURO_WM_EDIT_LBUTTONDOWN); }
void CAlphaNumEdit::OnLButtonDblClk(UINT, CPoint) { notifyButton(*this, RURO_WM_EDIT_LBUTTONDBLCLK); }

void CAlphaNumEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    Default();
    if (HWND parent = ::GetParent(GetSafeHwnd()))
        ::SendMessageW(parent, RURO_WM_EDIT_KEYDOWN, key, MAKELONG(repeat, flags));
}

void CAlphaNumEdit::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    Default();
    if (HWND parent = ::GetParent(GetSafeHwnd()))
        ::SendMessageW(parent, RURO_WM_EDIT_KEYUP, key, MAKELONG(repeat, flags));
}
