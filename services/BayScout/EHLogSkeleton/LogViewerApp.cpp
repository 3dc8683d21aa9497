/*
 * Starts the viewer: InitInstance checks the command line, looks for a running viewer, builds the
 * frame and, when asked, posts the request for a screenshot. Its FALSE returns end the program
 * before the message loop, and m_failed, which the frame's screenshot handler also sets, decides
 * the exit code in ExitInstance.
 */
#include "services/BayScout/EHLogSkeleton/LogViewerApp.h"

#include "services/BayScout/EHLogSkeleton/LogViewerFrame.h"
#include "services/BayScout/LogViewerProtocol.h"
#include "services/BayScout/LogWindowLink.h"
#include "platform/win/DemoOptions.h"

#include <cstdio>
#include <string>
#include <vector>

bool CLogViewerApp::parseCommandLine()
{
    std::string error;
    auto options = DemoOptions::parse(std::vector<std::string>(m_arguments.begin(), m_arguments.end()), error);
    // The file name is taken only from exactly two remaining arguments, --log first; --log alone
    // or with a third word ends in the usage text.
    const bool logNamed = options && options->m_rest.size() == 2 && options->m_rest[0] == "--log";
    if (!options || options->m_help || !options->m_input.empty() || !(options->m_rest.empty() || logNamed)) {
        m_failed = printUsage(options, error, "usage: EHLogSkeleton [--log FILE] [--screenshot FILE.png] [--exit]") != 0;
        return false;
    }
    m_screenshot = options->m_screenshot.c_str();
    m_exitAfterScreenshot = options->m_exitAfterScreenshot;
    if (logNamed)
        m_logFile = options->m_rest[1].c_str();
    return true;
}

BOOL CLogViewerApp::InitInstance()
{
    if (!parseCommandLine())
        return FALSE;
    // m_failed stays false here, so a second viewer ends with the normal exit code.
    if (log_window::WindowConnection::find(bayscout::kLogWindowClass, bayscout::kLogWindowTitle)) {
        std::fprintf(stderr, "EHLogSkeleton: a log viewer already runs\n");
        return FALSE;
    }
    auto* frame = new CLogViewerFrame;
    std::string reason;
    if (!frame->CreateViewer(m_logFile.GetString(), &reason)) {
        std::fprintf(stderr, "EHLogSkeleton: %s\n", reason.c_str());
        // A frame whose window was made deletes itself with it.
        if (!frame->m_hWnd)
            delete frame;
        m_failed = true;
        return FALSE;
    }
    m_pMainWnd = frame;
    // Shown first: the frame lays out only the bars that are visible.
    frame->ShowWindow(SW_SHOW);
    frame->MoveWindow(40, 40, 720, 420);
    frame->UpdateWindow();
    // Posted, not sent, so the capture runs from the message loop after InitInstance has returned.
    if (!m_screenshot.IsEmpty())
        frame->PostMessage(CLogViewerFrame::WM_TAKE_SCREENSHOT);
    return TRUE;
}

int CLogViewerApp::ExitInstance()
{
    int code = CWinApp::ExitInstance();
    return m_failed ? 1 : code;
}
