/*
 * Checks the board panel at two levels: caption placement as plain function calls, and the
 * finished control in a real window, judged by its pixels, events and saved properties. The hosted
 * tests share a fixture that registers the built server once, opens a container window before each
 * test and places a 100 x 50 panel in it. Placing a further panel through the fixture moves its
 * site and window pointers on to the newer one, so later uses of them no longer reach the first.
 */
#include "controls/XBoardCtrl/CXPanel.h"
#include "controls/XBoardCtrl/PanelCaption.h"
#include "controls/XBoardCtrl/XBoardCtrl.h"

#include "controls/XBoardCtrl/XBoardCtrlDispids.h"
#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/gdi/GdiApi.h"
#include "platform/testing/BuiltServers.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using duve::testing::captureWindow;
using duve::testing::rgbOf;
using duve::testing::MemoryBag;

// ---------------------------------------------------------------- caption placement

struct PlacementCase {
    const char* name;
    long alignment;
    long verticalAlignment;
    // Expected left and top corner of the first line; the next field holds the same for the
    // second.
    PanelPoint first;
    PanelPoint second;
};

TEST(PanelCaption, LinesPlacedByAlignmentOrAtTheUserPosition)
{
    // Two lines on 100 x 50 pixels: 30 and 20 pixels wide, 13 high.
    const std::vector<PanelLine> lines = {{30, 13}, {20, 13}};
    const PlacementCase cases[] = {
        {"top left", XA_AlignLeft, XVA_AlignTop, {2, 2}, {2, 15}},
        {"bottom", XA_AlignLeft, XVA_AlignBottom, {2, 50 - 26 - 2}, {2, 50 - 13 - 2}},
        {"right, each line on its own width", XA_AlignRight, XVA_AlignTop, {68, 2}, {78, 15}},
        {"centred in the middle", XA_AlignCenter, XVA_AlignMiddle, {35, 12}, {40, 25}},
        {"user position", XA_UserDefined, XVA_UserDefined, {7, 9}, {7, 22}},
        {"unknown values keep the printing position", 9, 9, {0, 0}, {0, 13}},
    };
    for (const auto& c : cases) {
        // 26 is the height of both lines, 2 x 13. The last two arguments, 7 and 9, show up only in
        // the user position row.
        auto points = PanelLinePositions(100, 50, lines, 26, c.alignment, c.verticalAlignment, 7, 9);
        ASSERT_EQ(points.size(), 2u) << c.name;
        EXPECT_EQ(points[0].x, c.first.x) << c.name;
        EXPECT_EQ(points[0].y, c.first.y) << c.name;
        EXPECT_EQ(points[1].x, c.second.x) << c.name;
        EXPECT_EQ(points[1].y, c.second.y) << c.name;
    }
    // Without lines there is no point, even though a caption height of 13 is passed.
    EXPECT_TRUE(PanelLinePositions(100, 50, {}, 13, XA_AlignLeft, XVA_AlignTop, 2, 2).empty());
    EXPECT_EQ(PanelEdgeOf(XBS_EdgeRaised), EDGE_RAISED);
    EXPECT_EQ(PanelEdgeOf(XBS_SunkenOuter), BDR_SUNKENOUTER);
    EXPECT_EQ(PanelEdgeOf(12), 0u);
}

// ---------------------------------------------------------------- the hosted panel

class Panel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XBoardCtrl"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Hosts a panel, new when bag is null and loaded from the bag otherwise. The fixture borrows
    // the site as a raw pointer and holds no reference to it.
    ComPtr<_XPanel> place(IPropertyBag* bag = nullptr)
    {
        auto site = ComObject<CControlSite>::make();
        site->SetAmbientDisplayName("XPanel1");
        // 110 - 10 by 60 - 10 gives the 100 x 50 pixels that the coordinates in the tests below
        // count on.
        EXPECT_EQ(site->CreateControl(CLSID_XPanel, m_parent.m_hWnd, CRect(10, 10, 110, 60), 5, true, bag), S_OK);
        m_site = site.get();
        m_window = site->GetControlHwnd();
        return comQuery<_XPanel>(site->GetControlUnknown());
    }

    CWnd m_parent;
    CControlSite* m_site = nullptr;
    HWND m_window = nullptr;
};

TEST_F(Panel, ANewPanelShowsItsNameInASunkenEdge)
{
    auto panel = place();
    ASSERT_TRUE(panel);
    Bstr caption;
    panel->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "XPanel1");
    XBorderStyle style = XBS_None;
    panel->get_BorderStyle(&style);
    EXPECT_EQ(style, XBS_SunkenOuter);
    XVertAlign vertical = XVA_AlignTop;
    panel->get_VerticalAlignment(&vertical);
    EXPECT_EQ(vertical, XVA_AlignMiddle);
    QImage shot = captureWindow(m_window);
    // Columns 0 and 99 are the outermost of the 100: a sunken edge is dark on the left and light
    // on the right.
    EXPECT_EQ(shot.pixel(0, 20), rgbOf(GetSysColor(COLOR_3DSHADOW)));
    EXPECT_EQ(shot.pixel(99, 20), rgbOf(GetSysColor(COLOR_3DHILIGHT)));
    // Starts as a failure, so the S_OK expected below can only come from the call.
    HRESULT hr = E_FAIL;
    EXPECT_NE(CControlHost::CreateControl("XBoardCtrl.XPanel", &m_parent, CRect(120, 10, 200, 40), 6, nullptr, nullptr,
                  &hr),
        nullptr);
    EXPECT_EQ(hr, S_OK);
}

