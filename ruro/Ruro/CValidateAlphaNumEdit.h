#pragma once
// A text field that reports focus loss (1523, 2) and Enter (1523, 1 inside a keyboard, else 3).

#include "ruro/Ruro/CAlphaNumEdit.h"

class CValidateAlphaNumEdit : public CAlphaNumEdit {
public:
    void OnKillFocus(CWnd* newFocus);
    UINT OnGetDlgCode(WPARAM key);

    DECLARE_MESSAGE_MAP()
};
