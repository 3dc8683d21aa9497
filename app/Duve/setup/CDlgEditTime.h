#pragma once
// One acquisition time edited in whole seconds, 5 to 3600.

#include "app/Duve/setup/CQvtNumericEdit.h"
#include "platform/framework/CDialog.h"

class CDlgEditTime : public CDialog {
public:
    explicit CDlgEditTime(CWnd* parent);

    int m_nValue = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CQvtNumericEdit m_edit;
};
