/*
 * Runs the life of a thread object: creation, message loop, idle work and deletion at the end.
 * AfxBeginThread creates the system thread suspended, and threadEntry then calls either the worker
 * function or InitInstance and Run. Run alternates OnIdle with PumpMessage, which offers each
 * message to the thread's own map and the window chain before dispatching it.
 */
#include "platform/framework/CWinThread.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// Set only in threadEntry; threads started any other way get the application object from
// AfxGetThread.
thread_local CWinThread* t_thread = nullptr;

CWinThread* beginThread(CWinThread* thread, int priority, UINT stackSize, DWORD flags,
    SECURITY_ATTRIBUTES* attributes)
{
    // Started suspended, so that the handle is stored before the thread can end and delete itself.
    if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackSize, attributes)) {
        thread->Delete();
        return nullptr;
    }
    thread->SetThreadPriority(priority);
    if (!(flags & CREATE_SUSPENDED))
        thread->ResumeThread();
    // Unless the thread was left suspended, an object with m_bAutoDelete may already be gone when
    // the caller receives this pointer.
    return thread;
}

} // namespace

CWinThread* AfxGetThread()
{
    return t_thread ? t_thread : AfxGetApp();
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD flags,
    SECURITY_ATTRIBUTES* attributes)
{
    if (!proc)
        return nullptr;
    return beginThread(new CWinThread(proc, param), priority, stackSize, flags, attributes);
}

CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD flags,
    SECURITY_ATTRIBUTES* attributes)
{
    if (!threadClass || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        return nullptr;
    auto* thread = static_cast<CWinThread*>(threadClass->CreateObject());
    return thread ? beginThread(thread, priority, stackSize, flags, attributes) : nullptr;
}

CWinThread::~CWinThread()
{
    if (m_hThread)
        ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD flags, UINT stackSize, SECURITY_ATTRIBUTES* attributes)
{
    m_hThread = ::CreateThread(attributes, stackSize, &CWinThread::threadEntry, this, flags, &m_nThreadID);
    return m_hThread != nullptr;
}

BOOL CWinThread::SetThreadPriority(int priority)
{
    if (priority < THREAD_PRIORITY_LOWEST || priority > THREAD_PRIORITY_HIGHEST)
        return FALSE;
    m_nPriority = priority;
    return TRUE;
}

// The exit code is held in a local because Delete may free the object. The temporary wrappers
// belong to this thread's storage, so they must be cleared from here.
DWORD CWinThread::threadEntry(LPVOID self)
{
    auto* thread = static_cast<CWinThread*>(self);
    t_thread = thread;
    int code = 0;
    if (thread->m_pfnThreadProc)
        code = static_cast<int>(thread->m_pfnThreadProc(thread->m_pThreadParams));
    else if (thread->InitInstance())
        code = thread->Run();
    else
        code = thread->ExitInstance();
    CWnd::DeleteTempMap();
    t_thread = nullptr;
    thread->Delete();
    return static_cast<DWORD>(code);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

int CWinThread::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

// With an empty queue, the default OnIdle(0) asks for more and OnIdle(1) ends idle time;
// PumpMessage then blocks in GetMessageW. The next message that passes IsIdleMessage restarts the
// count at 0.
int CWinThread::Run()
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

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

// Messages without a window have no window procedure to reach, so the thread's map is tried first.
BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    if (!msg->hwnd && DispatchThreadMessage(msg))
        return TRUE;
    return AfxPreTranslateMessage(msg);
}

BOOL CWinThread::DispatchThreadMessage(MSG* msg)
{
    auto* entry = findMessageEntry(msg->message, 0);
    if (!entry)
        return FALSE;
    entry->pfn(this, msg->wParam, msg->lParam);
    return TRUE;
}

// Call 0 refreshes command states in the main window and its descendants; call 1 drops the
// temporary wrappers. A pointer from CWnd::FromHandle must therefore not be kept across idle time.
BOOL CWinThread::OnIdle(LONG count)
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

// Painting must not restart idle time, or an idle update that causes a repaint would bring on
// another idle pass.
BOOL CWinThread::IsIdleMessage(MSG* msg)
{
    static constexpr UINT kSystemTimer = 0x0118;
    return msg->message != WM_PAINT && msg->message != kSystemTimer;
}
