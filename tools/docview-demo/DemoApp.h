#pragma once
// The demonstration's application: one document template (document, frame, trace view) and the
// command line.
//
//   docview-demo [FILE]                        opens FILE, or a new synthetic trace
//   docview-demo --screenshot out.png --exit   headless: shows once, writes the PNG and ends
//   --input "click:X,Y key:Right ..."          replays clicks and keys first (see InputScript.h)

#include "platform/framework/CWinApp.h"
#include "platform/win/InputScript.h"

class CDemoApp : public CWinApp {
public:
    CDemoApp() : CWinApp("DUVE document/view demo") { }

    BOOL InitInstance() override;
    int ExitInstance() override;

    CString m_screenshot;
    bool m_exitAfterScreenshot = false;
    InputScript m_input;
    bool m_inputReplayed = false;
    bool m_failed = false;
};
