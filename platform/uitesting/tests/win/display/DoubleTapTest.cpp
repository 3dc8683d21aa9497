// A double tap on the display, as a touch screen gives it (xdotool on Xvfb): the second press is
// one double click, never a press and a double click, so a control steps twice for two taps.

#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::vector<UINT> g_buttons;

LRESULT recordButtons(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_LBUTTONDOWN && message <= WM_LBUTTONDBLCLK)
        g_buttons.push_back(message);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND makeWindow(UINT classStyle, LPCWSTR name)
{
    WNDCLASSEXW description;
    description.style = classStyle;
    description.lpfnWndProc = &recordButtons;
    description.lpszClassName = name;
    RegisterClassExW(&description);
    return CreateWindowExW(0, name, u"Double tap", WS_OVERLAPPED | WS_VISIBLE, 20, 20, 200, 150, nullptr, nullptr,
                           nullptr, nullptr);
}

struct Case {
    const char* why;
    UINT classStyle;
    std::vector<UINT> heard;
};

TEST(DoubleTap, TheSecondPressIsOneMessage)
{
    if (!duve::testing::onXDisplay())
        GTEST_SKIP() << "needs an X display";
    const Case cases[] = {
        {"a class that asks for double clicks", CS_DBLCLKS, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"a class that does not", 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const auto& c : cases) {
        g_buttons.clear();
        HWND window = makeWindow(c.classStyle, c.classStyle ? u"DuveDoubleTapsClass" : u"DuveSingleTapsClass");
        ASSERT_TRUE(duve::testing::displayTap(window, {100, 70}, 2)) << c.why;
        auto ups = [] { return std::count(g_buttons.begin(), g_buttons.end(), WM_LBUTTONUP); };
        ASSERT_TRUE(duve::testing::pumpUntil([&] { return ups() == 2; }, 30s)) << c.why;
        EXPECT_EQ(g_buttons, c.heard) << c.why;
        DestroyWindow(window);
    }
}

} // namespace
