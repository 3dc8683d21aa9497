#pragma once
// The demonstration's application: one document template (document, frame, trace view) and the
// command line.
//
//   docview-demo [FILE]                        opens FILE, or a new synthetic trace
//   docview-demo --screenshot out.png --exit   headless: shows once, writes the PNG and ends

#include "platform/framework/CWinApp.h"

class CDemoApp : public CWinApp {
public:
    CDemoApp() : CWinApp("DUVE document/view demo") { }

    BOOL InitInstance() override;
    int ExitInstance() override;

    CString m_screenshot;
    bool m_exitAfterScreenshot = false;
    bool m_failed = false;
};
