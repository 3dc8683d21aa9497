#include "controls/XMoreCtrl/CXSeparator.h"
#include "controls/XMoreCtrl/CXSeparatorFrame.h"
#include "controls/XMoreCtrl/SeparatorDrawing.h"

#include "controls/XMoreCtrl/XMoreCtrlDispids.h"
#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/ControlApi.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/gdi/GdiApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/win/VirtualKeys.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using duve::testing::captureWindow;
using duve::testing::rgbOf;

// ---------------------------------------------------------------- shared rules

TEST(SeparatorRules, GeometryCheckStatesAccessKeysAndWindowText)
{
    auto small = SeparatorGeometry::compute(40, 8, 0, 169);
    EXPECT_EQ(small.checkTop, 0) << "4 - 6 is negative";
    EXPECT_EQ(small.line.top, 4);
    EXPECT_EQ(small.line.bottom, 9);
    EXPECT_EQ(small.line.left, 44);
    EXPECT_EQ(small.line.right, 168);
    auto tall = SeparatorGeometry::compute(40.5, 27, 18, 100);
    EXPECT_EQ(tall.checkTop, 7);
    EXPECT_EQ(tall.line.left, 62) << "62.5 to the even 62";
    EXPECT_EQ(tall.line.top, 13);

    EXPECT_EQ(SeparatorCheckState(0, true, false), DFCS_BUTTONCHECK);
    EXPECT_EQ(SeparatorCheckState(1, true, false), DFCS_CHECKED);
    EXPECT_EQ(SeparatorCheckState(2, true, false), DFCS_CHECKED | DFCS_BUTTON3STATE);
    EXPECT_EQ(SeparatorCheckState(7, false, true), DFCS_INACTIVE | DFCS_FLAT);

    EXPECT_EQ(SeparatorAccessKey(u"&Options"), std::u16string(u"o"));
    EXPECT_EQ(SeparatorAccessKey(u"A&&B"), std::u16string(u"&"));
    EXPECT_FALSE(SeparatorAccessKey(u"Ends&"));
    EXPECT_FALSE(SeparatorAccessKey(u"None"));

    char16_t buffer[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(CopyWindowText(u"Settings", 5, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_EQ(std::u16string(buffer), u"Sett");
    EXPECT_EQ(CopyWindowText(u"Settings", 0, reinterpret_cast<LPARAM>(buffer)), 0) << "a zero-length buffer";
    EXPECT_EQ(buffer[0], u'S') << "nothing copied into it";
    EXPECT_EQ(CopyWindowText(u"Settings", 5, 0), 0) << "no buffer";
}

// ---------------------------------------------------------------- hosted controls

class Separators : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XMoreCtrl"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    template <class I>
    ComPtr<I> place(REFCLSID clsid, const char* name, const CRect& rect)
    {
        auto site = ComObject<CControlSite>::make();
        site->SetAmbientDisplayName(name);
        EXPECT_EQ(site->CreateControl(clsid, m_parent.m_hWnd, rect, m_nextId++, true), S_OK);
        m_window = site->GetControlHwnd();
        return comQuery<I>(site->GetControlUnknown());
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    UINT m_nextId = 10;
};

TEST_F(Separators, TheCheckBoxStepsThroughItsStatesAndEveryClickIsReported)
{
    auto separator = place<_XSeparator>(CLSID_XSeparator, "sepOptions", CRect(10, 10, 179, 30));
    ASSERT_TRUE(separator);
    Bstr caption;
    separator->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "sepOptions");
    int clicks = 0;
    auto sink = DispatchSink<__XSeparator>::create();
    sink->on(dispid::__XSeparator::Click, [&](const EventArgs&) { ++clicks; });
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(separator.get())->FindConnectionPoint(IID___XSeparator, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<__XSeparator*>(sink.get()), &cookie), S_OK);

    ::SendMessageW(m_window, WM_LBUTTONUP, 0, 0);
    LONG value = -1;
    separator->get_Value(&value);
    EXPECT_EQ(value, 0) << "no check box: the value stays";
    separator->put_Checkbox(VARIANT_TRUE);
    separator->put_Value(2);
    QImage greyed = captureWindow(m_window);
    std::vector<LONG> values;
    for (UINT message : {WM_LBUTTONUP, WM_RBUTTONUP, WM_LBUTTONUP}) {
        ::SendMessageW(m_window, message, 0, 0);
        separator->get_Value(&value);
        values.push_back(value);
    }
    EXPECT_EQ(values, (std::vector<LONG>{1, 0, 1}));
    ::SendMessageW(m_window, WM_KEYUP, VK_SPACE, 0);
    separator->get_Value(&value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(clicks, 5);
    Bstr options = Bstr::fromUtf8("&Options");
    separator->put_Caption(options.get());
    MSG msg{};
    msg.message = WM_SYSCHAR;
    msg.wParam = 'o';
    EXPECT_TRUE(CControlHost::PreTranslateKey(m_parent.m_hWnd, msg));
    EXPECT_EQ(clicks, 6);
    EXPECT_EQ(greyed.pixel(5, 5), rgbOf(GetSysColor(COLOR_BTNFACE))) << "a three-state box on the face colour";
    point->Unadvise(cookie);
}

TEST_F(Separators, TheEtchedLineRunsFromAfterTheCaptionToTheRightEdge)
{
    auto separator = place<_XSeparator>(CLSID_XSeparator, "", CRect(10, 10, 179, 30));
    QImage shot = captureWindow(m_window);
    // An empty caption: the line starts at 4, at the middle of one text line.
    int lineRow = -1;
    for (int y = 0; y < shot.height() && lineRow < 0; ++y)
        if (shot.pixel(50, y) == rgbOf(GetSysColor(COLOR_3DSHADOW)))
            lineRow = y;
    ASSERT_GE(lineRow, 0);
    EXPECT_EQ(shot.pixel(50, lineRow + 1), rgbOf(GetSysColor(COLOR_3DHILIGHT))) << "etched: shadow over highlight";
    EXPECT_EQ(shot.pixel(3, lineRow), rgbOf(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(shot.pixel(167, lineRow), rgbOf(GetSysColor(COLOR_3DSHADOW)));
    ::MoveWindow(m_window, 10, 10, 169, 2, TRUE);
    RECT client{};
    ::GetClientRect(m_window, &client);
    EXPECT_GT(client.bottom, 2) << "grows back to one text line";
}

TEST_F(Separators, TheFrameAnswersTheWindowTextMessagesAndReportsItsInnerArea)
{
    auto frame = place<_XSeparatorFrame>(CLSID_XSeparatorFrame, "fraLink", CRect(10, 10, 210, 110));
    ASSERT_TRUE(frame);
    EXPECT_EQ(::SendMessageW(m_window, WM_GETTEXTLENGTH, 0, 0), 7);
    char16_t buffer[5] = {};
    EXPECT_EQ(::SendMessageW(m_window, WM_GETTEXT, 5, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_EQ(std::u16string(buffer), u"fraL");
    EXPECT_EQ(::SendMessageW(m_window, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(::SendMessageW(m_window, WM_GETTEXT, 10, 0), 0) << "a null buffer reads as empty";
    EXPECT_EQ(::SendMessageW(m_window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"Link settings")), 1);
    Bstr caption;
    frame->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "Link settings");
    EXPECT_EQ(::SendMessageW(m_window, WM_SETTEXT, 0, 0), 1);
    frame->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "");

    EXPECT_EQ(frame->put_Caption(Bstr::fromUtf8("&Link").get()), S_OK);
    EXPECT_EQ(frame->put_ScaleMode(esmTwips), S_OK);
    float top = 0;
    float width = 0;
    float left = -1;
    frame->get_ScaleTop(&top);
    frame->get_ScaleWidth(&width);
    frame->get_ScaleLeft(&left);
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(width, 200.0f * 15);
    EXPECT_GT(top, 2.0f * 15);
    EXPECT_EQ(static_cast<int>(top) % 15, 0) << "the caption strip in whole pixels, 15 twips each";
    frame->put_ScaleMode(esmContainerSize);
    frame->get_ScaleTop(&top);
    EXPECT_EQ(top, 0.0f) << "no conversion to the container's own units: 0";

    // The access key hands the focus to the second control the frame contains.
    CWnd first;
    CWnd second;
    ASSERT_TRUE(first.CreateEx(0, nullptr, "a", WS_CHILD | WS_VISIBLE, 5, 20, 50, 20, m_window, nullptr));
    ASSERT_TRUE(second.CreateEx(0, nullptr, "b", WS_CHILD | WS_VISIBLE, 5, 50, 50, 20, m_window, nullptr));
    MSG msg{};
    msg.message = WM_SYSCHAR;
    msg.wParam = 'l';
    EXPECT_TRUE(CControlHost::PreTranslateKey(m_parent.m_hWnd, msg));
    EXPECT_EQ(::GetFocus(), second.m_hWnd);
}

} // namespace
