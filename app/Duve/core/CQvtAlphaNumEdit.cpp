#include "app/Duve/core/CQvtAlphaNumEdit.h"

#include "ruro/Ruro/CKeyBoard.h"
#include "ruro/Ruro/RuroMessages.h"

BEGIN_MESSAGE_MAP(CQvtAlphaNumEdit, CValidateAlphaNumEdit)
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(kOpenKeyboard, OnOpenKeyboard)
END_MESSAGE_MAP()

void CQvtAlphaNumEdit::OnLButtonDown(UINT flags, CPoint point)
{
    CValidateAlphaNumEdit::OnLButtonDown(flags, point);
    if (IsWindowEnabled() && !isReadOnly() && !m_bKeyboardOpen)
        PostMessage(kOpenKeyboard, 0, 0);
}

LRESULT CQvtAlphaNumEdit::OnOpenKeyboard(WPARAM, LPARAM)
{
    if (m_bKeyboardOpen || !IsWindowEnabled())
        return 0;
    m_bKeyboardOpen = TRUE;
    CKeyBoard keyboard(this);
    const INT_PTR result = keyboard.DoModal();
    m_bKeyboardOpen = FALSE;
    if (result == IDOK)
        reportEntry(kEntryFromKeyboard);
    return 0;
}