TEST_F(Panel, TheCaptionStaysTwoPixelsInsideAndADisabledPanelWritesInShadow)
{
    auto panel = place();
    panel->put_BorderStyle(XBS_None);
    panel->put_BackColor(RGB(255, 255, 255));
    panel->put_ForeColor(RGB(0, 0, 255));
    panel->put_Alignment(XA_UserDefined);
    panel->put_VerticalAlignment(XVA_UserDefined);
    // Both positions lie outside the panel, and the caption is wider than 100 pixels, so text
    // would reach the margins if nothing held it back.
    panel->put_UserDefLeft(-20);
    panel->put_UserDefTop(-5);
    Bstr caption = Bstr::fromUtf8("WWWWWWWWWWWWWWWWWWWWWWWW\r\nWWWWWWWWWWWWWWWWWWWWWWWW");
    panel->put_Caption(caption.get());
    QImage shot = captureWindow(m_window);
    for (int x = 0; x < 100; ++x) {
        EXPECT_EQ(shot.pixel(x, 0), qRgb(255, 255, 255)) << x;
        EXPECT_EQ(shot.pixel(x, 1), qRgb(255, 255, 255)) << x;
    }
    for (int y = 0; y < 50; ++y)
        EXPECT_EQ(shot.pixel(1, y), qRgb(255, 255, 255)) << y;
    // Counts pixels of exactly the text colour; blended pixels at the rim of a letter do not
    // count.
    auto blue = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
        return count;
    };
    EXPECT_GT(blue(shot), 0);
    panel->put_Enabled(VARIANT_FALSE);
    QImage disabled = captureWindow(m_window);
    EXPECT_EQ(blue(disabled), 0);
    ULONG colour = 0;
    panel->get_ForeColor(&colour);
    EXPECT_EQ(colour, RGB(0, 0, 255)) << "the stored colour stays";
}

TEST_F(Panel, AResizedPanelDrawsItsWholeEdgeAndThenRaisesResize)
{
    auto panel = place();
    panel->put_BorderStyle(XBS_EdgeRaised);
    std::vector<std::string> events;
    auto sink = DispatchSink<__XPanel>::create();
    // The window is captured inside the handler, so the width in the entry shows which size the
    // panel already had when the event came.
    sink->on(dispid::__XPanel::Resize, [&](const EventArgs&) {
        QImage now = captureWindow(m_window);
        events.push_back("Resize " + std::to_string(now.width()));
    });
    sink->on(DISPID_CLICK, [&](const EventArgs&) { events.push_back("Click"); });
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(panel.get())->FindConnectionPoint(IID___XPanel, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<__XPanel*>(sink.get()), &cookie), S_OK);
    // A first capture at the old size, its image dropped, comes before the move, so the next one
    // shows what the resize changed.
    captureWindow(m_window);
    ::MoveWindow(m_window, 10, 10, 160, 80, TRUE);
    QImage shot = captureWindow(m_window);
    ASSERT_EQ(shot.width(), 160);
    // Last column of 160 and, below, last row of 80; both lie outside the old 100 x 50 area.
    EXPECT_EQ(shot.pixel(159, 40), rgbOf(GetSysColor(COLOR_3DDKSHADOW))) << "the right edge at the new size";
    EXPECT_EQ(shot.pixel(80, 79), rgbOf(GetSysColor(COLOR_3DDKSHADOW))) << "the bottom edge at the new size";
    ::SendMessageW(m_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(m_window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // One entry each and in this order: the resize is reported once, and the button press and
    // release make one click.
    EXPECT_EQ(events, (std::vector<std::string>{"Resize 160", "Click"}));
    // The handlers refer to locals of this test, so the connection is closed before those go.
    point->Unadvise(cookie);
}

TEST_F(Panel, PropertiesRoundTripUnderTheirKeysAndNotifyUnderThem)
{
    auto panel = place();
    std::vector<DISPID> changes;
    m_site->SetPropertyChangedHandler([&](DISPID id) { changes.push_back(id); });
    panel->put_UserDefTop(11);
    panel->put_Alignment(XA_AlignRight);
    EXPECT_EQ(changes, (std::vector<DISPID>{DISPID_UNKNOWN, 0x68030002})) << "\"Top\" names no member";
    Bstr caption = Bstr::fromUtf8("Zoom");
    // Set after the comparison above, so its own notification is not part of the expected list.
    panel->put_Caption(caption.get());
    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(panel.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    // The position is saved as "Top", not under its property name. Left and BorderStyle were not
    // touched and are left out, although the last argument of Save asks for all properties.
    EXPECT_EQ(bag->m_values.count(u"Top"), 1u);
    EXPECT_EQ(bag->m_values.count(u"Left"), 0u);
    EXPECT_EQ(bag->m_values.count(u"BorderStyle"), 0u);
    // A second panel reads the bag; both panels now live in the same container.
    auto copy = place(bag.get());
    LONG top = 0;
    copy->get_UserDefTop(&top);
    EXPECT_EQ(top, 11);
    Bstr loaded;
    copy->get_Caption(loaded.put());
    EXPECT_EQ(loaded.utf8(), "Zoom");
}

} // namespace
