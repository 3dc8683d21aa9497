/*
 * Asks for the name of a colour code: m_name fills the field on opening and takes the typed text
 * only after it passes the checks, so a cancelled dialog leaves it unchanged.
 */
#include "app/Duve/setup/CAddColorCode.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/CableTexts.h"
#include "app/Duve/setup/SetupResource.h"

BEGIN_MESSAGE_MAP(CAddColorCode, CDialog)
    ON_BN_CLICKED(IDC_CODE_NAME_OK, OnConfirm)
    ON_BN_CLICKED(IDC_CODE_NAME_CANCEL, OnDismiss)
END_MESSAGE_MAP()

CAddColorCode::CAddColorCode(CWnd* parent) : CDialog(IDD_ADD_COLOR_CODE, parent) { }

BOOL CAddColorCode::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendDlgItemMessage(IDC_CODE_NAME, EM_LIMITTEXT, kLongestName, 0);
    m_touchFields.Attach(*this, {{IDC_CODE_NAME}});
    SetDlgItemText(IDC_CODE_NAME, m_name);
    return TRUE;
}

void CAddColorCode::OnOK()
{
    CString name;
    GetDlgItemText(IDC_CODE_NAME, name);
    UINT refusal = 0;
    if (name.IsEmpty())
        refusal = IDS_ENTER_CODE_NAME;
    else if (cable_texts::HasInvalidCharacters(name))
        refusal = IDS_INVALID_CHARACTERS;
    if (refusal) {
        // Calling an empty std::function would throw, so without a handler the refusal only
        // returns the focus and keeps the dialog open.
        if (m_warning)
            m_warning(CSetupPage::LoadText(refusal));
        GetDlgItem(IDC_CODE_NAME)->SetFocus();
        return;
    }
    m_name = name;
    EndDialog(IDOK);
}
