#include "app/Duve/setup/CPickListDialog.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/CableTexts.h"
#include "app/Duve/setup/SetupResource.h"

CPickListDialog::CPickListDialog(UINT templateId, CWnd* parent, CWnd* target, Controls controls)
    : CDialog(templateId, parent), m_pTarget(target), m_ids(controls)
{
}

void CPickListDialog::FillList(const std::vector<CString>& entries, int longest)
{
    m_list.SubclassDlgItem(m_ids.list, this);
    m_touchFields.Attach(*this, {{m_ids.text}});
    for (const auto& entry : entries)
        m_list.AddString(entry);
    SendDlgItemMessage(m_ids.text, EM_LIMITTEXT, static_cast<WPARAM>(longest), 0);
    SetDlgItemText(m_ids.text, m_pTarget ? m_pTarget->GetWindowText() : CString());
    OnTextChanged();
}

std::vector<CString> CPickListDialog::Entries() const
{
    std::vector<CString> entries;
    for (int entry = 0; entry < m_list.GetCount(); ++entry) {
        CString listed;
        m_list.GetText(entry, listed);
        entries.push_back(listed);
    }
    return entries;
}

CString CPickListDialog::Text() const
{
    CString value;
    GetDlgItemText(m_ids.text, value);
    return value;
}

void CPickListDialog::Enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

BOOL CPickListDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == m_ids.text && code == EN_CHANGE)
        OnTextChanged();
    else if (id == m_ids.list && code == LBN_SELCHANGE)
        OnListChanged();
    else if (id == m_ids.add && code == BN_CLICKED)
        OnAdd();
    else if (id == m_ids.remove && code == BN_CLICKED)
        OnDelete();
    else
        return CDialog::OnCommand(wParam, lParam);
    return TRUE;
}

// An entry of the list, whatever its letter case, is the one the text names.
void CPickListDialog::OnTextChanged()
{
    const CString typed = Text();
    int entry = -1;
    for (int i = 0; !typed.IsEmpty() && i < m_list.GetCount() && entry < 0; ++i) {
        CString listed;
        m_list.GetText(i, listed);
        if (listed.CompareNoCase(typed) == 0)
            entry = i;
    }
    if (entry >= 0)
        m_list.SetCurSel(entry);
    Enable(m_ids.add, entry < 0 && !typed.IsEmpty());
    Enable(m_ids.remove, entry >= 0);
    Enable(IDOK, entry >= 0);
}

void CPickListDialog::OnListChanged()
{
    CString chosen;
    if (m_list.GetCurSel() >= 0)
        m_list.GetText(m_list.GetCurSel(), chosen);
    SetDlgItemText(m_ids.text, chosen);
}

bool CPickListDialog::Validate()
{
    if (!cable_texts::HasInvalidCharacters(Text()))
        return true;
    if (m_warning)
        m_warning(CSetupPage::LoadText(IDS_INVALID_CHARACTERS));
    GetDlgItem(m_ids.text)->SetFocus();
    return false;
}

void CPickListDialog::OnAdd()
{
    if (!Validate() || Text().IsEmpty())
        return;
    const CString added = Text();
    m_list.AddString(added);
    SetDlgItemText(m_ids.text, added);
    OnTextChanged();
}

void CPickListDialog::OnDelete()
{
    const int entry = m_list.FindStringExact(-1, Text());
    if (entry >= 0)
        m_list.DeleteString(static_cast<UINT>(entry));
    CString first;
    if (m_list.GetCount() > 0)
        m_list.GetText(0, first);
    SetDlgItemText(m_ids.text, first);
}
