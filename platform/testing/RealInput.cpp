/*
 * Queueing a tap and handling it are separate calls, so a test decides when the window sees the
 * input.
 */
#include "platform/testing/RealInput.h"

#include "platform/win/InputScript.h"
#include "platform/win/WinApi.h"

namespace duve::testing {

void tap(HWND window, POINT client)
{
    InputScript::click(window, client);
}

void tap(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so 200 by 100 gives 100, 50.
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
