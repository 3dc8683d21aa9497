// Double taps on the display (xdotool on Xvfb, as the touch screen gives them) on the arrows of
// an up-down control and of a list box's bar: two taps step twice.

#include "platform/controls/tests/NotificationLog.h"

#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

WNDPROC g_original = nullptr;
int g_releases = 0;

LRESULT countReleases(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONUP)
        ++g_releases;
    return CallWindowProcW(g_original, hwnd, message, wParam, lParam);
}

// The double tap at a client point of the control, waited for until both releases came.
void doubleTap(HWND control, POINT point)
{
    g_releases = 0;
    g_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&countReleases)));
    ASSERT_TRUE(duve::testing::displayTap(control, point, 2));
    EXPECT_TRUE(duve::testing::pumpUntil([] { return g_releases == 2; }, 30s));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_original));
}

class DisplayDoubleTap : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!duve::testing::onXDisplay())
            GTEST_SKIP() << "needs an X display";
    }
    NotificationLog m_log;
};

TEST_F(DisplayDoubleTap, AnUpDownArrowStepsOnceATap)
{
    auto spin = m_log.create(UPDOWN_CLASSW, 0, 20, 20, 20, 40);
    SendMessageW(spin, UDM_SETRANGE32, 0, 1000);
    SendMessageW(spin, UDM_SETPOS32, 0, 260);
    doubleTap(spin, {10, 8});
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 262);
}

TEST_F(DisplayDoubleTap, AListBoxArrowStepsOnceATap)
{
    auto list = m_log.create(WC_LISTBOXW, WS_VSCROLL | WS_BORDER, 20, 20, 150, 100);
    for (int row = 0; row < 30; ++row)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"row"));
    RECT client;
    GetClientRect(list, &client);
    doubleTap(list, {client.right - 10, client.bottom - 8});
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 2);
}

} // namespace
