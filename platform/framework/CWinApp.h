#pragma once
// The application object: the main thread's CWinThread (its message loop and idle time), with
// initialisation, the document templates and the busy state. One exists at a time; AfxGetApp
// finds it. While the wait cursor is on, windows that are asked for their cursor show it.

#include "platform/framework/CString.h"
#include "platform/framework/CWinThread.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CWnd;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitApplication() { return TRUE; }
    // Every AfxMessageBox comes here; by default a plain box owned by the main window.
    virtual int DoMessageBox(LPCTSTR prompt, UINT type, UINT promptId);
    BOOL InitInstance() override { return TRUE; }

    // The application takes ownership.
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR fileName);
    void CloseAllDocuments(BOOL endSession);
    BOOL SaveAllModified();

    // Help through the desktop (WinHelpW) with the application's help file.
    virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);

    // The wait cursor, shown now and kept while the count is above 0.
    void BeginWaitCursor() { DoWaitCursor(1); }
    void EndWaitCursor() { DoWaitCursor(-1); }
    void RestoreWaitCursor() { DoWaitCursor(0); }
    virtual void DoWaitCursor(int change);
    bool IsWaitCursor() const { return m_nWaitCursorCount > 0; }

    CString m_strAppName;
    // Context help: the help file WinHelp opens, and help mode (the pointer asks for help).
    CString m_strHelpFilePath;
    BOOL m_bHelpMode = FALSE;
    LPCTSTR m_pszAppName = nullptr;
    // The program's arguments after its name, as AfxWinMain received them.
    std::vector<CString> m_arguments;
    int m_nCmdShow = 1;

protected:
    void OnFileNew();
    void OnAppExit();
    // ID_CONTEXT_HELP: the main frame enters help mode.
    void OnContextHelp();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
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
// One message as the program's loop handles it: AfxPreTranslateMessage first (dialog keys,
// accelerators, help mode), else translated and dispatched.
void AfxDispatchMessage(MSG* msg);
// Dispatches what is queued, each message through AfxPreTranslateMessage first (dialog keys,
// accelerators, help mode), as the program's loop would; returns once the queue is empty.
void AfxPumpQueuedMessages();
// The program's entry: InitApplication, InitInstance, then Run; ExitInstance's code when
// initialisation fails.
int AfxWinMain(int argc, char** argv);
