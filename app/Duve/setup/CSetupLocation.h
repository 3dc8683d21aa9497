#pragma once
// The "Location" dialog of the cable page: chooses a location for end A or B from the location
// pick list, which it can add to and delete from. OK is possible only for a text of the list; it
// writes the list back in its sorted order and the choice into the page's edit.

#include "app/Duve/setup/CPickListDialog.h"

class CSerializableSetupLocation;

class CSetupLocation : public CPickListDialog {
public:
    static constexpr int kLongestLocation = 29;

    CSetupLocation(CWnd* parent, CSerializableSetupLocation* locations, CWnd* target);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSerializableSetupLocation* m_pLocations;
};
