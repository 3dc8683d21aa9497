/*
 * Creates the header and the separator line in a real container window and checks their size and
 * pixels. Each test calls place, which hosts the control through a site and leaves its window in
 * m_window for the size queries and screenshots. Both controls hold one dimension fixed against
 * the container's rectangle, so the tests ask for a larger one and read back the client area.
 */
#include "controls/Rera3DCtrl/CHorzHeader.h"
#include "controls/Rera3DCtrl/CSeparatorLine.h"

#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/ControlErrors.h"
#include "platform/com/Bstr.h"
#include "platform/gdi/GdiApi.h"
#include "platform/testing/BuiltServers.h"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>

using namespace rera3d;

namespace {

using duve::testing::captureWindow;
using duve::testing::rgbOf;

class HeaderAndLine : public ::testing::Test {
protected:
    // The controls are created by class id, so the server has to be registered before the first
    // test runs.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"Rera3DCtrl"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    template <class I>
    ComPtr<I> place(REFCLSID clsid, const char* name, const CRect& rect)
    {
        auto site = ComObject<CControlSite>::make();
        // The name is set before the control is created, because a new header takes its caption
        // from it.
        site->SetAmbientDisplayName(name);
        EXPECT_EQ(site->CreateControl(clsid, m_parent.m_hWnd, rect, 9, true), S_OK);
        m_window = site->GetControlHwnd();
        return comQuery<I>(site->GetControlUnknown());
    }

    CWnd m_parent;
    HWND m_window = nullptr;
};

TEST_F(HeaderAndLine, AHeaderIsTwentyPixelsOfItsColourWithItsNameInBlack)
{
    // The container offers 200 by 73 pixels; the header keeps the width and cuts the height to 20.
    auto header = place<_HorzHeader>(CLSID_HorzHeader, "hdrMonitor", CRect(10, 10, 210, 83));
    ASSERT_TRUE(header);
    RECT client{};
    ::GetClientRect(m_window, &client);
    EXPECT_EQ(client.bottom, 20) << "whatever height the container gave";
    Bstr caption;
    header->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "hdrMonitor");
    // Starting from 1 shows that the getter really wrote the 0 expected below.
    ULONG fore = 1;
    header->get_ForeColor(&fore);
    EXPECT_EQ(fore, 0u);
    QImage blue = captureWindow(m_window);
    EXPECT_EQ(blue.pixel(150, 0), qRgb(103, 123, 255)) << "the blue body's highlight line";
    EXPECT_EQ(blue.pixel(150, 1), qRgb(15, 47, 255));
    EXPECT_EQ(blue.pixel(150, 9), qRgb(0, 21, 158));
    // Row 19 is the last of the header's 20 rows, where the shading has reached black.
    EXPECT_EQ(blue.pixel(150, 19), qRgb(0, 0, 0));
    header->put_Color(EFC_RED);
    QImage red = captureWindow(m_window);
    EXPECT_EQ(red.pixel(150, 2), qRgb(250, 0, 0));
    // Column 199 is the last one of the 200 pixel width.
    EXPECT_EQ(red.pixel(199, 18), qRgb(0, 0, 0)) << "the right end darkens to black";
    // A colour outside the enumeration is refused with an error instead of being stored.
    EXPECT_EQ(header->put_Color(static_cast<RERA_FRAME_COLOR>(std::numeric_limits<LONG>::max())), CTL_E_OVERFLOW);
}

TEST_F(HeaderAndLine, ASeparatorLineKeepsTwoPixelsOfThickness)
{
    // The rectangle is 100 by 30, of which a horizontal line keeps the full width and 2 pixels of
    // height.
    auto line = place<_SeparatorLine>(CLSID_SeparatorLine, "linZoom", CRect(10, 10, 110, 40));
    ASSERT_TRUE(line);
    RECT client{};
    ::GetClientRect(m_window, &client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 2);
    QImage horizontal = captureWindow(m_window);
    EXPECT_EQ(horizontal.pixel(50, 0), rgbOf(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(horizontal.pixel(50, 1), rgbOf(GetSysColor(COLOR_BTNHIGHLIGHT)));
    line->put_Orientation(OrientVertical);
    ::MoveWindow(m_window, 10, 10, 100, 30, TRUE);
    ::GetClientRect(m_window, &client);
    // The move asked for 100 by 30 again, and now the width is the side held at 2.
    EXPECT_EQ(client.right, 2);
    EXPECT_EQ(client.bottom, 30);
    QImage vertical = captureWindow(m_window);
    EXPECT_EQ(vertical.pixel(0, 15), rgbOf(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(vertical.pixel(1, 15), rgbOf(GetSysColor(COLOR_BTNHIGHLIGHT)));
    line->put_Enabled(VARIANT_FALSE);
    // The whole image is compared, so a single changed pixel would fail.
    EXPECT_EQ(captureWindow(m_window), vertical) << "the same look when disabled";
}

} // namespace
