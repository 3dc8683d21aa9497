#pragma once
// The user-interface thread: the process's main thread once a QGuiApplication exists. Only this
// thread touches Qt; on it our message loop and Qt's event loop are one loop.

#include "platform/win/MessageQueue.h"

#include <QSize>

class GuiThread {
public:
    static bool isMainThread();
    // True on the main thread once the application object exists.
    static bool isCurrent();
    // Makes the application object when there is none (main thread only). With no display
    // named in the environment, Qt's offscreen platform is chosen.
    static bool ensureApplication();
    // True when the windows go to Qt's offscreen platform, where nobody sees or answers them.
    static bool isOffscreen();
    // Lets wake() on the queue interrupt Qt's event loop; call before taking the wake count.
    static void attach(MessageQueue& queue);
    // Sleeps until the queue is woken after `seen` or the deadline, handling Qt's events
    // meanwhile when on the user-interface thread.
    static void pump(MessageQueue& queue, std::uint64_t seen, std::optional<SteadyTime> deadline);
    // Handles the Qt events waiting now, without sleeping.
    static void processPending();
    // Wakes the user-interface thread's queue.
    static void wake();
    static QSize screenSize();
    // The screen took a new size: every top-level window hears of it (WM_DISPLAYCHANGE), sent to
    // this thread's windows and posted to the others', so that no thread waits on another.
    static void displayChanged(QSize size);
};
