#include "tools/docview-demo/DemoApp.h"

#include "platform/framework/CSingleDocTemplate.h"
#include "tools/docview-demo/DemoDocument.h"
#include "tools/docview-demo/DemoResource.h"
#include "tools/docview-demo/MainFrame.h"
#include "tools/docview-demo/TraceView.h"

#include <cstdio>
#include <string>
#include <utility>

BOOL CDemoApp::InitInstance()
{
    CString file;
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        const CString& argument = m_arguments[i];
        if (argument == "--screenshot" && i + 1 < m_arguments.size()) {
            m_screenshot = m_arguments[++i];
        } else if (argument == "--exit") {
            m_exitAfterScreenshot = true;
        } else if (argument == "--input" && i + 1 < m_arguments.size()) {
            std::string error;
            auto input = InputScript::parse(m_arguments[++i].GetString(), error);
            if (!input) {
                std::fprintf(stderr, "docview-demo: the input item \"%s\" does not read\n", error.c_str());
                m_failed = true;
                return FALSE;
            }
            m_input = std::move(*input);
        } else if (argument.GetLength() > 0 && argument[0] != '-' && file.IsEmpty()) {
            file = argument;
        } else {
            std::fprintf(stderr, "usage: docview-demo [FILE] [--screenshot FILE.png] [--exit] [--input SCRIPT]\n");
            m_failed = true;
            return FALSE;
        }
    }
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CDemoDocument), RUNTIME_CLASS(CMainFrame),
        RUNTIME_CLASS(CTraceView)));
    if (!OpenDocumentFile(file.IsEmpty() ? nullptr : file.GetString())) {
        m_failed = true;
        return FALSE;
    }
    m_pMainWnd->MoveWindow(40, 40, 720, 420);
    if (!m_screenshot.IsEmpty() || !m_input.empty())
        m_pMainWnd->PostMessage(CMainFrame::WM_TAKE_SCREENSHOT);
    return TRUE;
}

int CDemoApp::ExitInstance()
{
    int code = CWinApp::ExitInstance();
    return m_failed ? 1 : code;
}
