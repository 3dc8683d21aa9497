#include "app/Duve/setup/CQvtNumericEdit.h"

#include "ruro/Ruro/CKeyPad.h"
#include "ruro/Ruro/KeyboardType.h"
#include "ruro/Ruro/RuroMessages.h"

BEGIN_MESSAGE_MAP(CQvtNumericEdit, CValidateNumericEdit)
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(kOpenKeypad, OnOpenKeypad)
END_MESSAGE_MAP()

void CQvtNumericEdit::OnLButtonDown(UINT flags, CPoint point)
{
    CValidateNumericEdit::OnLButtonDown(flags, point);
    if (IsWindowEnabled() && !isReadOnly() && !m_bKeyboardOpen && ruro_GetKeyBoardType() != kNoKeyboard)
        PostMessage(kOpenKeypad, 0, 0);
}

void CQvtNumericEdit::OnKillFocus(CWnd* newFocus)
{
    // A number the user emptied is a zero, which the validation then takes or refuses; a field
    // that had nothing to show when it took the focus is left empty.
    if (!isReadOnly() && GetWindowTextLength() == 0 && !m_strLastValid.IsEmpty())
        SetWindowText("0");
    CValidateNumericEdit::OnKillFocus(newFocus);
}

LRESULT CQvtNumericEdit::OnOpenKeypad(WPARAM, LPARAM)
{
    if (m_bKeyboardOpen || !IsWindowEnabled() || ruro_GetKeyBoardType() == kNoKeyboard)
        return 0;
    m_bKeyboardOpen = TRUE;
    CKeyPad keypad(this);
    const INT_PTR result = keypad.DoModal();
    m_bKeyboardOpen = FALSE;
    if (result == IDOK) {
        // The value was accepted: the edit and its owner finish the entry as on a focus loss.
        reportEntry(kEntryFromKeyboard);
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_KILLFOCUS), reinterpret_cast<LPARAM>(m_hWnd));
    }
    return 0;
}
