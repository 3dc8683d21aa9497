#pragma once
// The printer choice for reports: they are laid out for portrait pages, so the dialog
// offers no landscape and no driver properties that could turn the page.

#include "platform/framework/CPrintDialog.h"

class CPrinterDialogPortrait : public CPrintDialog {
    DECLARE_DYNAMIC(CPrinterDialogPortrait)

public:
    CPrinterDialogPortrait(BOOL printSetupOnly, DWORD flags, CWnd* parent);

    BOOL OnInitDialog() override;
};
