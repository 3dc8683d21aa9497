#pragma once
// Duve's application object: the language library, the main frame, the first idle moment, the
// catch of COM errors that escape a handler, and the automation of the demonstration options
// (--screenshot FILE, --input SCRIPT, --exit).

#include "app/Duve/display/CModeManager.h"
#include "platform/framework/CWinApp.h"
#include "platform/win/InputScript.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

class CDocTemplate;

// The module application's start: OLE, the document template, then the new document with its
// frame and view.
class CBasicApp : public CWinApp {
public:
    // The slot of "SLOT:", -1 without one.
    static int GetSlot();

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The template the application registers (it takes it).
    virtual CDocTemplate* CreateDocTemplate() = 0;

protected:
    // Right after OLE is initialised; what it returns is not used.
    virtual BOOL OnInitStart() { return TRUE; }
    // Just before the document, its frame and view are made.
    virtual void OnInitEnd() = 0;

private:
    bool m_bOleInitialized = false;
};

class CMainApp : public CBasicApp, public CModeManagerOwner {
public:
    // The automation request the frame receives after the first idle moment.
    static constexpr UINT kAutomationMessage = WM_APP + 0x41;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PumpMessage() override;
    // The automation request reached the frame's window procedure: a message pump of its own
    // (an object waiting for its threads) dispatched it. It is asked again once that pump is done.
    static void AutomationDispatched();
    BOOL OnIdle(LONG count) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The program's boxes are the main frame's own, in its language and font; before the frame
    // exists the framework's.
    int DoMessageBox(LPCTSTR prompt, UINT type, UINT promptId) override;
    // Made with the template, before the frame, so that the frame and its views find it; kept
    // until the program ends.
    CModeManager* GetModeManager() override { return m_pModeManager.get(); }

    // The language library named under the product's key for a language, loaded from the
    // program's folder by its full path; null when none is installed or it does not load.
    static HMODULE LoadLanguageLibrary(unsigned language);
    // The installed language key for a language given as hexadecimal text: the exact one, else
    // the first of the same primary language, else the text reformatted as "%08X".
    static std::string FindLanguageDllKey(const std::string& language);
    // The installed language key of the system's language (the process's locale), "%08X" of it
    // when none is installed.
    static std::string SystemLanguageKey();
    // The user's "Language" as written, else the system's language key: the language of the
    // program's resources and of its help.
    static std::string StartLanguage();
    // The help file of a help language given as hexadecimal text ("00000409" gives
    // "QvtOrcaDuve_1033.hlp") in the product's help folder.
    static CString HelpFilePath(const std::string& language);

    // The program could not do what it was started for (no instrument, no tree-file component, a
    // module that failed): it ends, after saying why, with a failure status a script can tell.
    static void StartFailed();
    // The bound instrument has reported its initialisation: input held for it goes on.
    static void InstrumentStarted();

    // "BIDIR" on the command line: the bidirectional frame, view and mode manager, else the
    // normal ones.
    CDocTemplate* CreateDocTemplate() override;

protected:
    void OnInitEnd() override { }

private:
    bool takeOptions();
    void runAutomation();
    bool writeScreenshot(HWND window, const std::string& path);
    // The next step once this thread's message loop has handled everything queued (what the step
    // before gave and posted in turn) and the frame is ready for it.
    void resumeAtIdle(int deepestLoop = INT_MAX);
    // The measurement, print job, ending modal loop or instrument start the next step waits for.
    bool mustWait() const;
    void postAutomation();
    // The automation also answers the modal boxes and dialogs the input opened.
    static LRESULT automationInModalLoop(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT automationAtIdle(int code, WPARAM wParam, LPARAM lParam);

    bool m_bFirstIdle = true;
    HMODULE m_hLanguageDll = nullptr;
    HINSTANCE m_hSavedResources = nullptr;
    std::string m_screenshot;
    bool m_exitAfterScreenshot = false;
    InputScript m_input;
    // Where the input's next step starts; a step after a "wait" runs once a measurement or a
    // print job ended.
    std::size_t m_nNextInput = 0;
    // Input waits for the instrument's initialisation; three minutes without it is a hang, longer
    // than a module takes to give up on itself, so that its own report is the one told.
    static constexpr UINT kInstrumentLimitMs = 180'000;
    bool m_bAwaitingInstrument = false;
    bool m_bInstrumentLimitSet = false;
    static void instrumentLimitReached(HWND, UINT, UINT_PTR id, DWORD);
    bool m_failed = false;
    std::unique_ptr<CModeManager> m_pModeManager;
    HHOOK m_hModalHook = nullptr;
    HHOOK m_hIdleHook = nullptr;
    // One request in the queue at a time.
    bool m_bAutomationPosted = false;
    bool m_bResumeAtIdle = false;
    // The deepest dispatch whose loop may resume the input: a pump of its own that took the request
    // waits for nothing the input gives.
    int m_nResumeDepth = INT_MAX;
};
