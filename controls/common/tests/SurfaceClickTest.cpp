// The click of a control's surface, as the battery, the panels and the colour tab share it: a
// left press on the control and its release inside it. Given as a user gives it, through real input.

#include "controls/Rera3DCtrl/Rera3DCtrlDispids.h"
#include "controls/ReraBattery/ReraBatteryDispids.h"
#include "controls/ReraTabCtrl/ReraTabCtrlDispids.h"
#include "controls/XBoardCtrl/XBoardCtrlDispids.h"
#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/ReraBattery/ReraBattery.h"
#include "controls/ReraTabCtrl/ReraTabCtrl.h"
#include "controls/XBoardCtrl/XBoardCtrl.h"

#include "platform/activex/CControlHost.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CWnd.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SurfaceCase {
    const char* name;
    const char* progId;
    // Connects a sink noting "Click" and "MouseUp" to the control; the cookie's point comes back.
    std::function<ComPtr<IConnectionPoint>(IUnknown*, std::vector<std::string>&, DWORD&)> listen;
};

void PrintTo(const SurfaceCase& surface, std::ostream* out) { *out << surface.name; }

template <class Events>
ComPtr<IConnectionPoint> listenTo(IUnknown* control, std::vector<std::string>& events, DWORD& cookie, DISPID click,
    DISPID mouseUp)
{
    auto sink = DispatchSink<Events>::create();
    sink->on(click, [&events](const EventArgs&) { events.push_back("Click"); });
    sink->on(mouseUp, [&events](const EventArgs&) { events.push_back("MouseUp"); });
    ComPtr<IConnectionPoint> point;
    auto container = comQuery<IConnectionPointContainer>(control);
    if (!container || FAILED(container->FindConnectionPoint(Events::iid, &point)) ||
        FAILED(point->Advise(static_cast<Events*>(sink.get()), &cookie)))
        return nullptr;
    return point;
}

const SurfaceCase kCases[] = {
    {"Battery", "prjReraBattery.ReraBattery",
        [](IUnknown* c, std::vector<std::string>& e, DWORD& k) {
            return listenTo<__ReraBattery>(c, e, k, dispid::__ReraBattery::Click, dispid::__ReraBattery::MouseUp);
        }},
    {"Panel", "Rera3DCtrlprj.ReraPanel",
        [](IUnknown* c, std::vector<std::string>& e, DWORD& k) {
            return listenTo<rera3d::__ReraPanel>(
                c, e, k, rera3d::dispid::__ReraPanel::Click, rera3d::dispid::__ReraPanel::MouseUp);
        }},
    {"BoardPanel", "XBoardCtrl.XPanel",
        [](IUnknown* c, std::vector<std::string>& e, DWORD& k) {
            return listenTo<__XPanel>(c, e, k, dispid::__XPanel::Click, dispid::__XPanel::MouseUp);
        }},
    {"ColorTab", "ReraTabCtrl.ColorTab",
        [](IUnknown* c, std::vector<std::string>& e, DWORD& k) {
            return listenTo<__ColorTab>(c, e, k, dispid::__ColorTab::Click, dispid::__ColorTab::MouseUp);
        }},
};

class SurfaceClick : public ::testing::TestWithParam<SurfaceCase> {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"ReraBattery", "Rera3DCtrl", "XBoardCtrl", "ReraTabCtrl"});
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 120, nullptr, nullptr));
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl(GetParam().progId, &m_parent, CRect(10, 10, 160, 40), 3, nullptr, nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_point = GetParam().listen(CControlHost::GetControlUnknown(m_window), m_events, m_cookie);
        ASSERT_TRUE(m_point);
    }
    void TearDown() override
    {
        if (m_point)
            m_point->Unadvise(m_cookie);
        m_parent.DestroyWindow();
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::vector<std::string> m_events;
};

// A touch tap on a busy program: the release is queued before the press is handled.
TEST_P(SurfaceClick, AQuickTapClicksAndLeavesNoCapture)
{
    duve::testing::tap(m_window);
    duve::testing::pumpQueued();
    EXPECT_EQ(m_events, (std::vector<std::string>{"MouseUp", "Click"}));
    EXPECT_EQ(::GetCapture(), nullptr);
}

// The press holds the capture, so the release outside still reaches the control and ends it.
TEST_P(SurfaceClick, AReleaseOffTheControlEndsWithMouseUpAndNoClick)
{
    duve::testing::press(m_window, POINT{20, 10});
    duve::testing::pumpQueued();
    duve::testing::release(m_window, POINT{200, 70});
    duve::testing::pumpQueued();
    EXPECT_EQ(m_events, (std::vector<std::string>{"MouseUp"}));
    EXPECT_EQ(::GetCapture(), nullptr);
}

// A release with no press on the control (the press went to another window) is no click.
TEST_P(SurfaceClick, AReleaseWithoutItsPressIsNoClick)
{
    ::SendMessageW(m_window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(m_events, (std::vector<std::string>{"MouseUp"}));
}

INSTANTIATE_TEST_SUITE_P(Controls, SurfaceClick, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<SurfaceCase>& info) { return std::string(info.param.name); });

} // namespace
