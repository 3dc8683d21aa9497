#include "app/Duve/setup/CSetupLocation.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/CableTexts.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableSetupLocation.h"

BEGIN_MESSAGE_MAP(CSetupLocation, CDialog)
    ON_EN_CHANGE(IDC_LOCATION_TEXT, OnTextChanged)
    ON_LBN_SELCHANGE(IDC_LOCATION_LIST, OnListChanged)
    ON_BN_CLICKED(IDC_LOCATION_ADD, OnAdd)
    ON_BN_CLICKED(IDC_LOCATION_DELETE, OnDelete)
END_MESSAGE_MAP()

CSetupLocation::CSetupLocation(CWnd* parent, CSerializableSetupLocation* locations, CWnd* target)
    : CDialog(IDD_SETUP_LOCATION, parent), m_pLocations(locations), m_pTarget(target)
{
}

BOOL CSetupLocation::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LOCATION_LIST, this);
    if (m_pTarget && m_pLocations) {
        for (const auto& location : m_pLocations->Locations())
            m_list.AddString(location);
    }
    SendDlgItemMessage(IDC_LOCATION_TEXT, EM_LIMITTEXT, kLongestLocation, 0);
    SetDlgItemText(IDC_LOCATION_TEXT, m_pTarget ? m_pTarget->GetWindowText() : CString());
    OnTextChanged();
    return TRUE;
}

CString CSetupLocation::text() const
{
    CString value;
    GetDlgItemText(IDC_LOCATION_TEXT, value);
    return value;
}

void CSetupLocation::enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

void CSetupLocation::OnTextChanged()
{
    const CString typed = text();
    const int entry = typed.IsEmpty() ? -1 : m_list.FindStringExact(-1, typed);
    if (entry >= 0)
        m_list.SetCurSel(entry);
    enable(IDC_LOCATION_ADD, entry < 0 && !typed.IsEmpty());
    enable(IDC_LOCATION_DELETE, entry >= 0);
    enable(IDOK, entry >= 0);
}

void CSetupLocation::OnListChanged()
{
    CString chosen;
    if (m_list.GetCurSel() >= 0)
        m_list.GetText(m_list.GetCurSel(), chosen);
    SetDlgItemText(IDC_LOCATION_TEXT, chosen);
}

bool CSetupLocation::validate()
{
    if (!cable_texts::HasInvalidCharacters(text()))
        return true;
    if (m_warning)
        m_warning(CSetupPage::LoadText(IDS_INVALID_CHARACTERS));
    GetDlgItem(IDC_LOCATION_TEXT)->SetFocus();
    return false;
}

void CSetupLocation::OnAdd()
{
    if (!validate() || text().IsEmpty())
        return;
    const CString added = text();
    m_list.AddString(added);
    SetDlgItemText(IDC_LOCATION_TEXT, added);
    OnTextChanged();
}

void CSetupLocation::OnDelete()
{
    const int entry = m_list.FindStringExact(-1, text());
    if (entry >= 0)
        m_list.DeleteString(static_cast<UINT>(entry));
    CString first;
    if (m_list.GetCount() > 0)
        m_list.GetText(0, first);
    SetDlgItemText(IDC_LOCATION_TEXT, first);
}

void CSetupLocation::OnOK()
{
    if (!validate())
        return;
    if (m_pLocations) {
        auto& locations = m_pLocations->Locations();
        locations.clear();
        for (int entry = 0; entry < m_list.GetCount(); ++entry) {
            CString location;
            m_list.GetText(entry, location);
            locations.push_back(location);
        }
    }
    if (m_pTarget)
        m_pTarget->SetWindowText(text());
    EndDialog(IDOK);
}
