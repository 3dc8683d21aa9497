#pragma once
// The base of the library's dialogs: templates drawn for a 640 x 480 screen, scaled to the
// screen's width (from "WIDTH:" on the command line, else the desktop's) and centred on a 4:3
// area of it.

#include "ruro/Ruro/CResizeableDialog.h"

namespace qvtp {

class CQvtResizableDialog : public CResizeableDialog {
public:
    CQvtResizableDialog(UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    // The number after "WIDTH:" in a command line (0 without digits), else the desktop's width.
    static int ScreenWidth(const char* commandLine);

protected:
    // Screen width / 640; derived dialogs may draw with it.
    double m_scale;
};

} // namespace qvtp
