// Threads with Win32 handles: a handle is signalled when its thread ends and keeps the exit code.
// A thread made suspended waits for ResumeThread before it runs its function.

#include "platform/win/KernelEvent.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/SyncHandles.h"

#include <condition_variable>
#include <thread>

namespace {

// m_mutex guards the id, the suspended flag and the exit code. The signalled state is changed
// under KernelObject::mutex() instead, and runThread doesn't hold both at once.
class KernelThread : public KernelEvent {
public:
    KernelThread() : KernelEvent(true, false) { }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    DWORD m_id = 0;
    bool m_suspended = false;
    DWORD m_exitCode = STILL_ACTIVE;
};

void runThread(std::shared_ptr<KernelThread> thread, LPTHREAD_START_ROUTINE start, LPVOID parameter)
{
    {
        std::unique_lock lock(thread->m_mutex);
        // The id is published before the wait on m_suspended; otherwise CreateThread, which waits
        // for it, would hang on a suspended thread.
        thread->m_id = GetCurrentThreadId();
        thread->m_changed.notify_all();
        thread->m_changed.wait(lock, [&] { return !thread->m_suspended; });
    }
    auto code = start(parameter);
    {
        // The exit code is stored before the object is signalled, so a waiter that wakes doesn't
        // read STILL_ACTIVE.
        std::lock_guard lock(thread->m_mutex);
        thread->m_exitCode = code;
    }
    std::vector<std::shared_ptr<MessageQueue>> toWake;
    {
        std::lock_guard lock(KernelObject::mutex());
        thread->set(toWake);
    }
    // Queues are woken once the kernel object mutex is released, so a woken thread needn't block
    // on it.
    for (auto& queue : toWake)
        queue->wake();
}

} // namespace

HANDLE CreateThread(SECURITY_ATTRIBUTES*, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    DWORD* threadId)
{
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<KernelThread>();
    // Needs no lock, since the thread that reads it doesn't exist yet.
    thread->m_suspended = flags & CREATE_SUSPENDED;
    std::thread(runThread, thread, start, parameter).detach();
    std::unique_lock lock(thread->m_mutex);
    thread->m_changed.wait(lock, [&] { return thread->m_id != 0; });
    if (threadId)
        *threadId = thread->m_id;
    // The lock refers to a mutex inside the object, so it is released before the pointer is moved
    // away.
    lock.unlock();
    return win::addKernelObject(std::move(thread));
}

DWORD ResumeThread(HANDLE handle)
{
    auto thread = win::kernelObjectAs<KernelThread>(handle);
    if (!thread)
        return static_cast<DWORD>(-1);
    std::lock_guard lock(thread->m_mutex);
    // Suspension is a flag, not a count: the first resume returns 1, later ones 0.
    DWORD previous = thread->m_suspended ? 1 : 0;
    thread->m_suspended = false;
    thread->m_changed.notify_all();
    return previous;
}

BOOL GetExitCodeThread(HANDLE handle, DWORD* exitCode)
{
    auto thread = win::kernelObjectAs<KernelThread>(handle);
    if (!thread || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A function that itself returns 259 looks the same as a running thread; waiting on the handle
    // tells them apart.
    std::lock_guard lock(thread->m_mutex);
    *exitCode = thread->m_exitCode;
    return TRUE;
}

DWORD GetThreadId(HANDLE handle)
{
    auto thread = win::kernelObjectAs<KernelThread>(handle);
    if (!thread)
        return 0;
    std::lock_guard lock(thread->m_mutex);
    return thread->m_id;
}
