#pragma once
// One acquisition range edited in the display unit, within the module's limits.

#include "app/Duve/setup/CQvtNumericEdit.h"
#include "platform/framework/CDialog.h"

class CDlgEditRange : public CDialog {
public:
    explicit CDlgEditRange(CWnd* parent);

    // Display unit.
    double m_dValue = 0.0;
    double m_dMinimum = 0.0;
    double m_dMaximum = 0.0;
    CString m_strUnit;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CQvtNumericEdit m_edit;
};
