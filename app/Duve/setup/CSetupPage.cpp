/*
 * Gives the setup pages their common helpers for string table texts, questions to the user, and
 * reading or changing controls by id. Questions go through the sheet, and combo boxes are bound to
 * their controls as they are asked for.
 */
#include "app/Duve/setup/CSetupPage.h"

#include "app/Duve/setup/CPropertySheetSetup.h"
#include "platform/controls/DialogApi.h"

CSetupPage::CSetupPage(UINT templateId, CPropertySheetSetup* sheet)
    : CCustomPage(templateId, sheet), m_pSheet(sheet), m_nTemplateId(templateId)
{
}

BOOL CSetupPage::OnInitDialog()
{
    const BOOL result = CCustomPage::OnInitDialog();
    SetWindowText(PageName());
    return result;
}

CString CSetupPage::LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

int CSetupPage::ask(UINT textId, UINT style) const { return ask(LoadText(textId), style); }

int CSetupPage::ask(const CString& text, UINT style) const { return m_pSheet->AskUser(text, style); }

void CSetupPage::enable(int id, bool on)
{
    // An id the template lacks is ignored.
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

void CSetupPage::show(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

bool CSetupPage::checked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }

void CSetupPage::check(int id, bool on) { ::CheckDlgButton(m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED); }

CComboBox& CSetupPage::combo(int id)
{
    // The map creates the box on first use and never moves its elements, so returned references
    // stay valid while others are added.
    CComboBox& box = m_combos[id];
    if (!box.GetSafeHwnd())
        box.SubclassDlgItem(static_cast<UINT>(id), this);
    return box;
}

CString CSetupPage::selectedText(int id)
{
    CString text;
    // Without a selection the row is negative.
    const int row = combo(id).GetCurSel();
    if (row >= 0)
        combo(id).GetLBText(row, text);
    return text;
}
