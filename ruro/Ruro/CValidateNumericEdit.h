#pragma once
// A numeric field that validates at focus loss and on Enter, restoring the text it had when it
// got the focus, and reports entries to its message window (1523).

#include "ruro/Ruro/CNumericEdit.h"

class CValidateNumericEdit : public CNumericEdit {
public:
    void OnSetFocus(CWnd* oldFocus);
    void OnKillFocus(CWnd* newFocus);
    UINT OnGetDlgCode(WPARAM key);

    CString m_strLastValid;
    // FALSE lets one focus loss pass without validation.
    BOOL m_bCheck = TRUE;

    DECLARE_MESSAGE_MAP()
};
