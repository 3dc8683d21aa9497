#include "app/Duve/setup/COTDREditBox.h"

#include "app/Duve/setup/SetupResource.h"
#include "platform/win/WinApi.h"

COTDREditBox::COTDREditBox(CWnd* parent) : CDialog(IDD_OTDR_EDIT_BOX, parent) { }

BOOL COTDREditBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_EDIT_BOX_PROMPT, m_strPrompt);
    m_edit.SubclassDlgItem(IDC_EDIT_BOX_TEXT, this);
    m_edit.SetTitle(m_strPrompt.GetString());
    m_edit.SendMessage(EM_LIMITTEXT, kLongest);
    // The text set before the window existed: the change notice copies it back unchanged.
    m_edit.SetWindowText(m_strText);
    SetDlgItemText(IDOK, m_strOk);
    SetDlgItemText(IDCANCEL, m_strCancel);
    SendDlgItemMessage(IDC_EDIT_BOX_ICON, STM_SETICON, reinterpret_cast<WPARAM>(m_hIcon), 0);
    return TRUE;
}

BOOL COTDREditBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_EDIT_BOX_TEXT && HIWORD(wParam) == EN_CHANGE) {
        m_edit.GetWindowText(m_strText);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
