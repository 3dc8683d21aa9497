#include "services/BayScout/EHLogSkeleton/LogViewerApp.h"

#include "services/BayScout/EHLogSkeleton/LogViewerFrame.h"
#include "services/BayScout/LogViewerProtocol.h"
#include "services/BayScout/LogWindowLink.h"

#include <cstdio>

bool CLogViewerApp::parseCommandLine()
{
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        const CString& argument = m_arguments[i];
        if (argument == "--screenshot" && i + 1 < m_arguments.size()) {
            m_screenshot = m_arguments[++i];
        } else if (argument == "--log" && i + 1 < m_arguments.size()) {
            m_logFile = m_arguments[++i];
        } else if (argument == "--exit") {
            m_exitAfterScreenshot = true;
        } else {
            std::fprintf(stderr, "usage: EHLogSkeleton [--log FILE] [--screenshot FILE.png] [--exit]\n");
            return false;
        }
    }
    return true;
}

BOOL CLogViewerApp::InitInstance()
{
    if (!parseCommandLine()) {
        m_failed = true;
        return FALSE;
    }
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
    if (!m_screenshot.IsEmpty())
        frame->PostMessage(CLogViewerFrame::WM_TAKE_SCREENSHOT);
    return TRUE;
}

int CLogViewerApp::ExitInstance()
{
    int code = CWinApp::ExitInstance();
    return m_failed ? 1 : code;
}
