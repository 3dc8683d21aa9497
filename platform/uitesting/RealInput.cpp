/*
 * Turns client points, keys and characters into INPUT records and queues them with SendInput, so
 * that a test drives windows along the system's own input path. The functions that call SendInput
 * dispatch no messages themselves: a test sends first and then runs one of the pumps, on the
 * thread that owns the windows. A press leaves the button down until the matching release is sent.
 */
#include "platform/uitesting/RealInput.h"

#include "platform/win/GuiThread.h"
#include "platform/win/InputApi.h"
#include "platform/win/InputScript.h"
#include "platform/win/WinApi.h"

#include <thread>
#include <vector>

namespace duve::testing {

namespace {

// Absolute coordinates run over 65536 steps: rounded up, they land on the pixel itself.
INPUT mouseAt(HWND window, POINT client, DWORD flags)
{
    auto screen = GuiThread::screenSize();
    ::ClientToScreen(window, &client);
    INPUT input;
    input.type = INPUT_MOUSE;
    // On a screen 1920 wide, x = 100 becomes (6553600 + 1919) / 1920 = 3414, which maps back to
    // pixel 100; rounding down would give 3413, which maps back to 99. The product is 64 bits wide
    // because 32 bits overflow from x = 32768 on.
    input.mi.dx = static_cast<LONG>((static_cast<long long>(client.x) * 65536 + screen.width() - 1) / screen.width());
    input.mi.dy = static_cast<LONG>((static_cast<long long>(client.y) * 65536 + screen.height() - 1) / screen.height());
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return input;
}

} // namespace

void tap(HWND window, POINT client)
{
    InputScript::click(window, client);
}

void tap(HWND window)
{
    RECT client {};
    ::GetClientRect(window, &client);
    tap(window, POINT {client.right / 2, client.bottom / 2});
}

void doubleTap(HWND window, POINT client)
{
    tap(window, client);
    tap(window, client);
}

void drag(HWND window, POINT from, POINT to)
{
    constexpr int kSteps = 8;
    std::vector<INPUT> inputs;
    inputs.push_back(mouseAt(window, from, MOUSEEVENTF_LEFTDOWN));
    for (int step = 1; step <= kSteps; ++step) {
        // Multiplying before dividing makes step 8 land exactly on `to`: from 10 to 30 the points
        // run 12, 15, 17 and so on up to 30.
        POINT at {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps};
        inputs.push_back(mouseAt(window, at, 0));
    }
    inputs.push_back(mouseAt(window, to, MOUSEEVENTF_LEFTUP));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void press(HWND window, POINT client)
{
    INPUT input = mouseAt(window, client, MOUSEEVENTF_LEFTDOWN);
    ::SendInput(1, &input, sizeof(INPUT));
}

void release(HWND window, POINT client)
{
    INPUT input = mouseAt(window, client, MOUSEEVENTF_LEFTUP);
    ::SendInput(1, &input, sizeof(INPUT));
}

void wheel(HWND window, POINT client, bool down)
{
    INPUT input = mouseAt(window, client, MOUSEEVENTF_WHEEL);
    // A negative delta turns the wheel towards the user. The cast keeps the bits, so -120 travels
    // as 0xFFFFFF88.
    input.mi.mouseData = static_cast<DWORD>(down ? -WHEEL_DELTA : WHEEL_DELTA);
    ::SendInput(1, &input, sizeof(INPUT));
}

void pressKey(int virtualKey)
{
    INPUT keys[2];
    keys[0].ki.wVk = static_cast<WORD>(virtualKey);
    keys[1].ki.wVk = static_cast<WORD>(virtualKey);
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
}

void typeText(std::u16string_view text)
{
    std::vector<INPUT> inputs;
    for (auto c : text) {
        INPUT input;
        input.ki.wScan = static_cast<WORD>(c);
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void pumpQueued()
{
    MSG msg {};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    MSG msg {};
    // `done` is asked before the clock, so a state already reached counts even with a limit of
    // zero. The deadline is checked between messages and does not interrupt a handler that runs
    // long.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return true;
}

HWND descendantWithId(HWND parent, int id)
{
    // A direct child wins over a deeper window with the same id; after that the search goes depth
    // first, in stacking order.
    if (const HWND direct = ::GetDlgItem(parent, id))
        return direct;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (const HWND found = descendantWithId(child, id))
            return found;
    }
    return nullptr;
}

} // namespace duve::testing
