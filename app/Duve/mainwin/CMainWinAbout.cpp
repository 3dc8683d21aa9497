// The frame's "About": the program's name, or the platform's for the bound instrument, and what
// the bound module tells of itself.

#include "app/Duve/files/CDialogHelpDuve.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/AboutTexts.h"
#include "app/Duve/mainwin/CMainWin.h"

void CMainWin::ShowAbout()
{
    const AboutTexts texts = ReadAboutTexts(IsInstrumentAvailable() ? m_spInstrument.get() : nullptr,
        LoadText(IDS_ABOUT_TITLE));
    CDialogHelpDuve dialog(this);
    dialog.SetInfoText4(texts.title);
    dialog.SetInfoText1(texts.serialNumber);
    dialog.SetInfoText2(texts.firmwareVersion);
    dialog.SetInfoText3(texts.moduleIdentifier);
    dialog.DoModal();
}
