#pragma once
// The dialog that holds the user interface while the shell has locked the application out: it
// sits out of sight and ignores the user; only the end of the lockout closes it.

#include "platform/framework/CDialog.h"

class CLockout : public CDialog {
public:
    static constexpr UINT kTemplate = 501;
    explicit CLockout(CWnd* parent) : CDialog(kTemplate, parent) { }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnButton();

    DECLARE_MESSAGE_MAP()
};
