#pragma once
// The main program's numeric edit: a touch on it opens the on-screen keypad over it, titled with
// the edit's label, when the program has an on-screen keyboard; the accepted value is reported as a
// keyboard entry. Emptied, it reads 0 once it loses the focus.

#include "ruro/Ruro/CValidateNumericEdit.h"

class CQvtNumericEdit : public CValidateNumericEdit {
public:
    // Posted to the edit by its touch: the keypad opens once the touch has been handled.
    static constexpr UINT kOpenKeypad = WM_APP + 0x1C4;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnKillFocus(CWnd* newFocus);
    LRESULT OnOpenKeypad(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};
