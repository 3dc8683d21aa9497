#pragma once
// The comment of an event added to the template reference: one text field, typed on the on-screen
// keyboard it opens, and OK.

#include "app/Duve/core/CQvtAlphaNumEdit.h"

#include "platform/framework/CDialog.h"

class CDialogEnterComment : public CDialog {
public:
    explicit CDialogEnterComment(CWnd* parent);

    // The text OK took; empty when the dialog was closed otherwise.
    CString GetComment() const { return m_strComment; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CQvtAlphaNumEdit m_edit;
    CString m_strComment;
};
