// A second process for the tests of windows across processes: one top-level window, class
// "DuvePeerWindow", title "Peer", that answers what the test sends it. It writes
// "ready WINDOW ASK" (its window and the number of the message "DUVE_PEER_ASK", in decimal) once
// it answers, and ends when its window is closed.
//   DUVE_PEER_ASK (n)               answers 2n + 1
//   WM_COPYDATA                     answers dwData plus the sum of the bytes
//   DUVE_PEER_CALLBACK (0, window)  sends DUVE_PEER_ASK (20) to the window, answers its answer + 1000
//   DUVE_PEER_POSTBACK (0, window)  posts DUVE_PEER_ASK (7) to the window

#include "platform/win/WinApi.h"

#include <cstdio>
#include <iostream>

namespace {

UINT g_ask = 0;
UINT g_callback = 0;
UINT g_postBack = 0;

LRESULT peerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == g_ask)
        return static_cast<LRESULT>(2 * wParam + 1);
    if (message == g_callback)
        return SendMessageW(reinterpret_cast<HWND>(lParam), g_ask, 20, 0) + 1000;
    if (message == g_postBack)
        return PostMessageW(reinterpret_cast<HWND>(lParam), g_ask, 7, 0);
    switch (message) {
    case WM_COPYDATA: {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        LRESULT sum = static_cast<LRESULT>(data->dwData);
        for (DWORD i = 0; i < data->cbData; ++i)
            sum += static_cast<const unsigned char*>(data->lpData)[i];
        return sum;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int main()
{
    g_ask = RegisterWindowMessageW(u"DUVE_PEER_ASK");
    g_callback = RegisterWindowMessageW(u"DUVE_PEER_CALLBACK");
    g_postBack = RegisterWindowMessageW(u"DUVE_PEER_POSTBACK");
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &peerProc;
    windowClass.lpszClassName = u"DuvePeerWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, u"DuvePeerWindow", u"Peer", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
        nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "window-peer: no window\n");
        return 1;
    }
    std::cout << "ready " << reinterpret_cast<ULONG_PTR>(window) << " " << g_ask << std::endl;
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
