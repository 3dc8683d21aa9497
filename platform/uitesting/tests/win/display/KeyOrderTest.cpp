// A key that comes right after a tap on another field, before the thread has handled the tap:
// the tap moves the focus, and the key goes where the focus is once the tap is handled, as on
// Windows. It went to the field that had the focus when the key reached the display.

#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::map<HWND, std::vector<WPARAM>> g_keys;

LRESULT focusOnPress(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        SetFocus(hwnd);
    if (message == WM_KEYDOWN)
        g_keys[hwnd].push_back(wParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(KeyOrder, AKeyAfterATapGoesToTheFieldTheTapFocused)
{
    if (!duve::testing::onXDisplay())
        GTEST_SKIP() << "needs an X display";
    WNDCLASSEXW description;
    description.style = 0;
    description.lpfnWndProc = &focusOnPress;
    description.lpszClassName = u"DuveKeyOrderClass";
    RegisterClassExW(&description);
    HWND form = CreateWindowExW(0, u"DuveKeyOrderClass", u"Form", WS_POPUP | WS_VISIBLE, 40, 40, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
    HWND first = CreateWindowExW(0, u"DuveKeyOrderClass", u"First", WS_CHILD | WS_VISIBLE, 20, 20, 100, 40, form,
                                 nullptr, nullptr, nullptr);
    HWND second = CreateWindowExW(0, u"DuveKeyOrderClass", u"Second", WS_CHILD | WS_VISIBLE, 20, 100, 100, 40, form,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(duve::testing::display::shown(form));
    SetFocus(first);
    // Both reach the display before the thread takes either.
    ASSERT_TRUE(duve::testing::display::tap(second));
    ASSERT_TRUE(duve::testing::display::keys(form, {"x"}));
    EXPECT_TRUE(duve::testing::pumpUntil([] { return !g_keys.empty(); }, 30s))
        << "no key came";
    EXPECT_EQ(g_keys[second], std::vector<WPARAM>{'X'});
    EXPECT_TRUE(g_keys[first].empty());
    DestroyWindow(form);
}

} // namespace
