/*
 * Start-up and exit code of the program. InitInstance checks the command line, keeps the options
 * in the application object, registers the document template and opens a document. It then hands
 * over by posting a message to CMainFrame, which replays the input and takes the picture. Failures
 * on either side meet in m_failed, which ExitInstance turns into the exit code.
 */
#include "tools/docview-demo/DemoApp.h"

#include "platform/framework/CSingleDocTemplate.h"
#include "platform/win/DemoOptions.h"
#include "tools/docview-demo/DemoDocument.h"
#include "tools/docview-demo/DemoResource.h"
#include "tools/docview-demo/MainFrame.h"
#include "tools/docview-demo/TraceView.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

BOOL CDemoApp::InitInstance()
{
    std::string error;
    auto options = DemoOptions::parse(std::vector<std::string>(m_arguments.begin(), m_arguments.end()), error);
    // At most one leftover argument is taken as the file, and one starting with a dash is refused
    // rather than opened.
    if (!options || options->m_help || options->m_rest.size() > 1
        || (!options->m_rest.empty() && options->m_rest[0].starts_with('-'))) {
        m_failed = printUsage(options, options ? "" : "docview-demo: " + error,
                       "usage: docview-demo [FILE] [--screenshot FILE.png] [--exit] [--input SCRIPT]")
            != 0;
        return FALSE;
    }
    m_screenshot = options->m_screenshot.c_str();
    m_exitAfterScreenshot = options->m_exitAfterScreenshot;
    m_input = std::move(options->m_input);
    const CString file = options->m_rest.empty() ? CString() : CString(options->m_rest[0].c_str());
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CDemoDocument), RUNTIME_CLASS(CMainFrame),
        RUNTIME_CLASS(CTraceView)));
    if (!OpenDocumentFile(file.IsEmpty() ? nullptr : file.GetString())) {
        m_failed = true;
        return FALSE;
    }
    m_pMainWnd->MoveWindow(40, 40, 720, 420);
    // Posted rather than called, so it is handled once messages are being dispatched. Input alone
    // is enough, because the same handler replays it.
    if (!m_screenshot.IsEmpty() || !m_input.empty())
        m_pMainWnd->PostMessage(CMainFrame::WM_TAKE_SCREENSHOT);
    return TRUE;
}

int CDemoApp::ExitInstance()
{
    int code = CWinApp::ExitInstance();
    return m_failed ? 1 : code;
}
