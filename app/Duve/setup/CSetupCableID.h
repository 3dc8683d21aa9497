#pragma once
// The "Cable ID" dialog of the cable page: chooses the current cable of the cable list by its
// identifier, and adds and deletes cables. Additions and deletions go straight into the list;
// Cancel only leaves the current cable as it was chosen last.

#include "app/Duve/core/TouchTextFields.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"

#include <functional>

class CSerializableMultipleSetupCable;

class CSetupCableID : public CDialog {
public:
    static constexpr int kLongestIdentifier = 24;
    // Asks the user: text and message-box style in, the pressed button's id out.
    using Question = std::function<int(const CString& text, UINT style)>;

    CSetupCableID(CWnd* parent, CSerializableMultipleSetupCable& cables, Question question);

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
    // The entry equal to the text, case counting; -1 when none.
    int entryOf(const CString& identifier) const;
    void makeCurrent(const CString& identifier);

    CSerializableMultipleSetupCable& m_cables;
    Question m_question;
    CListBox m_list;
    TouchTextFields m_touchFields;
};
