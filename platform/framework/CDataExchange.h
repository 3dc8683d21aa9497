#pragma once
// The state of one data exchange between a window's controls and its members (UpdateData): the
// direction and the control last exchanged, which a failed validation gives the focus to.

#include "platform/framework/CUserException.h"
#include "platform/win/WinTypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd) { }

    // The control with this id, remembered as the last one exchanged; Fail when there is none.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Gives the last control the focus (an edit's text selected) and throws CUserException.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    bool m_bEditLastControl = false;
};
