#include "app/Duve/setup/COTDRCommonListBox.h"

#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableSetup.h"

COTDRCommonListBox::COTDRCommonListBox(CWnd* parent, CSerializableSetup* source, CWnd* target, CString title,
    int longest)
    : CPickListDialog(IDD_COMMON_LIST, parent, target,
          { IDC_COMMON_LIST_TEXT, IDC_COMMON_LIST, IDC_COMMON_LIST_ADD, IDC_COMMON_LIST_DELETE }),
      m_pSource(source), m_title(std::move(title)), m_longest(longest)
{
}

BOOL COTDRCommonListBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    std::vector<CString> entries;
    if (m_pSource) {
        for (LONG entry = 0; entry < m_pSource->GetCount(); ++entry)
            entries.push_back(m_pSource->GetEntry(entry));
    }
    SetWindowText(m_title);
    FillList(entries, m_longest);
    return TRUE;
}

void COTDRCommonListBox::writeBack()
{
    if (!m_pSource)
        return;
    m_pSource->Clear();
    for (const auto& entry : Entries())
        m_pSource->AddEntry(entry);
}

void COTDRCommonListBox::OnOK()
{
    if (!Validate() || !m_pTarget)
        return;
    writeBack();
    m_pTarget->SetWindowText(Text());
    EndDialog(IDOK);
}

void COTDRCommonListBox::OnCancel()
{
    writeBack();
    EndDialog(IDCANCEL);
}
