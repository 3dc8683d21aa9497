#include "ruro/Ruro/CValidateNumericEdit.h"

#include "ruro/Ruro/RuroMessages.h"

BEGIN_MESSAGE_MAP(CValidateNumericEdit, CNumericEdit)
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDOWN()
    DUVE_ON_MESSAGE_CALL(WM_GETDLGCODE, return self->OnGetDlgCode(wParam);)
END_MESSAGE_MAP()

void CValidateNumericEdit::OnSetFocus(CWnd* oldFocus)
{
    CNumericEdit::OnSetFocus(oldFocus);
    m_strLastValid = GetWindowText();
}

void CValidateNumericEdit::OnKillFocus(CWnd* newFocus)
{
    CNumericEdit::OnKillFocus(newFocus);
    if (isReadOnly())
        return;
    if (!m_bKeyboardOpen)
        reportEntry(kEntryFocusLost);
    CString value = GetWindowText();
    if (value.IsEmpty() || !m_bCheck || m_bInMessage) {
        m_bCheck = TRUE;
        return;
    }
    if (!IsValidValue(value, TRUE)) {
        SetWindowText(m_strLastValid);
        SetFocus();
    }
}

UINT CValidateNumericEdit::OnGetDlgCode(WPARAM key)
{
    if (!isReadOnly() && key == VK_RETURN) {
        reportEntry(m_bInKeypad ? kEntryFromKeyboard : kEntryEnter);
        CString value = GetWindowText();
        if (!IsValidValue(value, TRUE)) {
            SetWindowText(m_strLastValid);
            prepareText();
        }
    }
    return CNumericEdit::OnGetDlgCode(key);
}
