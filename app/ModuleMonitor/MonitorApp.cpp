#include "app/ModuleMonitor/MonitorApp.h"

#include "app/ModuleMonitor/MainWindow.h"
#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/win/Capture.h"
#include "platform/win/DemoOptions.h"
#include "platform/win/GuiThread.h"

#include <cstdio>
#include <vector>

namespace {

constexpr UINT WM_TAKE_SCREENSHOT = WM_APP + 2;

// Unattended runs, and runs without a display where nobody could answer a box: the message goes to
// standard error and a message of OK alone is closed at once.
int reportMessage(HWND, std::u16string_view text, std::u16string_view caption, UINT type)
{
    std::fprintf(stderr, "%s: %s\n", utf16ToUtf8(caption).c_str(), utf16ToUtf8(text).c_str());
    // A question is left to the input, which answers it.
    return (type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

class CMonitorWindow : public CMainWindow {
protected:
    LRESULT OnTakeScreenshot(WPARAM, LPARAM)
    {
        auto* app = static_cast<CMonitorApp*>(AfxGetApp());
        const bool written = captureWindowToPng(m_hWnd, app->m_screenshot.GetString());
        if (!written)
            std::fprintf(stderr, "MonitorOrca: cannot write %s\n", app->m_screenshot.GetString());
        app->m_failed = !written;
        if (app->m_exitAfterScreenshot || !written)
            PostMessage(WM_CLOSE);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMonitorWindow, CMainWindow)
    ON_MESSAGE(WM_TAKE_SCREENSHOT, OnTakeScreenshot)
END_MESSAGE_MAP()

} // namespace

// Besides the shared options, --log; the rest is the command line the manager gives. Nothing once
// the usage is said, asked for or for options that do not read.
std::optional<std::string> CMonitorApp::takeOwnOptions()
{
    std::string error;
    auto options = DemoOptions::parse(std::vector<std::string>(m_arguments.begin(), m_arguments.end()), error);
    if (!options || options->m_help) {
        m_failed = printUsage(options, options ? "" : "MonitorOrca: " + error,
                       "usage: MonitorOrca /URL:ADDRESS [/RUNAPPID:NUMBER] [--log] [--screenshot FILE.png] [--exit]\n"
                       "Shows the state of the module at ADDRESS; the module manager starts it.")
            != 0;
        return std::nullopt;
    }
    m_screenshot = options->m_screenshot.c_str();
    m_exitAfterScreenshot = options->m_exitAfterScreenshot;
    std::string commandLine;
    for (const auto& argument : options->m_rest) {
        if (argument == "--log")
            m_log = true;
        else
            commandLine.append(commandLine.empty() ? "" : " ").append(argument);
    }
    return commandLine;
}

BOOL CMonitorApp::InitInstance()
{
    const auto given = takeOwnOptions();
    if (!given)
        return FALSE;
    const MonitorCommandLine commandLine = ParseCommandLine(*given);
    if (m_exitAfterScreenshot || GuiThread::isOffscreen())
        SetMessageBoxHook(reportMessage);
    // The address goes into the instrument's moniker: only four decimal numbers may, so that no
    // "!" or ")" in it chooses another class or controller. Anything else is no address.
    if (!isModuleAddress(commandLine.url)) {
        MessageBoxA(nullptr, "This software needs to be started by YQS Manager.", "Monitor Orca",
            MB_OK | MB_ICONEXCLAMATION);
        m_failed = true;
        return FALSE;
    }
    auto* window = new CMonitorWindow;
    window->setLog(m_log);
    m_pMainWnd = window;
    if (!window->Load(commandLine)) {
        m_failed = true;
        return FALSE;
    }
    window->ShowWindow(SW_SHOW);
    window->UpdateWindow();
    if (!m_screenshot.IsEmpty())
        window->PostMessage(WM_TAKE_SCREENSHOT);
    return TRUE;
}

int CMonitorApp::ExitInstance()
{
    const int code = CWinApp::ExitInstance();
    return m_failed ? 1 : code;
}
