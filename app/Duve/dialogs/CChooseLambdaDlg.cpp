/*
 * Fills a drop-down list with the wavelengths handed over before the dialog opens, and copies each
 * new choice into a member, so that the index can be read without asking the control.
 */
#include "app/Duve/dialogs/CChooseLambdaDlg.h"

#include "app/Duve/dialogs/DialogsResource.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CChooseLambdaDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_CHOOSE_LAMBDA_LIST, OnSelectionChange)
END_MESSAGE_MAP()

CChooseLambdaDlg::CChooseLambdaDlg(CWnd* parent) : CDialog(kTemplate, parent) { }

void CChooseLambdaDlg::SetWavelengths(const std::vector<double>* nanometres)
{
    if (nanometres)
        m_pWavelengths = nanometres;
}

BOOL CChooseLambdaDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_combo.SubclassDlgItem(IDC_CHOOSE_LAMBDA_LIST, this);
    if (m_pWavelengths) {
        for (const double wavelength : *m_pWavelengths) {
            char text[32];
            std::snprintf(text, sizeof text, "%.0f nm", wavelength);
            m_combo.AddString(text);
        }
    }
    m_combo.SetCurSel(0);
    m_nSelected = 0;
    return TRUE;
}

// No Cancel: closing the dialog any other way keeps the last choice.
void CChooseLambdaDlg::OnSelectionChange()
{
    // GetCurSel gives a negative value when nothing is selected; the last valid index then stays.
    if (const int selected = m_combo.GetCurSel(); selected >= 0)
        m_nSelected = selected;
}
