/*
 * Taps a window by running xdotool against its X window while this thread goes on pumping its own
 * loop. The tap waits until the window is exposed, as a pointer placed earlier could miss it.
 */
#include "platform/testing/DisplayInput.h"

#include "platform/testing/RealInput.h"
#include "platform/win/GuiThread.h"
#include "platform/win/QtWindowAccess.h"
#include "platform/win/WinApi.h"

#include <QGuiApplication>
#include <QProcess>
#include <QWindow>

#include <chrono>
#include <cstdlib>

namespace duve::testing {

bool onXDisplay()
{
    return std::getenv("DISPLAY") && GuiThread::ensureApplication()
        && QGuiApplication::platformName() == QLatin1String("xcb");
}

bool displayTap(HWND window, POINT client, int taps)
{
    using namespace std::chrono_literals;
    HWND root = ::GetAncestor(window, GA_ROOT);
    QWindow* shown = qtWindowOf(root);
    if (!shown || !pumpUntil([shown] { return shown->isExposed(); }, 30s))
        return false;
    // xdotool places the pointer relative to the X window, which is the whole top-level window.
    ::ClientToScreen(window, &client);
    // For a client origin at screen (105, 130) and a frame at (100, 100), client point (10, 20)
    // becomes (115, 150) and is sent as (15, 50).
    RECT frame{};
    ::GetWindowRect(root, &frame);
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", "--window", QString::number(shown->winId()),
                                 QString::number(client.x - frame.left), QString::number(client.y - frame.top),
                                 "click", "--repeat", QString::number(taps), "--delay", "60", "1"});
    // Waiting at most a millisecond per check lets QProcess notice the exit without holding up the
    // window's loop.
    const bool done = pumpUntil([&xdotool] { return xdotool.state() == QProcess::NotRunning || xdotool.waitForFinished(1); }, 60s);
    return done && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

} // namespace duve::testing
