#pragma once
// The pick-list dialog: edits one pick list of the setup (entries added and deleted) and, on OK,
// puts the chosen entry into the caller's field. Additions and deletions reach the list with
// either button; OK needs an entry of the list.

#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"

#include <functional>

class CSerializableSetup;

class COTDRCommonListBox : public CDialog {
public:
    using Warning = std::function<void(const CString& text)>;

    COTDRCommonListBox(CWnd* parent, CSerializableSetup* source, CWnd* target, CString title, int longest);

    void SetWarning(Warning warning) { m_warning = std::move(warning); }
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnTextChanged();
    void OnListChanged();
    void OnAdd();
    void OnDelete();

    DECLARE_MESSAGE_MAP()

private:
    CString text() const;
    bool validate();
    void enable(int id, bool on);
    // The list, in its order, back into the pick list.
    void writeBack();

    CSerializableSetup* m_pSource;
    CWnd* m_pTarget;
    CString m_title;
    int m_longest;
    CListBox m_list;
    Warning m_warning;
};
