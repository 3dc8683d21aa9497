// Framework threads: a user-interface thread with its own window and message loop, a worker that
// posts to it, and the synchronisation objects they share.

#include "platform/framework/CCriticalSection.h"
#include "platform/framework/CEvent.h"
#include "platform/framework/CMutex.h"
#include "platform/framework/CSingleLock.h"
#include "platform/framework/CWinThread.h"
#include "platform/framework/CWnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// Both lie above WM_APP, the range left to applications, so no system message shares their
// numbers. The first goes to a window, the second to a thread without one.
constexpr UINT WM_SAMPLE = WM_APP + 1;
constexpr UINT WM_WORKER_DONE = WM_APP + 2;

// What the user-interface thread heard, guarded by its critical section.
struct Heard {
    // Held for every access to the members below, the test's own final reads included.
    CCriticalSection m_lock;
    std::vector<int> m_samples;
    DWORD m_thread = 0;
    bool m_workerDone = false;
};

// Built on the first call; C++ makes that first construction of a local static safe when two
// threads arrive together.
Heard& heard()
{
    static Heard shared;
    return shared;
}

// Starts unset and is manual-reset, so once the window exists it stays set and a late waiter
// returns at once.
CEvent& uiReady()
{
    static CEvent ready(FALSE, TRUE);
    return ready;
}

