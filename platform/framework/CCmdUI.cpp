/*
 * Passes state changes on to the control in m_pOther, if there is one, and lets DoUpdate ask a
 * target for that state through OnCmdMsg.
 */
#include "platform/framework/CCmdUI.h"

#include "platform/controls/ControlConstants.h"
#include "platform/framework/CWnd.h"

void CCmdUI::Enable(BOOL on)
{
    if (m_pOther)
        m_pOther->EnableWindow(on);
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check)
{
    if (m_pOther)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

void CCmdUI::SetText(LPCTSTR text)
{
    if (m_pOther)
        m_pOther->SetWindowText(text);
}

bool CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler)
{
    if (!target)
        return false;
    m_bEnableChanged = false;
    m_bContinueRouting = false;
    // A handler that calls ContinueRouting counts as not having handled the update.
    bool handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr) && !m_bContinueRouting;
    // An Enable call made by a handler stands, even if routing continues.
    if (handled || !disableIfNoHandler || m_bEnableChanged)
        return handled;
    AFX_CMDHANDLERINFO info;
    // With info passed, OnCmdMsg looks for a command handler without running it; the element is
    // enabled if one exists.
    Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    return handled;
}
