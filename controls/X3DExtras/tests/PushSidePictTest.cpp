#include "controls/X3DExtras/CPushSidePict.h"
#include "controls/X3DExtras/CaptionFitting.h"

#include "controls/X3DExtras/X3DExtrasDispids.h"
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

namespace {

using duve::testing::captureWindow;

TEST(CaptionFitting, CutsFromTheRightWithAnEllipsisUntilItFits)
{
    // Ten pixels a character.
    auto measure = [](const std::u16string& text) { return 10.0 * static_cast<double>(text.size()); };
    EXPECT_EQ(FitCaption(u"Print", 50, measure), u"Print") << "fits whole, no ellipsis";
    EXPECT_EQ(FitCaption(u"Printer", 50, measure), u"Pr...");
    EXPECT_EQ(FitCaption(u"Printer", 10, measure), u"...") << "as short as the ellipsis alone";
    EXPECT_EQ(FitCaption(u"", 0, measure), u"");
}

class SidePicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"X3DExtras"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 80, nullptr, nullptr));
        auto site = ComObject<CControlSite>::make();
        site->SetAmbientDisplayName("cmdOpen");
        ASSERT_EQ(site->CreateControl(CLSID_PushSidePict, m_parent.m_hWnd, CRect(10, 10, 189, 42), 4, true), S_OK);
        m_window = site->GetControlHwnd();
        m_button = comQuery<_PushSidePict>(site->GetControlUnknown());
        m_sink = DispatchSink<__PushSidePict>::create();
        m_sink->on(dispid::__PushSidePict::Click, [&](const EventArgs&) { ++m_clicks; });
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(comQuery<IConnectionPointContainer>(m_button.get())->FindConnectionPoint(IID___PushSidePict, &point),
            S_OK);
        ASSERT_EQ(point->Advise(static_cast<__PushSidePict*>(m_sink.get()), &m_cookie), S_OK);
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    void send(UINT message, WPARAM wParam, int x = 10, int y = 10)
    {
        ::SendMessageW(m_window, message, wParam, MAKELPARAM(x, y));
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<_PushSidePict> m_button;
    ComPtr<DispatchSink<__PushSidePict>> m_sink;
    DWORD m_cookie = 0;
    int m_clicks = 0;
};

TEST_F(SidePicture, AQuickTapLeavesNoCapture)
{
    duve::testing::tap(m_window);
    duve::testing::pumpQueued();
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(SidePicture, ReleasesInsideClickWhateverTheButtonAndKeysClickAsButtonsDo)
{
    Bstr caption;
    m_button->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "cmdOpen");
    QImage raised = captureWindow(m_window);
    send(WM_RBUTTONDOWN, MK_RBUTTON);
    EXPECT_NE(captureWindow(m_window), raised) << "pressed";
    send(WM_RBUTTONUP, 0, 179, 32);
    EXPECT_EQ(m_clicks, 1) << "the edge counts as inside";
    send(WM_LBUTTONDOWN, MK_LBUTTON);
    send(WM_LBUTTONUP, 0, 300, 10);
    EXPECT_EQ(m_clicks, 1) << "released outside";
    send(WM_KEYDOWN, VK_RETURN);
    send(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(m_clicks, 3);
    send(WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(m_clicks, 3);
    send(WM_KEYUP, VK_SPACE);
    EXPECT_EQ(m_clicks, 4) << "Space clicks on its release";
    EXPECT_EQ(captureWindow(m_window), raised);
}

TEST_F(SidePicture, TheIconSitsAtTheLeftAndADisabledButtonKeepsItsFocusRectangle)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(200, 0, 0));
    m_button->putref_Icon(PictureFromImage(image).get());
    QImage shot = captureWindow(m_window);
    EXPECT_EQ(shot.pixel(4, 32 / 2 - 8 - 1), qRgb(200, 0, 0)) << "the icon's top left";
    EXPECT_EQ(shot.pixel(19, 32 / 2 - 8 - 1 + 15), qRgb(200, 0, 0)) << "its bottom right";
    m_button->put_Enabled(VARIANT_FALSE);
    QImage disabled = captureWindow(m_window);
    ::SendMessageW(m_window, WM_SETFOCUS, 0, 0);
    EXPECT_NE(captureWindow(m_window), disabled) << "the focus rectangle, though disabled";
}

} // namespace
