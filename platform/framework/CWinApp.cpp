/*
 * Starts the program, hands messages to the window objects, and keeps the document templates and
 * the wait-cursor count. The application object registers itself when constructed, so it must
 * exist before AfxWinMain looks for it. AfxWinMain settles the name and arguments, initialises and
 * enters Run, whose messages pass through AfxPreTranslateMessage before they are dispatched.
 * Document calls go through the templates the application owns.
 */
#include "platform/framework/CWinApp.h"

#include "platform/framework/AfxRes.h"

#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWnd.h"

#include <algorithm>
#include <filesystem>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
END_MESSAGE_MAP()

namespace {

// Set by the constructor and cleared by the destructor, but only while it still points at the
// object being destroyed.
CWinApp* g_app = nullptr;

} // namespace

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }

// Returns -1 when no application object has been constructed; otherwise the exit code comes from
// Run or ExitInstance.
int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    for (int i = 1; i < argc; ++i)
        app->m_arguments.emplace_back(argv[i]);
    // A program that names itself nowhere else is named by its title string, or by its file.
    if (app->m_strAppName.IsEmpty() && !app->m_strAppName.LoadString(AFX_IDS_APP_TITLE) && argc > 0 && argv[0])
        app->m_strAppName = std::filesystem::path(argv[0]).stem().string().c_str();
    // Taken again here because naming the program above may have replaced the buffer the
    // constructor's pointer referred to.
    app->m_pszAppName = app->m_strAppName.GetString();
    if (!app->InitApplication() || !app->InitInstance()) {
        // InitInstance may fail after it has created the main window, so the window goes before
        // ExitInstance runs.
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

BOOL AfxPreTranslateMessage(MSG* msg)
{
    CWnd* mainWnd = AfxGetMainWnd();
    HWND main = mainWnd ? mainWnd->m_hWnd : nullptr;
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd); wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        // The main window has just had its turn in this pass, so stopping here keeps it from being
        // asked twice.
        if (hwnd == main)
            return FALSE;
    }
    // Reached when the walk never met the main window. Messages without a window are not offered
    // to it.
    return mainWnd && msg->hwnd && mainWnd->PreTranslateMessage(msg);
}

// WM_QUIT ends the loop that took it and goes on to the program's own loop, as on Windows.
BOOL AfxPumpMessage()
{
    if (CWinThread* thread = AfxGetThread()) {
        if (thread->PumpMessage())
            return TRUE;
        ::PostQuitMessage(static_cast<int>(thread->m_msgCur.wParam));
        return FALSE;
    }
    MSG msg;
    if (!::GetMessageW(&msg, nullptr, 0, 0)) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return FALSE;
    }
    AfxDispatchMessage(&msg);
    return TRUE;
}

void AfxDispatchMessage(MSG* msg)
{
    if (AfxPreTranslateMessage(msg))
        return;
    ::TranslateMessage(msg);
    ::DispatchMessageW(msg);
}

void AfxPumpQueuedMessages()
{
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        AfxDispatchMessage(&msg);
}

// The name is copied first because m_pszAppName points into m_strAppName.
CWinApp::CWinApp(LPCTSTR appName) : m_strAppName(appName ? appName : "")
{
    m_nThreadID = ::GetCurrentThreadId();
    m_pszAppName = m_strAppName.GetString();
    g_app = this;
}

CWinApp::~CWinApp()
{
    // Documents and templates go while g_app is still set, so code that runs as they close can
    // still call AfxGetApp.
    CloseAllDocuments(TRUE);
    m_templates.clear();
    if (g_app == this)
        g_app = nullptr;
}

// Nested waits share one count. Two Begin calls give 1, which saves the previous cursor, then 2,
// which does not; the first End leaves the wait cursor on, and the second restores the saved one,
// or the arrow if none was saved. A change of 0 shows the cursor again only while the count is
// above 0.
void CWinApp::DoWaitCursor(int change)
{
    m_nWaitCursorCount = std::max(0, m_nWaitCursorCount + change);
    if (m_nWaitCursorCount == 0) {
        if (change < 0)
            ::SetCursor(m_hcurWaitCursorRestore ? m_hcurWaitCursorRestore : ::LoadCursorW(nullptr, IDC_ARROW));
        return;
    }
    auto previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    if (change > 0 && m_nWaitCursorCount == 1)
        m_hcurWaitCursorRestore = previous;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate)
        m_templates.emplace_back(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_templates.empty() ? nullptr : positionOfIndex(0);
}

// The position must not be null on entry. With two templates, the first call returns index 0 and
// moves on to index 1; the second returns index 1 and sets the position to null.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const
{
    std::size_t index = indexOfPosition(position);
    position = index + 1 < m_templates.size() ? positionOfIndex(index + 1) : nullptr;
    return m_templates[index].get();
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR fileName)
{
    return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(fileName);
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments(endSession);
}

// Stops at the first document that refuses, so later ones are not asked.
BOOL CWinApp::SaveAllModified()
{
    for (auto& docTemplate : m_templates) {
        for (POSITION position = docTemplate->GetFirstDocPosition(); position;) {
            if (!docTemplate->GetNextDoc(position)->SaveModified())
                return FALSE;
        }
    }
    return TRUE;
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::WinHelp(DWORD_PTR data, UINT command)
{
    CWnd* main = AfxGetMainWnd();
    auto file = m_strHelpFilePath.toUtf16();
    ::WinHelpW(main ? main->m_hWnd : nullptr, file.c_str(), command, data);
}

void CWinApp::OnContextHelp()
{
    if (auto* frame = dynamicDowncast<CFrameWnd>(AfxGetMainWnd()))
        frame->OnContextHelp();
}

// WM_CLOSE lets the main window's own close handling decide, where destroying it directly would
// not.
void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}
