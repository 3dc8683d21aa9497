#pragma once
// The create-folder dialog: a folders-only tree to pick where, a name, and the free space of the
// drive. OK makes the folder; a folder that cannot be made is reported and the dialog stays open
// for another name or place.

#include "app/Duve/core/CQvtAlphaNumEdit.h"
#include "app/Duve/files/CBigQvtListCtrlDuve.h"

#include "platform/framework/CDialog.h"

class CBrowserCreateDirectoryDuve : public CDialog {
public:
    explicit CBrowserCreateDirectoryDuve(CWnd* parent);

    void SetTitle(const CString& title) { m_strTitle = title; }
    // Where the tree opens; after OK, the folder made, ending with its separator.
    void SetPath(const CString& path) { m_strPath = path; }
    CString GetPath() const { return m_strPath; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    CBigQvtListCtrlDuve& List() { return m_list; }

protected:
    LRESULT OnRowTapped(WPARAM, LPARAM);
    LRESULT OnRowDoubleTapped(WPARAM, LPARAM);
    void OnUp();
    void OnNameChange();

    DECLARE_MESSAGE_MAP()

private:
    void update();
    bool nameAccepted() const;
    // False, after telling the user why, when the folder could not be made.
    bool makeFolder(const std::string& folder);

    CBigQvtListCtrlDuve m_list;
    CQvtAlphaNumEdit m_name;
    CString m_strTitle;
    CString m_strPath;
};
