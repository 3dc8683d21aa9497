#pragma once
// The main program's text edit: a touch on it opens the on-screen keyboard of the configured type,
// titled with the edit's title; the text accepted there is reported as a keyboard entry. Without an
// on-screen keyboard (type NONE) the touch only places the caret.

#include "ruro/Ruro/CValidateAlphaNumEdit.h"

class CQvtAlphaNumEdit : public CValidateAlphaNumEdit {
public:
    // Posted to the edit by its touch: the keyboard opens once the touch has been handled.
    static constexpr UINT kOpenKeyboard = WM_APP + 0x1C5;

    void OnLButtonDown(UINT flags, CPoint point);
    LRESULT OnOpenKeyboard(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};
