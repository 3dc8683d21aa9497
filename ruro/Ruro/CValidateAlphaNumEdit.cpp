#include "ruro/Ruro/CValidateAlphaNumEdit.h"

#include "ruro/Ruro/RuroMessages.h"

BEGIN_MESSAGE_MAP(CValidateAlphaNumEdit, CAlphaNumEdit)
    ON_WM_KILLFOCUS()
    // The key asked about travels in wParam.
    DUVE_ON_MESSAGE_CALL(WM_GETDLGCODE, return self->OnGetDlgCode(wParam);)
END_MESSAGE_MAP()

void CValidateAlphaNumEdit::OnKillFocus(CWnd*)
{
    Default();
    if (isReadOnly() || m_bKeyboardOpen)
        return;
    reportEntry(kEntryFocusLost);
}

UINT CValidateAlphaNumEdit::OnGetDlgCode(WPARAM key)
{
    if (!isReadOnly() && key == VK_RETURN)
        reportEntry(m_bInSoftKeyboard ? kEntryFromKeyboard : kEntryEnter);
    return static_cast<UINT>(Default());
}
