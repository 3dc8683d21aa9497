/*
 * Joins a thread's message queue to Qt's event loop on the main thread. ensureApplication must
 * have made the application before attach and pump do anything with Qt; elsewhere pump just sleeps
 * on the queue. The screen size is copied into atomics whenever Qt reports it, so that other
 * threads can read it without touching Qt.
 */
#include "platform/win/GuiThread.h"

#include "platform/win/IdleReport.h"
#include "platform/win/ProcessWindows.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowInternals.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

std::atomic<int> g_screenWidth{800};
std::atomic<int> g_screenHeight{600};

QTimer& deadlineTimer()
{
    // Lives as long as the application object, which is never destroyed by this layer.
    static auto* timer = [] {
        auto* t = new QTimer;
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        return t;
    }();
    return *timer;
}

void rememberScreen()
{
    if (auto* screen = QGuiApplication::primaryScreen()) {
        g_screenWidth = screen->geometry().width();
        g_screenHeight = screen->geometry().height();
    }
}

void followScreen(QScreen* screen)
{
    if (!screen)
        return;
    QObject::connect(screen, &QScreen::geometryChanged, [screen](const QRect& geometry) {
        // Earlier primary screens stay connected after the primary changes, so a change counts
        // only if it comes from the present one.
        if (screen == QGuiApplication::primaryScreen())
            GuiThread::displayChanged(geometry.size());
    });
}

BOOL announceDisplay(HWND hwnd, LPARAM size)
{
    constexpr WPARAM kBitsPerPixel = 32;
    // Other processes hear of their display themselves.
    if (win::processes::isOtherProcessHandle(hwnd))
        return TRUE;
    if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
        SendMessageW(hwnd, WM_DISPLAYCHANGE, kBitsPerPixel, size);
    else
        PostMessageW(hwnd, WM_DISPLAYCHANGE, kBitsPerPixel, size);
    return TRUE;
}

} // namespace

void GuiThread::displayChanged(QSize size)
{
    g_screenWidth = size.width();
    g_screenHeight = size.height();
    // The width goes in the low word and the height in the high word: 1920 and 1080 for a
    // 1920x1080 screen.
    EnumWindows(&announceDisplay, MAKELPARAM(size.width(), size.height()));
}

bool GuiThread::isMainThread()
{
    // On Linux the first thread's id equals the process id. wake() relies on the same equality to
    // find the main thread's queue.
    return gettid() == getpid();
}

bool GuiThread::isCurrent()
{
    // The cast turns down a plain QCoreApplication, which has no windows or screens.
    return isMainThread() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

namespace {

bool noDisplayNamed()
{
    return !std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

} // namespace

bool GuiThread::isOffscreen()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::platformName() == QLatin1String("offscreen");
    // Before the application exists this foretells the platform ensureApplication will get, by the
    // same test of the environment.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return noDisplayNamed() || (platform && std::string_view(platform) == "offscreen");
}

bool GuiThread::ensureApplication()
{
    if (isCurrent())
        return true;
    // Qt allows one application object per process, so an existing one without a user interface
    // cannot be replaced.
    if (!isMainThread() || QCoreApplication::instance())
        return false;
    // Must precede the constructor, which reads the variable to choose the platform.
    if (noDisplayNamed())
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QGuiApplication keeps references to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "duve";
    static char* argv[] = {name, nullptr};
    // Kept for the life of the process: windows and fonts may be used until exit.
    new QGuiApplication(argc, argv);
    idle_report::install();
    // A program watched from outside tells the watcher its windows too, as one that registers a
    // message for other programs does.
    if (std::getenv(idle_report::kIdleReportVariable))
        win::processes::answerOtherProcesses();
    rememberScreen();
    followScreen(QGuiApplication::primaryScreen());
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, [](QScreen* screen) {
        followScreen(screen);
        if (screen)
            GuiThread::displayChanged(screen->geometry().size());
    });
    return true;
}

void GuiThread::attach(MessageQueue& queue)
{
    if (isCurrent())
        queue.attachDispatcher(QAbstractEventDispatcher::instance());
}

void GuiThread::pump(MessageQueue& queue, std::uint64_t seen, std::optional<SteadyTime> deadline)
{
    if (!isCurrent()) {
        queue.waitForWake(seen, deadline);
        return;
    }
    win::presentPendingSurfaces();
    // A wake after the caller took `seen` means there may be work already. Sleeping now would miss
    // it, so the waiting Qt events are handled and the caller looks at its queue again.
    if (queue.wakeCount() != seen) {
        processPending();
        return;
    }
    if (idle_report::asked()) {
        // Qt may still hold input that reached it before the question: it is taken in first.
        processPending();
        if (queue.wakeCount() != seen)
            return;
        // Answers only when truly idle: no wake, nothing in the queue and no window waiting to be
        // painted.
        if (queue.status() == 0 && !win::windowNeedingPaint(queue.thread(), nullptr))
            idle_report::answer();
    }
    auto& timer = deadlineTimer();
    if (deadline) {
        // Rounded up: 0.4 ms left becomes 1 ms. Rounded down it would be 0, and the caller would
        // spin until the deadline.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        // The cap of 1 << 30 ms, about 12 days, keeps the count within an int. A longer wait
        // merely returns early.
        timer.start(static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
    }
    // The timer's firing is itself an event, which is what ends this wait at the deadline.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Left running, it would cut short a later wait that has no deadline.
    timer.stop();
}

void GuiThread::processPending()
{
    if (isCurrent())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void GuiThread::wake()
{
    if (auto queue = MessageQueue::ofThread(static_cast<DWORD>(getpid())))
        queue->wake();
}

QSize GuiThread::screenSize()
{
    if (isCurrent())
        rememberScreen();
    return {g_screenWidth.load(), g_screenHeight.load()};
}
