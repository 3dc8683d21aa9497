#include "platform/framework/CWinApp.h"

#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CWnd.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

namespace {

CWinApp* g_app = nullptr;

} // namespace

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

LPCTSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    for (int i = 1; i < argc; ++i)
        app->m_arguments.emplace_back(argv[i]);
    if (!app->InitApplication() || !app->InitInstance()) {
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
        if (hwnd == main)
            return FALSE;
    }
    return mainWnd && msg->hwnd && mainWnd->PreTranslateMessage(msg);
}

BOOL AfxPumpMessage()
{
    if (CWinApp* app = AfxGetApp())
        return app->PumpMessage();
    MSG msg;
    if (!::GetMessageW(&msg, nullptr, 0, 0)) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return FALSE;
    }
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

CWinApp::CWinApp(LPCTSTR appName) : m_strAppName(appName ? appName : "")
{
    m_pszAppName = m_strAppName.GetString();
    g_app = this;
}

CWinApp::~CWinApp()
{
    CloseAllDocuments(TRUE);
    m_templates.clear();
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

int CWinApp::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        while (idle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::PumpMessage()
{
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) { return AfxPreTranslateMessage(msg); }

BOOL CWinApp::OnIdle(LONG count)
{
    if (count <= 0) {
        if (m_pMainWnd && m_pMainWnd->m_hWnd) {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    CWnd::DeleteTempMap();
    return FALSE;
}

BOOL CWinApp::IsIdleMessage(MSG* msg)
{
    static constexpr UINT kSystemTimer = 0x0118;
    return msg->message != WM_PAINT && msg->message != kSystemTimer;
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

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}
