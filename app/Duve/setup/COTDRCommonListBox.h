#pragma once
// The pick-list dialog: edits one pick list of the setup (entries added and deleted) and, on OK,
// puts the chosen entry into the caller's field. Additions and deletions reach the list with
// either button; OK needs an entry of the list.

#include "app/Duve/setup/CPickListDialog.h"

class CSerializableSetup;

class COTDRCommonListBox : public CPickListDialog {
public:
    COTDRCommonListBox(CWnd* parent, CSerializableSetup* source, CWnd* target, CString title, int longest);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // The list, in its order, back into the pick list.
    void writeBack();

    CSerializableSetup* m_pSource;
    CString m_title;
    int m_longest;
};
