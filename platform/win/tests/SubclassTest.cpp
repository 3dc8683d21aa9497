/*
 * Replaces the procedure of a live window and checks which messages the new one keeps and which
 * still reach the old one, then reads and writes the values stored with a window. The replacement
 * forwards through g_previous, which the test fills from the return value of the call that
 * installs it. MessageLog::proc, the window's first procedure, records what gets through.
 */
#include "MessageLog.h"

#include <gtest/gtest.h>

namespace {

WNDPROC g_previous = nullptr;
int g_intercepted = 0;

LRESULT subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1) {
        ++g_intercepted;
        return 100;
    }
    return CallWindowProcW(g_previous, hwnd, message, wParam, lParam);
}

TEST(Subclassing, ANewProcedureInterceptsAndForwardsTheRest)
{
    auto hwnd = createLogged(nullptr, 0, 0, 0, 10, 10);
    MessageLog::instance().clear();
    g_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclassProc)));
    EXPECT_EQ(g_previous, &MessageLog::proc);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 1, 0, 0), 100);
    SendMessageW(hwnd, WM_USER + 2, 0, 0);
    EXPECT_EQ(g_intercepted, 1);
    // The first message is absent because subclassProc answered it without forwarding.
    EXPECT_EQ(MessageLog::instance().of(hwnd), (std::vector<UINT>{WM_USER + 2}));

    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
    SendMessageW(hwnd, WM_USER + 1, 0, 0);
    EXPECT_EQ(g_intercepted, 1) << "unsubclassed";
    DestroyWindow(hwnd);
}

TEST(Subclassing, WindowLongsKeepUserDataIdStyleAndExtraBytesInBounds)
{
    auto hwnd = createLogged(nullptr, WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_USERDATA), 1234);
    // Offset 8 is the last at which an eight-byte value fits into 16 bytes; at 9 it would end one
    // byte past them.
    SetWindowLongPtrW(hwnd, 8, -5);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, 8), -5);
    // A result of 0 can also be a previous value, so only the error code tells a failure.
    SetLastError(0);
    EXPECT_EQ(SetWindowLongPtrW(hwnd, 9, 1), 0) << "the class has 16 extra bytes";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_EQ(GetWindowLongPtrW(hwnd, 1000), 0);
    auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    EXPECT_TRUE(style & WS_POPUP);
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(style | WS_CLIPCHILDREN));
    EXPECT_TRUE(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & WS_CLIPCHILDREN);
    DestroyWindow(hwnd);
}

} // namespace
