/*
 * Fills the pick list with the stored locations when the dialog opens. Once the entry validates,
 * OK replaces the stored list with the dialog's entries and then hands the chosen text to the
 * target window.
 */
#include "app/Duve/setup/CSetupLocation.h"

#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableSetupLocation.h"

CSetupLocation::CSetupLocation(CWnd* parent, CSerializableSetupLocation* locations, CWnd* target)
    : CPickListDialog(IDD_SETUP_LOCATION, parent, target,
          { IDC_LOCATION_TEXT, IDC_LOCATION_LIST, IDC_LOCATION_ADD, IDC_LOCATION_DELETE }),
      m_pLocations(locations)
{
}

BOOL CSetupLocation::OnInitDialog()
{
    CDialog::OnInitDialog();
    std::vector<CString> locations;
    // Without a target or a record the list starts empty.
    if (m_pTarget && m_pLocations)
        locations.assign(m_pLocations->Locations().begin(), m_pLocations->Locations().end());
    FillList(locations, kLongestLocation);
    return TRUE;
}

void CSetupLocation::OnOK()
{
    if (!Validate())
        return;
    // The stored list is emptied first, so entries deleted in the dialog vanish from it too.
    if (m_pLocations) {
        auto& locations = m_pLocations->Locations();
        locations.clear();
        for (const auto& location : Entries())
            locations.push_back(location);
    }
    if (m_pTarget)
        m_pTarget->SetWindowText(Text());
    EndDialog(IDOK);
}
