// A window's own scroll bars lie above its children, as a frame's bars do on Windows: a child that
// reaches under a bar does not take the taps given to the bar on the display (xdotool).

#include "platform/controls/ControlsApi.h"
#include "platform/controls/WindowScrollApi.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/win/WindowScrollBars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<WORD> g_requests;

LRESULT recordScrolls(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL || message == WM_HSCROLL) {
        g_requests.push_back(LOWORD(wParam));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct BarCase {
    const char* name;
    int bar;
    DWORD style;
};

class WindowBars : public testing::TestWithParam<BarCase> { };

TEST_P(WindowBars, ATapOnTheArrowReachesTheBarOverAChildUnderIt)
{
    if (!duve::testing::onXDisplay())
        GTEST_SKIP() << "needs an X display";
    static ATOM atom = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = &recordScrolls;
        description.lpszClassName = u"DuveWindowBarsTest";
        return RegisterClassExW(&description);
    }();
    (void)atom;
    g_requests.clear();
    HWND window = CreateWindowExW(0, u"DuveWindowBarsTest", u"Bars", WS_POPUP | WS_VISIBLE | GetParam().style, 0, 0,
        300, 200, nullptr, nullptr, nullptr, nullptr);
    // Made before the bar, larger than the window.
    HWND child = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 400, 300, window,
        nullptr, nullptr, nullptr);
    ASSERT_TRUE(child);
    SCROLLINFO info {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = 999;
    info.nPage = 100;
    SetScrollInfo(window, GetParam().bar, &info, TRUE);
    HWND bar = win::windowScrollBar(window, GetParam().bar);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(duve::testing::display::shown(window));
    RECT place {};
    GetClientRect(bar, &place);
    // The far arrow, a few pixels in from its end.
    ASSERT_TRUE(duve::testing::display::tap(bar, {place.right - 4, place.bottom - 4}));
    EXPECT_TRUE(duve::testing::display::waitFor([] { return !g_requests.empty(); })) << "the tap reached no bar";
    EXPECT_EQ(g_requests, (std::vector<WORD> {SB_LINEDOWN, SB_ENDSCROLL}));
    DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Bars, WindowBars,
    testing::Values(BarCase {"Vertical", SB_VERT, WS_VSCROLL}, BarCase {"Horizontal", SB_HORZ, WS_HSCROLL}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

} // namespace
