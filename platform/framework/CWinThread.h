#pragma once
// A thread of the framework: a worker running one function, or a user-interface thread with its
// own message loop, idle time and main window (the application object is the main thread's).
// Messages posted to the thread itself (no window) go to its message map: ON_THREAD_MESSAGE.

#include "platform/framework/CCmdTarget.h"
#include "platform/win/WinApi.h"

class CWnd;

using AFX_THREADPROC = UINT (*)(LPVOID);

inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)

public:
    CWinThread() = default;
    CWinThread(AFX_THREADPROC proc, LPVOID param) : m_pfnThreadProc(proc), m_pThreadParams(param) { }
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread (CREATE_SUSPENDED: when ResumeThread is called).
    BOOL CreateThread(DWORD flags = 0, UINT stackSize = 0, SECURITY_ATTRIBUTES* attributes = nullptr);
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    // Priorities are kept, not applied: the threads of this platform share the scheduler's default.
    int GetThreadPriority() const { return m_nPriority; }
    BOOL SetThreadPriority(int priority);
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return ::PostThreadMessageW(m_nThreadID, message, wParam, lParam);
    }

    virtual BOOL InitInstance() { return FALSE; }
    // The thread's exit code: the WM_QUIT code once the loop has ended.
    virtual int ExitInstance();
    // Until WM_QUIT: messages, each offered to PreTranslateMessage, and idle time when the queue is empty.
    virtual int Run();
    virtual BOOL PumpMessage();
    virtual BOOL PreTranslateMessage(MSG* msg);
    // count counts the calls since the last message; true asks for another call.
    virtual BOOL OnIdle(LONG count);
    virtual BOOL IsIdleMessage(MSG* msg);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    // Deletes the object at the thread's end when m_bAutoDelete.
    virtual void Delete();

    operator HANDLE() const { return m_hThread; }

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur;
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

protected:
    // Runs a thread message's entry of the message map; true when there was one.
    BOOL DispatchThreadMessage(MSG* msg);
    DECLARE_MESSAGE_MAP()

private:
    static DWORD threadEntry(LPVOID self);
    int m_nPriority = THREAD_PRIORITY_NORMAL;
};

// A worker running proc(param), or a user-interface thread of a CWinThread class made from its
// run-time class. Both delete their object when they end (m_bAutoDelete).
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL,
    UINT stackSize = 0, DWORD flags = 0, SECURITY_ATTRIBUTES* attributes = nullptr);
CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
    DWORD flags = 0, SECURITY_ATTRIBUTES* attributes = nullptr);
// The calling thread's object: its CWinThread, the application on the main thread, else null.
CWinThread* AfxGetThread();
