// A second process for the tests of windows across processes: one top-level window, class
// "DuvePeerWindow", title "Peer", shown at 0,0 (200 x 150), that answers what the test sends it, with two children of class
// "DuvePeerChild": "Go" (id 7, at 10,20 in its client area, 40 x 30) and a hidden one (id 8). It
// writes "ready WINDOW ASK" (its window and the number of the message "DUVE_PEER_ASK", in decimal)
// once it answers, and ends when its window is closed.
//   DUVE_PEER_ASK (n)               answers 2n + 1
//   WM_COPYDATA                     answers dwData plus the sum of the bytes
//   DUVE_PEER_CALLBACK (0, window)  sends DUVE_PEER_ASK (20) to the window, answers its answer + 1000
//   DUVE_PEER_POSTBACK (0, window)  posts DUVE_PEER_ASK (7) to the window
//   DUVE_PEER_MODAL (posted)        opens "Question", a popup with a caption it owns (at 50,50,
//                                   100 x 60), disables itself and runs the popup's modal loop
//                                   until the popup is closed

#include "platform/win/ModalLoops.h"
#include "platform/win/WinApi.h"

#include <cstdio>
#include <iostream>

namespace {

UINT g_ask = 0;
UINT g_callback = 0;
UINT g_postBack = 0;
UINT g_modal = 0;
HWND g_main = nullptr;

void runQuestion(HWND owner)
{
    HWND question = CreateWindowExW(0, u"DuvePeerWindow", u"Question", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 100, 60, owner,
        nullptr, nullptr, nullptr);
    EnableWindow(owner, FALSE);
    win::ModalLoopScope loop(question);
    MSG message{};
    while (IsWindow(question) && GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    EnableWindow(owner, TRUE);
}

LRESULT peerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == g_ask)
        return static_cast<LRESULT>(2 * wParam + 1);
    if (message == g_callback)
        return SendMessageW(reinterpret_cast<HWND>(lParam), g_ask, 20, 0) + 1000;
    if (message == g_postBack)
        return PostMessageW(reinterpret_cast<HWND>(lParam), g_ask, 7, 0);
    if (message == g_modal) {
        runQuestion(window);
        return 0;
    }
    switch (message) {
    case WM_COPYDATA: {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        LRESULT sum = static_cast<LRESULT>(data->dwData);
        for (DWORD i = 0; i < data->cbData; ++i)
            sum += static_cast<const unsigned char*>(data->lpData)[i];
        return sum;
    }
    case WM_DESTROY:
        if (window == g_main)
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
    g_modal = RegisterWindowMessageW(u"DUVE_PEER_MODAL");
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &peerProc;
    windowClass.lpszClassName = u"DuvePeerWindow";
    RegisterClassW(&windowClass);
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.lpszClassName = u"DuvePeerChild";
    RegisterClassW(&windowClass);
    g_main = CreateWindowExW(0, u"DuvePeerWindow", u"Peer", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr,
        nullptr, nullptr);
    if (!g_main) {
        std::fprintf(stderr, "window-peer: no window\n");
        return 1;
    }
    CreateWindowExW(0, u"DuvePeerChild", u"Go", WS_CHILD | WS_VISIBLE, 10, 20, 40, 30, g_main,
        reinterpret_cast<HMENU>(7), nullptr, nullptr);
    CreateWindowExW(0, u"DuvePeerChild", u"Hidden", WS_CHILD, 60, 20, 40, 30, g_main, reinterpret_cast<HMENU>(8),
        nullptr, nullptr);
    std::cout << "ready " << reinterpret_cast<ULONG_PTR>(g_main) << " " << g_ask << std::endl;
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
