#include "app/Duve/setup/CDlgAutoModeSettings.h"

#include "app/Duve/setup/SetupResource.h"

CDlgAutoModeSettings::CDlgAutoModeSettings(CWnd* parent) : CDialog(IDD_AUTO_MODE_SETTINGS, parent) { }

BOOL CDlgAutoModeSettings::Create(CWnd* parent)
{
    return CDialog::Create(IDD_AUTO_MODE_SETTINGS, parent);
}
