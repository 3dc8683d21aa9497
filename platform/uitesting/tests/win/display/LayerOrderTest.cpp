// A tap the display hands to the window it shows at the point while this layer has already put
// another in front there: a dialog shown over its disabled owner, at the owner's place, that X
// has not mapped yet when the thread takes the tap. As Windows routes input by its own order of
// windows, the dialog takes it; it was dropped on the disabled owner.

#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::map<HWND, std::vector<UINT>> g_pressed;

LRESULT recordPresses(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
        g_pressed[hwnd].push_back(message);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(LayerOrder, ATapGoesToTheWindowInFrontOfTheLayerThoughTheDisplayShowsTheOneBelow)
{
    if (!duve::testing::onXDisplay())
        GTEST_SKIP() << "needs an X display";
    WNDCLASSEXW description;
    description.style = 0;
    description.lpfnWndProc = &recordPresses;
    description.lpszClassName = u"DuveLayerOrderClass";
    RegisterClassExW(&description);
    HWND owner = CreateWindowExW(0, u"DuveLayerOrderClass", u"Owner", WS_POPUP | WS_VISIBLE, 40, 40, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(duve::testing::display::shown(owner));
    HWND dialog = CreateWindowExW(0, u"DuveLayerOrderClass", u"Dialog", WS_POPUP, 40, 40, 300, 200, owner, nullptr,
                                  nullptr, nullptr);
    HWND button = CreateWindowExW(0, u"DuveLayerOrderClass", u"Button", WS_CHILD | WS_VISIBLE, 100, 50, 100, 60, dialog,
                                  nullptr, nullptr, nullptr);
    // The tap reaches the display while it shows only the owner there; the thread takes it once
    // the dialog is in front and the owner disabled.
    ASSERT_TRUE(duve::testing::display::tap(owner, {150, 80}));
    EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    EXPECT_TRUE(duve::testing::pumpUntil([&] { return g_pressed[button].size() == 2; }, 30s)) << "the tap was lost";
    EXPECT_EQ(g_pressed[button], (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_TRUE(g_pressed[owner].empty());
    DestroyWindow(dialog);
    DestroyWindow(owner);
}

} // namespace
