#include "platform/testing/RealInput.h"

#include "platform/win/GuiThread.h"
#include "platform/win/InputApi.h"
#include "platform/win/WinApi.h"

namespace duve::testing {

void tap(HWND window, POINT client)
{
    POINT screen = client;
    ::ClientToScreen(window, &screen);
    const auto size = GuiThread::screenSize();
    INPUT inputs[2];
    inputs[0].type = INPUT_MOUSE;
    // Rounded up, so that the point the router computes back is this one.
    inputs[0].mi.dx = static_cast<LONG>((screen.x * 65536 + size.width() - 1) / size.width());
    inputs[0].mi.dy = static_cast<LONG>((screen.y * 65536 + size.height() - 1) / size.height());
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

void tap(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    tap(window, POINT{client.right / 2, client.bottom / 2});
}

void pumpQueued()
{
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace duve::testing
