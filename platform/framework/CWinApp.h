#pragma once
// The application object: initialisation, the message loop with its idle time, the document
// templates and the busy state. One exists at a time; AfxGetApp finds it.
//
// The window layer has no cursor shapes yet: the wait cursor is kept as a count (IsWaitCursor)
// for whoever draws one.

#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CString.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return TRUE; }
    // The exit code: the WM_QUIT code once the loop has ended.
    virtual int ExitInstance();
    // Until WM_QUIT: messages, each offered to PreTranslateMessage, and idle time when the queue is empty.
    virtual int Run();
    virtual BOOL PumpMessage();
    virtual BOOL PreTranslateMessage(MSG* msg);
    // count counts the calls since the last message; true asks for another call.
    virtual BOOL OnIdle(LONG count);
    virtual BOOL IsIdleMessage(MSG* msg);

    // The application takes ownership.
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR fileName);
    void CloseAllDocuments(BOOL endSession);
    BOOL SaveAllModified();

    void BeginWaitCursor() { ++m_nWaitCursorCount; }
    void EndWaitCursor() { m_nWaitCursorCount = m_nWaitCursorCount > 0 ? m_nWaitCursorCount - 1 : 0; }
    void RestoreWaitCursor() { }
    bool IsWaitCursor() const { return m_nWaitCursorCount > 0; }

    CWnd* GetMainWnd() const { return m_pMainWnd; }

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    LPCTSTR m_pszAppName = nullptr;
    // The program's arguments after its name, as AfxWinMain received them.
    std::vector<CString> m_arguments;
    int m_nCmdShow = 1;
    MSG m_msgCur;

protected:
    void OnFileNew();
    void OnAppExit();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    int m_nWaitCursorCount = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
// The message chain: each window object from the message's window up to the main window may
// take the message; the main window last when it is not on the way.
BOOL AfxPreTranslateMessage(MSG* msg);
// One message through the application's PumpMessage (or the same steps when there is no
// application); false on WM_QUIT.
BOOL AfxPumpMessage();
// The program's entry: InitApplication, InitInstance, then Run; ExitInstance's code when
// initialisation fails.
int AfxWinMain(int argc, char** argv);
