#pragma once
// The controls gallery's application: the gallery dialog as its main window, and the command line.
//
//   controls-gallery                                  shows the gallery until it is closed
//   controls-gallery --screenshot out.png --exit      headless: shows once, writes the PNG and ends
//   --input "click:X,Y key:Tab ..."                   replays clicks and keys first (see InputScript.h)

#include "platform/framework/CWinApp.h"
#include "platform/win/InputScript.h"
#include "tools/controls-gallery/GalleryDialog.h"

class CGalleryApp : public CWinApp {
public:
    CGalleryApp() : CWinApp("DUVE controls gallery") { }

    BOOL InitInstance() override;
    int ExitInstance() override;

    CString m_screenshot;
    bool m_exitAfterScreenshot = false;
    InputScript m_input;
    bool m_inputReplayed = false;
    bool m_failed = false;

private:
    bool readArguments();

    CGalleryDialog m_gallery;
};
