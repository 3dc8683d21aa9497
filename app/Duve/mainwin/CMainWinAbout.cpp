// The frame's "About": the program's name, and the bound module's serial number when it tells it.

#include "app/Duve/files/CDialogHelpDuve.h"
#include "app/Duve/mainwin/CMainWin.h"

void CMainWin::ShowAbout()
{
    CDialogHelpDuve dialog(this);
    dialog.SetInfoText4("DUVE QVT-Orca");
    dialog.SetInfoText1(ModuleText());
    dialog.DoModal();
}