// The user-interface thread's main window: samples from the worker arrive as WM_SAMPLE.
class CSampleWnd : public CWnd {
protected:
    // Runs on the thread that owns the window, since a posted message is dispatched by that
    // thread's loop. The recorded thread id lets the test prove it.
    LRESULT OnSample(WPARAM value, LPARAM)
    {
        CSingleLock lock(&heard().m_lock, TRUE);
        heard().m_samples.push_back(static_cast<int>(value));
        heard().m_thread = ::GetCurrentThreadId();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSampleWnd, CWnd)
    ON_MESSAGE(WM_SAMPLE, OnSample)
END_MESSAGE_MAP()

class CSampleUiThread : public CWinThread {
    DECLARE_DYNCREATE(CSampleUiThread)

public:
    // The order matters: the window and m_pMainWnd are in place before the event is set, because
    // the test reads both as soon as its wait returns. The event is set even when the window could
    // not be made, so the waiter does not sit out its timeout.
    BOOL InitInstance() override
    {
        m_window.CreateEx(0, nullptr, "samples", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr);
        m_pMainWnd = &m_window;
        uiReady().SetEvent();
        return m_window.m_hWnd != nullptr;
    }
    // The window is destroyed here because Windows lets only the creating thread destroy it. The
    // base class returns the WM_QUIT code, so PostQuitMessage(7) ends as 7 + 100 = 107.
    int ExitInstance() override
    {
        m_window.DestroyWindow();
        return CWinThread::ExitInstance() + 100;
    }

protected:
    // A thread message: no window, handled by the thread's own message map.
    void OnWorkerDone(WPARAM, LPARAM)
    {
        {
            CSingleLock lock(&heard().m_lock, TRUE);
            heard().m_workerDone = true;
        }
        ::PostQuitMessage(7);
    }
    DECLARE_MESSAGE_MAP()

private:
    CSampleWnd m_window;
};

IMPLEMENT_DYNCREATE(CSampleUiThread, CWinThread)

BEGIN_MESSAGE_MAP(CSampleUiThread, CWinThread)
    ON_THREAD_MESSAGE(WM_WORKER_DONE, OnWorkerDone)
END_MESSAGE_MAP()

struct WorkerJob {
    HWND m_target = nullptr;
    DWORD m_targetThread = 0;
};

// The done message is posted last. Posted messages to one thread come out in order, so the five
// samples are handled before the loop is told to quit.
UINT postSamples(LPVOID parameter)
{
    auto* job = static_cast<WorkerJob*>(parameter);
    for (int i = 1; i <= 5; ++i)
        ::PostMessageW(job->m_target, WM_SAMPLE, static_cast<WPARAM>(i * 10), 0);
    ::PostThreadMessageW(job->m_targetThread, WM_WORKER_DONE, 0, 0);
    return 3;
}

TEST(FrameworkThreads, AWorkerPostsToAUserInterfaceThreadThatEndsItsLoopOnRequest)
{
    // Created suspended so that auto-delete can be turned off before the thread runs; otherwise
    // the object could delete itself at the end, and the later wait, exit code and thread id would
    // use a dead object.
    auto* ui = static_cast<CSampleUiThread*>(AfxBeginThread(RUNTIME_CLASS(CSampleUiThread), THREAD_PRIORITY_NORMAL, 0,
                                                           CREATE_SUSPENDED));
    ASSERT_NE(ui, nullptr);
    ui->m_bAutoDelete = FALSE;
    ui->ResumeThread();
    ASSERT_TRUE(uiReady().Lock(10000));
    WorkerJob job{ui->m_pMainWnd->m_hWnd, ui->m_nThreadID};
    auto* worker = AfxBeginThread(&postSamples, &job, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();

    ASSERT_EQ(::WaitForSingleObject(*ui, 10000), WAIT_OBJECT_0);
    // The worker reads job from this stack frame, so the test must outlast it.
    ASSERT_EQ(::WaitForSingleObject(*worker, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    ::GetExitCodeThread(*ui, &code);
    EXPECT_EQ(code, 107u) << "ExitInstance's code from the WM_QUIT code";
    ::GetExitCodeThread(*worker, &code);
    EXPECT_EQ(code, 3u);
    CSingleLock lock(&heard().m_lock, TRUE);
    EXPECT_EQ(heard().m_samples, (std::vector<int>{10, 20, 30, 40, 50})) << "in the order posted";
    EXPECT_EQ(heard().m_thread, ui->m_nThreadID) << "handled on the user-interface thread";
    EXPECT_TRUE(heard().m_workerDone);
    delete worker;
    delete ui;
}

// Sleep(0) offers the processor to another thread between the read and the write. Without the
// mutex two threads could both read 5 and both write 6, losing one count.
UINT contend(LPVOID parameter)
{
    auto* counter = static_cast<std::pair<CMutex*, int>*>(parameter);
    for (int i = 0; i < 200; ++i) {
        CSingleLock lock(counter->first, TRUE);
        int value = counter->second;
        ::Sleep(0);
        counter->second = value + 1;
    }
    return 0;
}

TEST(FrameworkThreads, AMutexKeepsTheCountOfThreadsThatShareIt)
{
    CMutex mutex;
    std::pair<CMutex*, int> counter{&mutex, 0};
    std::vector<CWinThread*> threads;
    for (int i = 0; i < 4; ++i) {
        auto* thread = AfxBeginThread(&contend, &counter, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        thread->m_bAutoDelete = FALSE;
        thread->ResumeThread();
        threads.push_back(thread);
    }
    for (auto* thread : threads) {
        EXPECT_EQ(::WaitForSingleObject(*thread, 20000), WAIT_OBJECT_0);
        delete thread;
    }
    // Four threads of 200 rounds each: 800 if no update was lost.
    EXPECT_EQ(counter.second, 800);
}

TEST(FrameworkThreads, LocksReportWhatTheyHold)
{
    CMutex owned(TRUE);
    EXPECT_EQ(owned.GetCreationError(), 0u);
    CEvent event;
    // Without the second argument the lock is only attached to the event, not yet taken.
    CSingleLock waiting(&event);
    EXPECT_FALSE(waiting.Lock(10)) << "an event not set";
    EXPECT_FALSE(waiting.IsLocked());
    event.SetEvent();
    // A successful wait on this auto-reset event also resets it, which is why the next attempt
    // fails.
    EXPECT_TRUE(waiting.Lock(0));
    EXPECT_FALSE(CSingleLock(&event).Lock(0)) << "an auto-reset event lets one waiter through";
    CCriticalSection section;
    {
        CSingleLock first(&section, TRUE);
        CSingleLock again(&section, TRUE);
        EXPECT_TRUE(again.IsLocked()) << "recursive on one thread";
    }
    // Succeeds at once because both inner locks were released at the end of their scope.
    EXPECT_TRUE(section.Lock(0));
    section.Unlock();
    // The process id keeps two runs of the test at the same time from sharing the mutex.
    auto name = "Local\\DuveFramework-" + std::to_string(::GetCurrentProcessId());
    CMutex first(FALSE, name.c_str());
    CMutex second(FALSE, name.c_str());
    EXPECT_EQ(second.GetCreationError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(AfxBeginThread(static_cast<AFX_THREADPROC>(nullptr), nullptr), nullptr);
    EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CWnd)), nullptr) << "not a thread class";
}

} // namespace
