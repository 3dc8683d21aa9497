/*
 * A touch posts kOpenKeyboard to the edit itself, and the handler of that message runs the
 * keyboard as a modal dialog, after the mouse message has been dealt with. m_bKeyboardOpen is set
 * for as long as the dialog runs, so further requests are dropped meanwhile.
 */
#include "app/Duve/core/CQvtAlphaNumEdit.h"

#include "app/Duve/core/CQvtKeyBoard.h"
#include "app/Duve/core/ProgramStrings.h"
#include "ruro/Ruro/KeyboardType.h"
#include "ruro/Ruro/RuroMessages.h"

BEGIN_MESSAGE_MAP(CQvtAlphaNumEdit, CValidateAlphaNumEdit)
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(kOpenKeyboard, OnOpenKeyboard)
    ON_CONTROL_REFLECT(EN_MAXTEXT, OnMaxText)
END_MESSAGE_MAP()

void CQvtAlphaNumEdit::SayFull(CEdit& field)
{
    CString text;
    text.Format(ProgramString(kFieldFullText, "This field takes at most %d characters.").c_str(),
        static_cast<int>(field.GetLimitText()));
    field.ShowBalloonTip(nullptr, text);
}

void CQvtAlphaNumEdit::OnLButtonDown(UINT flags, CPoint point)
{
    CValidateAlphaNumEdit::OnLButtonDown(flags, point);
    if (IsWindowEnabled() && !isReadOnly() && !m_bKeyboardOpen && ruro_GetKeyBoardType() != kNoKeyboard)
        PostMessage(kOpenKeyboard, 0, 0);
}

LRESULT CQvtAlphaNumEdit::OnOpenKeyboard(WPARAM, LPARAM)
{
    const UINT type = ruro_GetKeyBoardType();
    // The conditions are tested again because they can change between the post and its handling:
    // two quick touches can queue two messages.
    if (m_bKeyboardOpen || !IsWindowEnabled() || type == kNoKeyboard)
        return 0;
    m_bKeyboardOpen = TRUE;
    CQvtKeyBoard keyboard(this);
    keyboard.SetKeyBoardType(type);
    const INT_PTR result = keyboard.DoModal();
    m_bKeyboardOpen = FALSE;
    if (result == IDOK)
        reportEntry(kEntryFromKeyboard);
    // The modal loop handles other messages too, so the edit's window may be gone by now.
    if (IsWindow(m_hWnd))
        SetFocus();
    return 0;
}
