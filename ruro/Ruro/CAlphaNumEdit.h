#pragma once
// The text field: clicks and keys are passed to the parent after the edit has handled them.

#include "ruro/Ruro/CEditSoft.h"
#include "platform/framework/MessageMap.h"

class CAlphaNumEdit : public CEditSoft {
public:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnSysKeyDown(UINT key, UINT repeat, UINT flags) { OnKeyDown(key, repeat, flags); }
    void OnSysKeyUp(UINT key, UINT repeat, UINT flags) { OnKeyUp(key, repeat, flags); }

    // The bodies the numeric field shares: the default handling, then 1571 or 1572 to the parent.
    static void notifyButton(CWnd& edit, UINT message);

    DECLARE_MESSAGE_MAP()
};
