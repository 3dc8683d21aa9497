#pragma once
// The log viewer's application: one frame, and the command line.
//
//   EHLogSkeleton                             shows the lines sent to its window
//   EHLogSkeleton --log FILE                  also shows FILE's lines and appends the new ones
//   EHLogSkeleton --screenshot out.png --exit headless: shows once, writes the PNG and ends
//
// A second viewer finds the first answering and ends at once: the library talks to one window.

#include "platform/framework/CWinApp.h"

class CLogViewerApp : public CWinApp {
public:
    CLogViewerApp() : CWinApp("EHLogSkeleton") { }

    BOOL InitInstance() override;
    int ExitInstance() override;

    CString m_screenshot;
    CString m_logFile;
    bool m_exitAfterScreenshot = false;
    bool m_failed = false;

private:
    bool parseCommandLine();
};
