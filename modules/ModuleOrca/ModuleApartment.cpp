#include "modules/ModuleOrca/ModuleApartment.h"

#include "platform/win/WinApi.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace module_orca {

namespace {

constexpr const char16_t* kClassName = u"DuveModuleOrcaAcquisition";
constexpr UINT kCloseApartment = WM_APP + 0x3FF;
// lParam: the event set once nothing else waits in the queue.
constexpr UINT kDrainQueue = WM_APP + 0x3FE;

bool registerWindowClass(WNDPROC procedure)
{
    static std::once_flag once;
    static bool registered = false;
    std::call_once(once, [&] {
        WNDCLASSEXW description;
        description.lpfnWndProc = procedure;
        description.lpszClassName = kClassName;
        registered = RegisterClassExW(&description) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    });
    return registered;
}

// The process's share of the apartments: handlers under way in any of them, and the threads of
// apartments stopped on their own thread. Made before the end-of-process wait is registered, so
// destroyed after it has run.
class EndingApartments {
public:
    static EndingApartments& instance()
    {
        static EndingApartments apartments;
        return apartments;
    }

    // Registered once a window exists: what the apartment threads use was made before, so it is
    // destroyed only after this has run.
    void waitAtExit()
    {
        std::call_once(m_exitHook, [] { std::atexit(&ModuleApartment::waitForEndingApartments); });
    }

    void enterHandler()
    {
        std::lock_guard lock(m_mutex);
        ++m_handlers;
    }

    void leaveHandler()
    {
        std::lock_guard lock(m_mutex);
        if (--m_handlers == 0)
            m_idle.notify_all();
    }

    void handOver(std::thread thread)
    {
        std::lock_guard lock(m_mutex);
        m_threads.push_back(std::move(thread));
    }

    void waitForAll()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_handlers == 0; });
        std::vector<std::thread> threads = std::move(m_threads);
        m_threads.clear();
        lock.unlock();
        for (std::thread& thread : threads) {
            if (thread.get_id() == std::this_thread::get_id())
                thread.detach();
            else
                thread.join();
        }
    }

    // Counts one handler for as long as it runs.
    class HandlerScope {
    public:
        HandlerScope() { instance().enterHandler(); }
        ~HandlerScope() { instance().leaveHandler(); }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;
    };

private:
    std::mutex m_mutex;
    std::condition_variable m_idle;
    int m_handlers = 0;
    std::vector<std::thread> m_threads;
    std::once_flag m_exitHook;
};

} // namespace

void ModuleApartment::waitForEndingApartments()
{
    EndingApartments::instance().waitForAll();
}

ModuleApartment::~ModuleApartment()
{
    stop();
}

bool ModuleApartment::start(Handler handler)
{
    m_handler = std::move(handler);
    if (!registerWindowClass(&ModuleApartment::windowProcedure))
        return false;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!ready)
        return false;
    m_thread = std::thread(&ModuleApartment::run, this, ready);
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
    if (m_window) {
        EndingApartments::instance().waitAtExit();
        return true;
    }
    m_thread.join();
    return false;
}

void ModuleApartment::run(ModuleApartment* self, HANDLE ready)
{
    self->m_threadId = GetCurrentThreadId();
    HWND window = CreateWindowExW(0, kClassName, u"ModuleOrcaAcqWindow", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    if (window)
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->m_window = window;
    SetEvent(ready);
    if (!window)
        return;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void ModuleApartment::stop()
{
    if (!m_thread.joinable())
        return;
    if (isCurrentThread()) {
        // Released from one of its own handlers: the loop ends once that handler returns, and the
        // process joins the thread.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
        PostQuitMessage(0);
        EndingApartments::instance().handOver(std::move(m_thread));
    } else {
        SendMessageW(m_window, kCloseApartment, 0, 0);
        m_thread.join();
    }
    m_window = nullptr;
}

bool ModuleApartment::drain()
{
    if (!m_window || isCurrentThread())
        return false;
    HANDLE drained = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!drained)
        return false;
    if (!PostMessageW(m_window, kDrainQueue, 0, reinterpret_cast<LPARAM>(drained))) {
        CloseHandle(drained);
        return false;
    }
    // On a hang the handle is left open: the message may still be handled.
    if (WaitForSingleObject(drained, 120000) != WAIT_OBJECT_0)
        return false;
    CloseHandle(drained);
    return true;
}

bool ModuleApartment::isCurrentThread() const
{
    return m_threadId == GetCurrentThreadId();
}

LRESULT ModuleApartment::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ModuleApartment*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == kCloseApartment) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
        PostQuitMessage(0);
        return 0;
    }
    if (message == kDrainQueue) {
        // Behind what was posted meanwhile, until nothing is.
        if (HIWORD(GetQueueStatus(QS_ALLPOSTMESSAGE)) == 0 || !PostMessageW(window, message, wParam, lParam))
            SetEvent(reinterpret_cast<HANDLE>(lParam));
        return 0;
    }
    if (self && self->m_handler) {
        const Handler handler = self->m_handler;
        const EndingApartments::HandlerScope underWay;
        if (handler(message, wParam, lParam))
            return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

DWORD ModuleApartment::waitWithMessages(HANDLE handle, DWORD milliseconds)
{
    const DWORD begin = GetTickCount();
    for (;;) {
        const DWORD spent = GetTickCount() - begin;
        const DWORD left = spent >= milliseconds ? 0 : milliseconds - spent;
        const DWORD result = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_ALLINPUT);
        if (result != WAIT_OBJECT_0 + 1)
            return result;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (WaitForSingleObject(handle, 0) == WAIT_OBJECT_0)
            return WAIT_OBJECT_0;
    }
}

} // namespace module_orca
