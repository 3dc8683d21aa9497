#pragma once
// Which loss and attenuation methods the results show: two check boxes per group, at least one of
// each group checked. OK writes both codes into the general record (0 the first box alone, 1 the
// second alone, 2 both); Cancel leaves it as it was.

#include "platform/framework/CDialog.h"

class CSrzSetupGeneral;

class CDlgMeasurementMethod : public CDialog {
public:
    CDlgMeasurementMethod(CSrzSetupGeneral* general, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBox(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    CSrzSetupGeneral* m_pGeneral;
};
