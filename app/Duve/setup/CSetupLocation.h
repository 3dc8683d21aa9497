#pragma once
// The "Location" dialog of the cable page: chooses a location for end A or B from the location
// pick list, which it can add to and delete from. OK is possible only for a text of the list; it
// writes the list back in its sorted order and the choice into the page's edit.

#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"

#include <functional>

class CSerializableSetupLocation;

class CSetupLocation : public CDialog {
public:
    static constexpr int kLongestLocation = 29;
    // Tells the user of a refused text: the text in, nothing out.
    using Warning = std::function<void(const CString& text)>;

    CSetupLocation(CWnd* parent, CSerializableSetupLocation* locations, CWnd* target);

    void SetWarning(Warning warning) { m_warning = std::move(warning); }
    BOOL OnInitDialog() override;
    void OnOK() override;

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

    CSerializableSetupLocation* m_pLocations;
    CWnd* m_pTarget;
    CListBox m_list;
    Warning m_warning;
};
