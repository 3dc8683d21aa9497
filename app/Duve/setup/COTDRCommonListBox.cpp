#include "app/Duve/setup/COTDRCommonListBox.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/CableTexts.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableSetup.h"

BEGIN_MESSAGE_MAP(COTDRCommonListBox, CDialog)
    ON_EN_CHANGE(IDC_COMMON_LIST_TEXT, OnTextChanged)
    ON_LBN_SELCHANGE(IDC_COMMON_LIST, OnListChanged)
    ON_BN_CLICKED(IDC_COMMON_LIST_ADD, OnAdd)
    ON_BN_CLICKED(IDC_COMMON_LIST_DELETE, OnDelete)
END_MESSAGE_MAP()

COTDRCommonListBox::COTDRCommonListBox(CWnd* parent, CSerializableSetup* source, CWnd* target, CString title,
    int longest)
    : CDialog(IDD_COMMON_LIST, parent), m_pSource(source), m_pTarget(target), m_title(std::move(title)),
      m_longest(longest)
{
}

BOOL COTDRCommonListBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_COMMON_LIST, this);
    if (m_pSource) {
        for (LONG entry = 0; entry < m_pSource->GetCount(); ++entry)
            m_list.AddString(m_pSource->GetEntry(entry));
    }
    SetWindowText(m_title);
    SendDlgItemMessage(IDC_COMMON_LIST_TEXT, EM_LIMITTEXT, static_cast<WPARAM>(m_longest), 0);
    SetDlgItemText(IDC_COMMON_LIST_TEXT, m_pTarget ? m_pTarget->GetWindowText() : CString());
    OnTextChanged();
    return TRUE;
}

CString COTDRCommonListBox::text() const
{
    CString value;
    GetDlgItemText(IDC_COMMON_LIST_TEXT, value);
    return value;
}

void COTDRCommonListBox::enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

// An entry of the list, whatever its letter case, is the one the text names.
void COTDRCommonListBox::OnTextChanged()
{
    const CString typed = text();
    int entry = -1;
    for (int i = 0; !typed.IsEmpty() && i < m_list.GetCount() && entry < 0; ++i) {
        CString listed;
        m_list.GetText(i, listed);
        if (listed.CompareNoCase(typed) == 0)
            entry = i;
    }
    if (entry >= 0)
        m_list.SetCurSel(entry);
    enable(IDC_COMMON_LIST_ADD, entry < 0 && !typed.IsEmpty());
    enable(IDC_COMMON_LIST_DELETE, entry >= 0);
    enable(IDOK, entry >= 0);
}

void COTDRCommonListBox::OnListChanged()
{
    CString chosen;
    if (m_list.GetCurSel() >= 0)
        m_list.GetText(m_list.GetCurSel(), chosen);
    SetDlgItemText(IDC_COMMON_LIST_TEXT, chosen);
}

bool COTDRCommonListBox::validate()
{
    if (!cable_texts::HasInvalidCharacters(text()))
        return true;
    if (m_warning)
        m_warning(CSetupPage::LoadText(IDS_INVALID_CHARACTERS));
    GetDlgItem(IDC_COMMON_LIST_TEXT)->SetFocus();
    return false;
}

void COTDRCommonListBox::OnAdd()
{
    if (!validate() || text().IsEmpty())
        return;
    const CString added = text();
    m_list.AddString(added);
    SetDlgItemText(IDC_COMMON_LIST_TEXT, added);
    OnTextChanged();
}

void COTDRCommonListBox::OnDelete()
{
    const int entry = m_list.FindStringExact(-1, text());
    if (entry >= 0)
        m_list.DeleteString(static_cast<UINT>(entry));
    CString first;
    if (m_list.GetCount() > 0)
        m_list.GetText(0, first);
    SetDlgItemText(IDC_COMMON_LIST_TEXT, first);
}

void COTDRCommonListBox::writeBack()
{
    if (!m_pSource)
        return;
    m_pSource->Clear();
    for (int entry = 0; entry < m_list.GetCount(); ++entry) {
        CString listed;
        m_list.GetText(entry, listed);
        m_pSource->AddEntry(listed);
    }
}

void COTDRCommonListBox::OnOK()
{
    if (!validate() || !m_pTarget)
        return;
    writeBack();
    m_pTarget->SetWindowText(text());
    EndDialog(IDOK);
}

void COTDRCommonListBox::OnCancel()
{
    writeBack();
    EndDialog(IDCANCEL);
}
