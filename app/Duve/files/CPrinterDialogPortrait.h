#pragma once
// The print setup dialog of the reports: they are always printed upright, so the portrait choice
// is made and the landscape one hidden.

#include "platform/framework/CPrintDialog.h"

class CPrinterDialogPortrait : public CPrintDialog {
    DECLARE_DYNAMIC(CPrinterDialogPortrait)

public:
    CPrinterDialogPortrait(BOOL setupOnly, DWORD flags, CWnd* parent);

    BOOL OnInitDialog() override;
};
