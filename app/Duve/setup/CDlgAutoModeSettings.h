#pragma once
// The auto-mode settings inside the mode page's "Settings" group: two check boxes, "Enable Editing
// for Current Trace Settings" and "Always Start in Auto Mode", which the page sets and reads.

#include "platform/framework/CDialog.h"

class CDlgAutoModeSettings : public CDialog {
public:
    explicit CDlgAutoModeSettings(CWnd* parent);

    BOOL Create(CWnd* parent);
};
