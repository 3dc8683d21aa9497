#pragma once
// What the location and pick-list dialogs share: a text over a list of entries that the user adds
// to and deletes from; the list entry the text names, whatever its letter case, is selected, and
// OK needs one. A text with characters a file name cannot hold is refused with a warning.

#include "app/Duve/core/TouchTextFields.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"

#include <functional>
#include <vector>

class CPickListDialog : public CDialog {
public:
    // Tells the user of a refused text: the text in, nothing out.
    using Warning = std::function<void(const CString& text)>;
    // The template's text box, list and Add and Delete buttons.
    struct Controls {
        int text;
        int list;
        int add;
        int remove;
    };

    void SetWarning(Warning warning) { m_warning = std::move(warning); }

protected:
    CPickListDialog(UINT templateId, CWnd* parent, CWnd* target, Controls controls);

    // The list filled with the entries, the text limited and started with the target's text.
    void FillList(const std::vector<CString>& entries, int longest);
    // The list's entries in their order.
    std::vector<CString> Entries() const;
    CString Text() const;
    bool Validate();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CWnd* m_pTarget;
    CListBox m_list;

private:
    void OnTextChanged();
    void OnListChanged();
    void OnAdd();
    void OnDelete();
    void Enable(int id, bool on);

    Controls m_ids;
    Warning m_warning;
    TouchTextFields m_touchFields;
};
