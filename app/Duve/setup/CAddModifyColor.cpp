/*
 * Edits a colour's full name and abbreviation. The two members fill the fields on opening, and
 * OnOK has refusal check the typed texts before it stores them and closes the dialog. A refused
 * entry leaves the dialog open.
 */
#include "app/Duve/setup/CAddModifyColor.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/CableTexts.h"
#include "app/Duve/setup/SetupResource.h"

BEGIN_MESSAGE_MAP(CAddModifyColor, CDialog)
    ON_BN_CLICKED(IDC_COLOR_OK, OnConfirm)
    ON_BN_CLICKED(IDC_COLOR_CANCEL, OnDismiss)
END_MESSAGE_MAP()

CAddModifyColor::CAddModifyColor(CWnd* parent) : CDialog(IDD_ADD_MODIFY_COLOR, parent) { }

BOOL CAddModifyColor::OnInitDialog()
{
    CDialog::OnInitDialog();
    // An empty title keeps the caption the dialog already has.
    if (!m_title.IsEmpty())
        SetWindowText(m_title);
    SendDlgItemMessage(IDC_COLOR_NAME, EM_LIMITTEXT, kLongestText, 0);
    m_touchFields.Attach(*this, {{IDC_COLOR_NAME}, {IDC_COLOR_ABBREVIATION}});
    SendDlgItemMessage(IDC_COLOR_ABBREVIATION, EM_LIMITTEXT, kLongestText, 0);
    SetDlgItemText(IDC_COLOR_NAME, m_fullName);
    SetDlgItemText(IDC_COLOR_ABBREVIATION, m_abbreviation);
    return TRUE;
}

// The first failing check, in the order the user reads the fields; 0 when both are sound.
std::pair<UINT, int> CAddModifyColor::refusal(const CString& fullName, const CString& abbreviation)
{
    if (fullName.IsEmpty())
        return { IDS_ENTER_COLOR_NAME, IDC_COLOR_NAME };
    if (abbreviation.IsEmpty())
        return { IDS_ENTER_COLOR_ABBREVIATION, IDC_COLOR_ABBREVIATION };
    // Characters are checked only once both fields are filled: a bad name with an empty
    // abbreviation is refused for the abbreviation first.
    if (cable_texts::HasInvalidCharacters(fullName))
        return { IDS_INVALID_CHARACTERS, IDC_COLOR_NAME };
    if (cable_texts::HasInvalidCharacters(abbreviation))
        return { IDS_INVALID_CHARACTERS, IDC_COLOR_ABBREVIATION };
    return { 0, 0 };
}

void CAddModifyColor::OnOK()
{
    CString fullName;
    CString abbreviation;
    GetDlgItemText(IDC_COLOR_NAME, fullName);
    GetDlgItemText(IDC_COLOR_ABBREVIATION, abbreviation);
    // The refusal carries the message and the field at fault, so the focus lands where the
    // correction is needed.
    if (const auto [text, field] = refusal(fullName, abbreviation); text != 0) {
        if (m_warning)
            m_warning(CSetupPage::LoadText(text));
        GetDlgItem(field)->SetFocus();
        return;
    }
    // Both are stored together after all checks, so a refusal never leaves one new and one old.
    m_fullName = fullName;
    m_abbreviation = abbreviation;
    EndDialog(IDOK);
}
