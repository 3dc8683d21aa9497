#pragma once
// The thread that plays the module class's single-threaded apartment. It owns the hidden window
// "ModuleOrcaAcqWindow" and runs its message loop: the controller's notifications arrive there as
// window messages and their handlers (and the events they fire) run on this thread.
//
// The loop itself touches nothing of the module class, so the class may be released from a
// handler running on this very thread. Such a thread cannot be joined by its own object: it is
// handed to the process, which waits for it (and for handlers under way, whose end may release
// their module there) when the process ends or the server is unloaded, so that no apartment
// thread still runs module code while the tables it uses are destroyed.

#include "platform/win/WinTypes.h"

#include <functional>
#include <thread>

namespace module_orca {

class ModuleApartment {
public:
    // Runs one notification on the apartment thread; true when it was handled.
    using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;

    ModuleApartment() = default;
    ~ModuleApartment();
    ModuleApartment(const ModuleApartment&) = delete;
    ModuleApartment& operator=(const ModuleApartment&) = delete;

    // Starts the thread and creates the window there; false when the window cannot be made.
    bool start(Handler handler);
    // Destroys the window on its own thread and ends the loop.
    void stop();

    HWND window() const { return m_window; }
    // From another thread: returns once every message posted to the window before the call, and
    // whatever their handlers posted in turn, has been handled; false when the apartment is gone or
    // that takes two minutes (a hang).
    bool drain();
    bool isCurrentThread() const;

    // Waits for the handle while this thread's messages are dispatched: WAIT_OBJECT_0, WAIT_TIMEOUT
    // or WAIT_FAILED. The time already spent counts against the limit.
    static DWORD waitWithMessages(HANDLE handle, DWORD milliseconds);

    // Waits until no apartment runs a handler and joins the threads of apartments stopped on their
    // own thread; run at the end of the process and at the unloading of the server.
    static void waitForEndingApartments();

private:
    static LRESULT windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void run(ModuleApartment* self, HANDLE ready);

    Handler m_handler;
    HWND m_window = nullptr;
    DWORD m_threadId = 0;
    std::thread m_thread;
};

} // namespace module_orca
