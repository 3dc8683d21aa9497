/*
 * Tests the panel at two levels. PanelClip is checked as plain arithmetic on a 100 by 20 panel,
 * and the Panel fixture hosts the real control in a container window to check its masks, colours
 * and stored properties. The fixture's place creates the control by ProgID, optionally from a
 * property bag, which lets the last test save one panel and load a second from the result.
 */
#include "controls/Rera3DCtrl/CReraPanel.h"
#include "controls/Rera3DCtrl/PanelGeometry.h"

#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/com/Bstr.h"
#include "platform/gdi/GdiApi.h"
#include "platform/testing/BuiltServers.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

using namespace rera3d;

namespace {

using duve::testing::captureWindow;
using duve::testing::countColour;
using duve::testing::rgbOf;
using duve::testing::MemoryBag;

// The name is printed with a failed comparison to tell which row broke.
struct ClipCase {
    const char* name;
    LONG style;
    LONG parts;
    RECT clip;
};

TEST(PanelClip, TheEdgeThicknessComesOffTheSidesOfThePartMask)
{
    // Style 10 gives a thickness of 2, and part mask 14 lacks the left bit, so left stays 0 while
    // right is 100 - 2 = 98. The mask is signed: -1 is below 1 and gives no edge.
    const ClipCase cases[] = {
        {"sunken outer, all sides", 2, 15, {1, 1, 99, 19}},
        {"raised and sunken outer: one pixel", 3, 15, {1, 1, 99, 19}},
        {"raised inner alone: two pixels", 4, 15, {2, 2, 98, 18}},
        {"no edge", 0, 15, {0, 0, 100, 20}},
        {"no left side", 10, 14, {0, 2, 98, 18}},
        {"negative mask", -1, 15, {0, 0, 100, 20}},
    };
    for (const auto& c : cases) {
        RECT clip = PanelClip(100, 20, c.style, c.parts);
        EXPECT_EQ(clip.left, c.clip.left) << c.name;
        EXPECT_EQ(clip.top, c.clip.top) << c.name;
        EXPECT_EQ(clip.right, c.clip.right) << c.name;
        EXPECT_EQ(clip.bottom, c.clip.bottom) << c.name;
    }
}

// The parent window is made afresh for each test and destroyed after it, so no panel is carried
// from one test to the next.
class Panel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"Rera3DCtrl"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    ComPtr<_ReraPanel> place(IPropertyBag* bag = nullptr)
    {
        // Starting from a failure code shows that the creation call itself reported S_OK.
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl("Rera3DCtrlprj.ReraPanel", &m_parent, CRect(10, 10, 151, 30), 3, bag,
            nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        // Without a window the result is null, which the tests that assert on it report before
        // using it.
        return m_window ? comQuery<_ReraPanel>(CControlHost::GetControlUnknown(m_window)) : nullptr;
    }

    CWnd m_parent;
    HWND m_window = nullptr;
};

TEST_F(Panel, ANewPanelReadsItsMasksBitByBit)
{
    // No bag is passed, so these are the values a new panel starts with.
    auto panel = place();
    ASSERT_TRUE(panel);
    Bstr caption;
    panel->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "Panel");
    VARIANT_BOOL flag = VARIANT_FALSE;
    panel->get_BorderStyle(rera3d::BDR_SUNKENOUTER, &flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    // One bit of the style is set, yet asking for the whole mask answers False: a partial match is
    // not enough. BF_RECT answers True because all four sides are on.
    panel->get_BorderStyle(rera3d::BDR_ALL, &flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    panel->get_BorderPart(rera3d::BF_RECT, &flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    QImage shot = captureWindow(m_window);
    // Row 10 is halfway down the 20 pixel height, so the sample at column 0 hits the left edge
    // away from the corners.
    EXPECT_EQ(shot.pixel(0, 10), rgbOf(GetSysColor(COLOR_3DSHADOW))) << "a thin sunken edge";

    // Clearing a combined style clears the sunken outer bit that it contains, which leaves no edge
    // to draw.
    panel->put_BorderStyle(rera3d::BDR_CONTROL, VARIANT_FALSE);
    panel->get_BorderStyle(rera3d::BDR_SUNKENOUTER, &flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    EXPECT_EQ(captureWindow(m_window).pixel(0, 10), rgbOf(GetSysColor(COLOR_BTNFACE))) << "no edge";
}

TEST_F(Panel, ADisabledPanelWritesInShadowAndKeepsItsForeColor)
{
    auto panel = place();
    panel->put_ForeColor(RGB(0, 0, 255));
    Bstr caption = Bstr::fromUtf8("WWWW");
    panel->put_Caption(caption.get());
    // The blue has to appear while the panel is enabled, or its absence after disabling would
    // prove nothing.
    EXPECT_GT(countColour(captureWindow(m_window), qRgb(0, 0, 255)), 0);
    panel->put_Enabled(VARIANT_FALSE);
    QImage disabled = captureWindow(m_window);
    EXPECT_EQ(countColour(disabled, qRgb(0, 0, 255)), 0);
    EXPECT_GT(countColour(disabled, rgbOf(GetSysColor(COLOR_BTNSHADOW))), 0);
    ULONG colour = 0;
    panel->get_ForeColor(&colour);
    // Disabling changes only the colour used for drawing; the stored property still reads blue.
    EXPECT_EQ(colour, RGB(0, 0, 255));
}

TEST_F(Panel, MasksEqualToTheirDefaultsAreNotStored)
{
    auto panel = place();
    auto bag = ComObject<MemoryBag>::make();
    // The last argument asks for all properties to be saved, and those equal to their defaults are
    // still left out.
    ASSERT_EQ(comQuery<IPersistPropertyBag>(panel.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->m_values.count(u"BorderStyle"), 0u);
    EXPECT_EQ(bag->m_values.count(u"BorderPart"), 0u);
    EXPECT_EQ(bag->m_values.count(u"Caption"), 0u);
    // Sunken outer is 2 and sunken inner 8, so the mask becomes 10. It now differs from its
    // default and appears in the same bag that lacked it before.
    panel->put_BorderStyle(rera3d::BDR_SUNKENINNER, VARIANT_TRUE);
    ASSERT_EQ(comQuery<IPersistPropertyBag>(panel.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    ASSERT_EQ(bag->m_values.count(u"BorderStyle"), 1u);
    EXPECT_EQ(bag->m_values[u"BorderStyle"].lVal, 10);
    // The second panel is built from the bag, so the combined style reads True only if the stored
    // mask was loaded.
    auto copy = place(bag.get());
    VARIANT_BOOL flag = VARIANT_FALSE;
    copy->get_BorderStyle(rera3d::BDR_CONTROL, &flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
}

} // namespace
