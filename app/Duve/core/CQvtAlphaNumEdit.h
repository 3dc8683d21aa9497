#pragma once
// The main program's text edit: a touch on it opens the on-screen keyboard of the configured type,
// titled with the edit's title; the text accepted there is reported as a keyboard entry. Without an
// on-screen keyboard (type NONE) the touch only places the caret. A text typed past the field's
// limit is cut there, and the field says so in a balloon under it.

#include "ruro/Ruro/CValidateAlphaNumEdit.h"

class CQvtAlphaNumEdit : public CValidateAlphaNumEdit {
public:
    // Posted to the edit by its touch: the keyboard opens once the touch has been handled.
    static constexpr UINT kOpenKeyboard = WM_APP + 0x1C5;
    // "This field takes at most %d characters."
    static constexpr UINT kFieldFullText = 61880;

    // Tells the user that `field` holds all the characters it takes.
    static void SayFull(CEdit& field);

    void OnLButtonDown(UINT flags, CPoint point);
    LRESULT OnOpenKeyboard(WPARAM, LPARAM);
    void OnMaxText() { SayFull(*this); }

    DECLARE_MESSAGE_MAP()
};
