/*
 * Finds the control for an exchange by its id and records it, so that a later Fail can focus it
 * and abandon the exchange by exception.
 */
#include "platform/framework/CDataExchange.h"

#include "platform/controls/ControlConstants.h"
#include "platform/framework/CWnd.h"

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    m_hWndLastControl = control;
    m_bEditLastControl = false;
    if (!control)
        Fail();
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    // Must follow PrepareCtrl, which clears this flag.
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}
