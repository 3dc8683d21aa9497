#include "app/Duve/core/CQvtAlphaNumEdit.h"

#include "ruro/Ruro/CKeyBoard.h"
#include "ruro/Ruro/KeyboardType.h"
#include "ruro/Ruro/RuroMessages.h"

BEGIN_MESSAGE_MAP(CQvtAlphaNumEdit, CValidateAlphaNumEdit)
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(kOpenKeyboard, OnOpenKeyboard)
END_MESSAGE_MAP()

void CQvtAlphaNumEdit::OnLButtonDown(UINT flags, CPoint point)
{
    CValidateAlphaNumEdit::OnLButtonDown(flags, point);
    if (IsWindowEnabled() && !isReadOnly() && !m_bKeyboardOpen && ruro_GetKeyBoardType() != kNoKeyboard)
        PostMessage(kOpenKeyboard, 0, 0);
}

LRESULT CQvtAlphaNumEdit::OnOpenKeyboard(WPARAM, LPARAM)
{
    const UINT type = ruro_GetKeyBoardType();
    if (m_bKeyboardOpen || !IsWindowEnabled() || type == kNoKeyboard)
        return 0;
    m_bKeyboardOpen = TRUE;
    CKeyBoard keyboard(this);
    keyboard.SetKeyBoardType(type);
    const INT_PTR result = keyboard.DoModal();
    m_bKeyboardOpen = FALSE;
    if (result == IDOK)
        reportEntry(kEntryFromKeyboard);
    if (IsWindow(m_hWnd))
        SetFocus();
    return 0;
}
