/*
 * Drives a live toggle button, hosted by a control site in a popup window, through window
 * messages, a simulated tap and its automation interface, then checks its value, its events and
 * its pixels. The fixture builds the window, the control and an event sink afresh for each test.
 * The sink's handlers append to one list of strings, so a comparison covers the order of events as
 * well as their number.
 */
#include "controls/Rera3DCtrl/CToggleButton.h"

#include "controls/Rera3DCtrl/Rera3DCtrlDispids.h"
#include "controls/testing/ControlTesting.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/VirtualKeys.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rera3d;

namespace {

using duve::testing::captureWindow;
using duve::testing::rgbOf;

class Toggle : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"Rera3DCtrl"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr));
        auto site = ComObject<CControlSite>::make();
        // Set before CreateControl because the new control takes its first caption from this name,
        // which the press test reads back.
        site->SetAmbientDisplayName("tglHold");
        ASSERT_EQ(site->CreateControl(CLSID_ToggleButton, m_parent.m_hWnd, CRect(10, 10, 90, 40), 4, true), S_OK);
        m_window = site->GetControlHwnd();
        m_toggle = comQuery<_ToggleButton>(site->GetControlUnknown());
        m_sink = DispatchSink<__ToggleButton>::create();
        m_sink->on(rera3d::dispid::__ToggleButton::Click, [&](const EventArgs&) { m_events.push_back("Click"); });
        m_sink->on(rera3d::dispid::__ToggleButton::MouseDown,
            [&](const EventArgs& a) { m_events.push_back("MouseDown " + std::to_string(a.toLong(0))); });
        m_sink->on(rera3d::dispid::__ToggleButton::MouseUp,
            [&](const EventArgs& a) { m_events.push_back("MouseUp " + std::to_string(a.toLong(0))); });
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(comQuery<IConnectionPointContainer>(m_toggle.get())->FindConnectionPoint(IID___ToggleButton, &point),
            S_OK);
        // Events are recorded only from here on; whatever the control raised while it was being
        // created is not in m_events.
        ASSERT_EQ(point->Advise(static_cast<__ToggleButton*>(m_sink.get()), &m_cookie), S_OK);
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    bool value()
    {
        // Starting from VARIANT_FALSE makes a failed get_Value read as "not pressed".
        VARIANT_BOOL flag = VARIANT_FALSE;
        m_toggle->get_Value(&flag);
        return flag != VARIANT_FALSE;
    }
    // SendMessageW returns after the control has handled the message, so a test can check right
    // away. The default point lies inside the 80 x 30 control; key messages pass their own lParam.
    void send(UINT message, WPARAM wParam, LPARAM lParam = MAKELPARAM(10, 10))
    {
        ::SendMessageW(m_window, message, wParam, lParam);
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<_ToggleButton> m_toggle;
    ComPtr<DispatchSink<__ToggleButton>> m_sink;
    DWORD m_cookie = 0;
    std::vector<std::string> m_events;
};

TEST_F(Toggle, AQuickTapFlipsOnceInOrderAndLeavesNoCapture)
{
    duve::testing::tap(m_window);
    // The queue is emptied first so that messages still waiting after the tap count in the checks
    // below.
    duve::testing::pumpQueued();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(value());
    EXPECT_EQ(m_events, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "Click"}))
        << "no release is handled inside the press";
}

TEST_F(Toggle, APressFlipsTheValueAndTheFaceStaysSunken)
{
    Bstr caption;
    m_toggle->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "tglHold");
    QImage raised = captureWindow(m_window);
    // Pixel (1, 5) lies in the left edge, one pixel in, where the raised and the sunken border
    // differ in colour.
    EXPECT_EQ(raised.pixel(1, 5), rgbOf(GetSysColor(COLOR_3DLIGHT)));
    send(WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_TRUE(value()) << "on the press";
    send(WM_LBUTTONUP, 0);
    // Captured after the release, so the dark edge comes from the value and not from a button
    // still held down.
    QImage sunken = captureWindow(m_window);
    EXPECT_EQ(sunken.pixel(1, 5), rgbOf(GetSysColor(COLOR_3DDKSHADOW)));
    send(WM_RBUTTONDOWN, MK_RBUTTON);
    send(WM_RBUTTONUP, 0);
    EXPECT_FALSE(value()) << "the right button toggles too";
    EXPECT_EQ(captureWindow(m_window), raised);
    EXPECT_EQ(m_events, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "Click", "MouseDown 2", "MouseUp 2", "Click"}));

    m_toggle->put_Value(VARIANT_TRUE);
    EXPECT_EQ(captureWindow(m_window), sunken) << "a put draws the sunken face at once";
    m_toggle->put_DownColor(RGB(255, 0, 0));
    EXPECT_EQ(captureWindow(m_window), sunken) << "DownColor changes nothing visible";
}

TEST_F(Toggle, SpaceTogglesOnEveryRepeatAndClicksNever)
{
    send(WM_KEYDOWN, VK_SPACE, 0);
    // Bit 30 of lParam says the key was already down, which marks an auto-repeat. Three presses
    // take the value from false to true, false and true again.
    send(WM_KEYDOWN, VK_SPACE, 0x40000000);
    send(WM_KEYDOWN, VK_SPACE, 0x40000000);
    EXPECT_TRUE(value());
    send(WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(m_events, (std::vector<std::string>{"MouseDown 1", "MouseDown 1", "MouseDown 1", "MouseUp 1"}));
}

TEST_F(Toggle, ADisabledButtonEngravesItsCaption)
{
    m_toggle->put_Caption(Bstr::fromUtf8("WWW").get());
    m_toggle->put_Enabled(VARIANT_FALSE);
    QImage shot = captureWindow(m_window);
    auto inside = [&](QRgb colour) {
        int n = 0;
        // The scan keeps five pixels clear of each side of the 80 x 30 control, so border pixels
        // in the same system colours are not counted.
        for (int y = 5; y < 25; ++y)
            for (int x = 5; x < 75; ++x)
                n += shot.pixel(x, y) == colour ? 1 : 0;
        return n;
    };
    EXPECT_GT(inside(rgbOf(GetSysColor(COLOR_BTNHIGHLIGHT))), 0);
    EXPECT_GT(inside(rgbOf(GetSysColor(COLOR_BTNSHADOW))), 0);
    EXPECT_EQ(inside(qRgb(0, 0, 0)), 0) << "no caption in the text colour";
}

} // namespace
