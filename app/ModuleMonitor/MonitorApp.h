#pragma once
// The monitor program (modMain): the command line, then the window bound to the instrument of
// the module it names.
//
//   MonitorOrca /URL:a.b.c.d [/RUNAPPID:n] [--screenshot FILE.png] [--exit] [--log]
//
// --screenshot writes what the window shows once it is loaded; --exit then closes it, and shows
// no message box (its text goes to standard error); --log writes each change of the display to
// standard output.

#include "app/ModuleMonitor/CommandLine.h"
#include "platform/framework/CWinApp.h"

#include <optional>
#include <string>

class CMonitorApp : public CWinApp {
public:
    CMonitorApp() : CWinApp("Monitor Orca") { }

    BOOL InitInstance() override;
    int ExitInstance() override;

    CString m_screenshot;
    bool m_exitAfterScreenshot = false;
    bool m_failed = false;

private:
    // The options of ours taken out; the rest is the command line the platform manager gave.
    std::optional<std::string> takeOwnOptions();

    bool m_log = false;
};
