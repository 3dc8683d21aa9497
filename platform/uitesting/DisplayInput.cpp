/*
 * Turns points and keys meant for a window into xdotool command words and runs them on the display
 * named by DISPLAY. A client point becomes an offset inside the top-level X window, and the
 * commands of one gesture are joined into a single xdotool run. The input functions report only
 * how that run went and handle no messages themselves; shown before them and waitFor after them do
 * that. displayTap calls shown itself.
 */
#include "platform/uitesting/DisplayInput.h"

#include "platform/testing/HangLimit.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/QtWindowAccess.h"
#include "platform/win/WinApi.h"

#include "platform/win/GuiThread.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>

namespace duve::testing::display {

namespace {

HWND topLevelOf(HWND window)
{
    return ::GetAncestor(window, GA_ROOT);
}

std::string xWindowOf(HWND window)
{
    // Empty when no Qt window stands behind the top-level window.
    QWindow* shown = qtWindowOf(topLevelOf(window));
    return shown ? std::to_string(shown->winId()) : std::string();
}

} // namespace

// The client point as xdotool wants it: from the X window's corner, which is the top-level
// window's own.
std::vector<std::string> pointerTo(HWND window, POINT client)
{
    // With the client area's corner at (130, 80) on the screen and the frame's at (100, 50),
    // client point (10, 5) is (140, 85) on the screen and gives the offsets 40 and 35.
    POINT point = client;
    ::ClientToScreen(window, &point);
    RECT frame {};
    ::GetWindowRect(topLevelOf(window), &frame);
    return {"mousemove", "--window", xWindowOf(window), std::to_string(point.x - frame.left),
        std::to_string(point.y - frame.top)};
}

namespace {

// xdotool on the test's display with the commands given, chained in one run.
bool xdotool(const std::vector<std::vector<std::string>>& commands)
{
    const char* display = std::getenv("DISPLAY");
    std::vector<std::string> words;
    // xdotool reads the next command straight after the last one's arguments, so the lists can
    // simply be joined. One run keeps their order.
    for (const auto& command : commands)
        words.insert(words.end(), command.begin(), command.end());
    // Without DISPLAY nothing is run and the input counts as failed.
    return display && xdotoolOn(display, words);
}

std::vector<std::string> focus(HWND window)
{
    // With --sync xdotool waits for the focus to change before it goes on, so the keys chained
    // after it do not reach the window that had the keyboard before.
    return {"windowfocus", "--sync", xWindowOf(window)};
}

} // namespace

bool shown(HWND window)
{
    return pumpUntil(
        [window] {
            // Looked up at each check, so a Qt window that appears while messages are handled is
            // found too.
            QWindow* host = qtWindowOf(topLevelOf(window));
            return host && host->isExposed();
        },
        kHangLimit);
}

bool waitFor(const std::function<bool()>& done)
{
    return pumpUntil(done, kHangLimit);
}

bool tap(HWND window, POINT client)
{
    return xdotool({pointerTo(window, client), {"mousedown", "1"}, {"mouseup", "1"}});
}

bool tap(HWND window)
{
    RECT client {};
    ::GetClientRect(window, &client);
    return tap(window, POINT {(client.left + client.right) / 2, (client.top + client.bottom) / 2});
}

namespace {

std::vector<std::vector<std::string>> movesBetween(HWND window, POINT from, POINT to, int steps)
{
    std::vector<std::vector<std::string>> commands;
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing keeps the rounding from adding up and ends exactly on the
        // target: from 0 to 10 in 4 steps gives 2, 5, 7, 10. With no steps the loop does not run,
        // so nothing is divided by 0.
        const POINT at {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
        commands.push_back(pointerTo(window, at));
    }
    return commands;
}

} // namespace

bool drag(HWND window, POINT from, POINT to, int steps)
{
    std::vector<std::vector<std::string>> commands{pointerTo(window, from), {"mousedown", "1"}};
    for (auto& command : movesBetween(window, from, to, steps))
        commands.push_back(std::move(command));
    commands.push_back({"mouseup", "1"});
    return xdotool(commands);
}

bool press(HWND window, POINT client)
{
    return xdotool({pointerTo(window, client), {"mousedown", "1"}});
}

bool move(HWND window, POINT from, POINT to, int steps)
{
    // The first move already lies one step past `from`: the pointer is expected there from press.
    return xdotool(movesBetween(window, from, to, steps));
}

bool release()
{
    return xdotool({{"mouseup", "1"}});
}

bool wheel(HWND window, POINT client, bool towardsUser)
{
    // X reports the wheel as buttons: 4 is a notch up, 5 a notch down.
    const std::string button = towardsUser ? "5" : "4";
    return xdotool({pointerTo(window, client), {"mousedown", button}, {"mouseup", button}});
}

bool keys(HWND window, const std::vector<std::string>& names)
{
    std::vector<std::string> pressed {"key"};
    pressed.insert(pressed.end(), names.begin(), names.end());
    return xdotool({focus(window), pressed});
}

bool type(HWND window, const std::string& text)
{
    // The text is one word of the command, so its spaces reach xdotool unchanged.
    return xdotool({focus(window), {"type", text}});
}

} // namespace duve::testing::display

namespace duve::testing {

bool onXDisplay()
{
    // DISPLAY is looked at first, so no application is made without one; the platform's name is
    // known only once the application exists.
    return std::getenv("DISPLAY") && GuiThread::ensureApplication()
        && QGuiApplication::platformName() == QLatin1String("xcb");
}

bool displayTap(HWND window, POINT client, int taps)
{
    if (!display::shown(window))
        return false;
    // The taps queue in the X server, each with its own time; the window takes them afterwards.
    auto words = display::pointerTo(window, client);
    // For two taps the words end in "click --repeat 2 --delay 60 1": button 1, with 60 ms between
    // the clicks.
    for (const char* word : {"click", "--repeat"})
        words.emplace_back(word);
    words.push_back(std::to_string(taps));
    for (const char* word : {"--delay", "60", "1"})
        words.emplace_back(word);
    const char* name = std::getenv("DISPLAY");
    return name && xdotoolOn(name, words);
}

} // namespace duve::testing
