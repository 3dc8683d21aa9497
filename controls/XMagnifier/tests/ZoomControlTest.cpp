/*
 * Checks the strip at two levels: the geometry functions directly with plain numbers, then the
 * real control hosted in a parent window. The fixture's place() creates a strip, keeps its window
 * and object for inspection and records its events in m_events, so the tests can compare pixels,
 * the current mode and the exact order of events. The expected pixels assume 15 twips to the
 * pixel, for instance 333 pixels for the least width of 4995 twips.
 */
#include "controls/XMagnifier/CZoomControl.h"
#include "controls/XMagnifier/XMagnifierDispids.h"
#include "controls/XMagnifier/ZoomStripGeometry.h"

#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/ControlErrors.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace xmagnifier;
using duve::testing::MemoryBag;
using duve::testing::click;
using duve::testing::rectIn;

TEST(ZoomStripGeometry, TheButtonSizeIsAWholeNumberOfPixels)
{
    struct Case {
        double length;
        bool normalShown;
        long size;
    };
    // The first two cases share a length to show both divisors: 291 / 7 = 41.57 rounds up to 42,
    // and 301 / 6 = 50.17 rounds down to 50. Lengths 315 and 56 divide exactly, and 311 gives
    // 38.43, so 38.
    const Case cases[] = {{333, true, 42}, {333, false, 50}, {315, true, 39}, {311, true, 38}, {56, false, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(ButtonSizePixels(c.length, c.normalShown), c.size) << c.length << (c.normalShown ? " shown" : " hidden");
}

TEST(ZoomStripGeometry, TheMinimumSizeFollowsTheOrientationAndTheNormalSizeButton)
{
    struct Case {
        bool vertical;
        bool shown;
        double width;
        double height;
    };
    // The hidden cases lose whole pixels on top of the smaller base: 135 twips are 9 pixels
    // across, 105 are 7 pixels down.
    const Case cases[] = {{false, true, 4995, 1050}, {false, false, 4380 - 135, 1050}, {true, true, 795, 4920},
        {true, false, 795, 4305 - 105}};
    for (const auto& c : cases) {
        const Place minimum = MinimumSize(c.vertical, c.shown, TwipsPerPixel{15, 15});
        EXPECT_EQ(minimum.width, c.width) << c.vertical << c.shown;
        EXPECT_EQ(minimum.height, c.height) << c.vertical << c.shown;
    }
}

TEST(ZoomStripGeometry, TheSeparatorAndTheNormalSizeButtonFollowTheModes)
{
    // 7 s + 42 = 336 pixels gives s = 42 exactly.
    const StripLayout layout = ArrangeHorizontal(336 * 15, 1050, true, TwipsPerPixel{15, 15});
    // A button of 42 and a gap of 4 make a step of 46 pixels, so the sixth button starts at 6 +
    // 230 = 236 and the separator at 236 + 42 + 4 = 282.
    EXPECT_EQ(layout.modes[5].left, (6 + 5 * 46) * 15);
    EXPECT_EQ(layout.separator.left, (6 + 5 * 46 + 42 + 4) * 15);
    EXPECT_EQ(layout.separator.width, 15);
    EXPECT_EQ(layout.normal.left, layout.separator.left + 5 * 15);
    EXPECT_EQ(layout.normal.width, 42 * 15);
    EXPECT_EQ(layout.headerWidth, 333 * 15);
}

// Each test gets its own visible parent window. Destroying the parent in TearDown also destroys
// the child windows, so only tests that place a second strip destroy the first themselves.
class ZoomStrip : public ::testing::Test {
protected:
    // The strip builds its parts from controls of other servers, so registering XMagnifier alone
    // would not be enough.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XMagnifier", "XBoardCtrl", "Rera3DCtrl", "OuterControls"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 500, 500, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    ComPtr<_ZoomControl> place(int width = 333, int height = 70, IPropertyBag* bag = nullptr,
        LPCTSTR name = "XMagnifier.ZoomControl")
    {
        // Starts as a failure, so a creation that never sets the result cannot pass the check
        // below.
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl(name, &m_parent, CRect(0, 0, width, height), 6, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        if (!m_window)
            return nullptr;
        IUnknown* control = CControlHost::GetControlUnknown(m_window);
        // The cast holds only because the hosted object is a CZoomControl in this process. The
        // temporary reference is released at once, so m_strip does not keep the control alive.
        m_strip = static_cast<CZoomControl*>(comQuery<IHostedControl>(control).get());
        auto strip = comQuery<_ZoomControl>(control);
        // The sink is connected after creation, so whatever the strip raises while it is being
        // built is not recorded.
        m_sink = DispatchSink<__ZoomControl>::create();
        m_sink->on(xmagnifier::dispid::__ZoomControl::NormalZoomSizeRequested,
            [this](const EventArgs&) { m_events.push_back(-1); });
        m_sink->on(xmagnifier::dispid::__ZoomControl::ZoomModeChanged,
            [this](const EventArgs& args) { m_events.push_back(args.toLong(0)); });
        ComPtr<IConnectionPoint> point;
        comQuery<IConnectionPointContainer>(strip.get())->FindConnectionPoint(IID___ZoomControl, point.put());
        DWORD cookie = 0;
        point->Advise(static_cast<__ZoomControl*>(m_sink.get()), &cookie);
        return strip;
    }
    eZoomMode mode(_ZoomControl* strip)
    {
        eZoomMode value = SELECTION_ZOOM_XY;
        strip->get_ZoomMode(&value);
        return value;
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    // Points to the strip placed last and owns nothing; it must not be used once that control is
    // gone.
    CZoomControl* m_strip = nullptr;
    ComPtr<DispatchSink<__ZoomControl>> m_sink;
    // Mode numbers of ZoomModeChanged, -1 for NormalZoomSizeRequested.
    std::vector<LONG> m_events;
};

TEST_F(ZoomStrip, ANewStripStartsInTheFirstModeWithSixButtonsInARow)
{
    // The same strip must come up by its registered name and by its class id in braces.
    for (LPCTSTR name : {"XMagnifier.ZoomControl", "{5D5C0E0A-74C7-417E-B836-A0A858CAC5B7}"}) {
        auto strip = place(333, 70, nullptr, name);
        ASSERT_TRUE(strip) << name;
        EXPECT_EQ(mode(strip.get()), SELECTION_ZOOM_XY);
        // s = 42 pixels; buttons 4 pixels apart from 6; 27 pixels down and 38 high.
        for (int i = 0; i < 6; ++i) {
            // The left edges run 6, 52, 98, 144, 190, 236; the height of 38 is 70 less 22 for the
            // header line and 5 above and below.
            const RECT rect = rectIn(m_strip->ModeWindow(i));
            EXPECT_EQ(rect.left, 6 + 46 * i) << "mode " << i;
            EXPECT_EQ(rect.right - rect.left, 42) << "mode " << i;
            EXPECT_EQ(rect.top, 27) << "mode " << i;
            EXPECT_EQ(rect.bottom - rect.top, 38) << "mode " << i;
        }
        EXPECT_EQ(rectIn(m_strip->SeparatorWindow()).left, 282);
        EXPECT_EQ(rectIn(m_strip->NormalSizeWindow()).left, 287);
        EXPECT_EQ(rectIn(m_strip->HeaderLineWindow()).right - rectIn(m_strip->HeaderLineWindow()).left, 330);
        ::DestroyWindow(m_window);
    }
}

TEST_F(ZoomStrip, HidingTheNormalSizeButtonWidensTheModesAndLowersTheMinimum)
{
    auto strip = place();
    strip->put_NormalSizeButtonVisible(VARIANT_FALSE);
    EXPECT_FALSE(::IsWindowVisible(m_strip->NormalSizeWindow()));
    EXPECT_FALSE(::IsWindowVisible(m_strip->SeparatorWindow()));
    // With the button hidden, 333 pixels give buttons of 50, so the second starts one step of 54
    // after the first at 6.
    EXPECT_EQ(rectIn(m_strip->ModeWindow(1)).left, 6 + 54);
    EXPECT_EQ(rectIn(m_strip->ModeWindow(1)).right - rectIn(m_strip->ModeWindow(1)).left, 50);
    ::MoveWindow(m_window, 0, 0, 100, 20, TRUE);
    RECT client{};
    ::GetClientRect(m_window, &client);
    // (4380 - 135) / 15 = 283, so the request for 100 by 20 is raised in both directions.
    EXPECT_EQ(client.right, 283) << "4380 twips less 9 pixels";
    EXPECT_EQ(client.bottom, 70) << "1050 twips";
}

TEST_F(ZoomStrip, TheStripNeverShrinksBelowItsMinimum)
{
    // Here the size is too small from creation on, without any later move, and the minimum must
    // hold just the same.
    auto strip = place(100, 20);
    RECT client{};
    ::GetClientRect(m_window, &client);
    EXPECT_EQ(client.right, 333);
    EXPECT_EQ(client.bottom, 70);
    RECT panel{};
    ::GetClientRect(m_strip->PanelWindow(), &panel);
    EXPECT_EQ(panel.right, 333) << "the panel fills the control";
}

TEST_F(ZoomStrip, PuttingTheModePressesItsButtonAndReportsIt)
{
    auto strip = place();
    ASSERT_EQ(strip->put_ZoomMode(ZOOM_IN), S_OK);
    EXPECT_EQ(mode(strip.get()), ZOOM_IN);
    // Setting the mode from code raises the same event as a click, and only once.
    EXPECT_EQ(m_events, std::vector<LONG>{3});
    // 7 lies outside the modes; the list of events checked at the end also shows that the refused
    // call raised nothing.
    EXPECT_EQ(strip->put_ZoomMode(static_cast<eZoomMode>(7)), CTL_E_ELEMENTNOTFOUND);
    EXPECT_EQ(mode(strip.get()), ZOOM_IN) << "nothing else changes";
    click(m_strip->ModeWindow(1));
    EXPECT_EQ(mode(strip.get()), SELECTION_ZOOM_X);
    click(m_strip->NormalSizeWindow());
    // One entry for each action: the put, the click on mode 1 and the normal-size request. The
    // button that pops out adds none.
    EXPECT_EQ(m_events, (std::vector<LONG>{3, 1, -1}));
}

TEST_F(ZoomStrip, NoModeReadsSix)
{
    auto strip = place();
    auto first = comQuery<_SSRibbon>(CControlHost::GetControlUnknown(m_strip->ModeWindow(0)));
    // The strip itself offers no way here to clear the mode, so the test releases the first button
    // directly through its own interface.
    first->put_Value(VARIANT_FALSE);
    EXPECT_EQ(mode(strip.get()), 6);
}

TEST_F(ZoomStrip, DisablingThePressedModeFallsBackToPan)
{
    struct Case {
        const char* what;
        eZoomMode pressed;
        // A pointer to the setter lets one loop body disable a different mode in each case.
        HRESULT (_ZoomControl::*disable)(VARIANT_BOOL);
        eZoomMode after;
        std::vector<LONG> events;
    };
    const Case cases[] = {
        {"the pressed X mode", SELECTION_ZOOM_X, &_ZoomControl::put_ZoomXEnabled, pan_xy, {5}},
        {"X while XY is pressed", SELECTION_ZOOM_XY, &_ZoomControl::put_ZoomXEnabled, SELECTION_ZOOM_XY, {}},
        {"pan while pan is pressed", pan_xy, &_ZoomControl::put_DragEnabled, pan_xy, {5}},
    };
    for (const auto& c : cases) {
        auto strip = place();
        strip->put_ZoomMode(c.pressed);
        // Drops the report of the put above, so that only the events of the disabling are
        // compared.
        m_events.clear();
        ((*strip).*c.disable)(VARIANT_FALSE);
        EXPECT_EQ(mode(strip.get()), c.after) << c.what;
        // Comparing the whole list also catches a doubled report, which would appear if the pan
        // button's own event were passed on as well during the fallback.
        EXPECT_EQ(m_events, c.events) << c.what;
        ::DestroyWindow(m_window);
    }
}

TEST_F(ZoomStrip, TurningTheStripExchangesWidthAndHeight)
{
    auto strip = place();
    strip->put_Orientation(EOr_Vertical);
    RECT client{};
    ::GetClientRect(m_window, &client);
    // The 333 by 70 strip becomes 70 by 333.
    EXPECT_EQ(client.right, 70);
    EXPECT_EQ(client.bottom, 333);
    // L = 333 - 22 = 311 pixels: s = 38; buttons 58 wide from 6, 42 pixels apart from 27.
    for (int i = 0; i < 6; ++i) {
        const RECT rect = rectIn(m_strip->ModeWindow(i));
        EXPECT_EQ(rect.left, 6) << "mode " << i;
        EXPECT_EQ(rect.right - rect.left, 58) << "mode " << i;
        EXPECT_EQ(rect.top, 27 + 42 * i) << "mode " << i;
        EXPECT_EQ(rect.bottom - rect.top, 38) << "mode " << i;
    }
    // The last button starts at 27 + 210 = 237 and ends at 275; the separator follows 4 pixels on
    // at 279 and the normal-size button at 284.
    EXPECT_EQ(rectIn(m_strip->SeparatorWindow()).top, 27 + 5 * 42 + 4 + 38);
    EXPECT_EQ(rectIn(m_strip->NormalSizeWindow()).top, 27 + 5 * 42 + 4 + 38 + 5);
}

TEST_F(ZoomStrip, TurningASquareStripChangesNoSize)
{
    // With equal sides the exchange leaves the window size as it was, so no resize arrives to
    // trigger a new layout.
    auto strip = place(340, 340);
    const RECT before = rectIn(m_strip->ModeWindow(2));
    strip->put_Orientation(EOr_Vertical);
    const RECT after = rectIn(m_strip->ModeWindow(2));
    EXPECT_EQ(after.left, before.left) << "laid out again only at the next resize";
    EXPECT_EQ(after.top, before.top);
}

TEST_F(ZoomStrip, TheBagKeepsCaptionNormalSizeButtonAndOrientation)
{
    auto strip = place();
    auto bag = ComObject<MemoryBag>::make();
    // The last argument asks for all properties to be saved, yet values equal to their defaults
    // are still left out.
    ASSERT_EQ(comQuery<IPersistPropertyBag>(strip.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_TRUE(bag->m_values.empty()) << "every value is its default";
    strip->put_Caption(Bstr(u"Zoom").get());
    strip->put_NormalSizeButtonVisible(VARIANT_FALSE);
    // The same bag is used again; it was empty until now, so it holds only what this save writes.
    ASSERT_EQ(comQuery<IPersistPropertyBag>(strip.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    ::DestroyWindow(m_window);
    auto loaded = place(333, 70, bag.get());
    Bstr caption;
    loaded->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "Zoom");
    Bstr panelCaption;
    // Reading the caption from the panel too proves that the loaded text reached the part that
    // displays it, not just the strip's own field.
    comQuery<_XPanel>(CControlHost::GetControlUnknown(m_strip->PanelWindow()))->get_Caption(panelCaption.put());
    EXPECT_EQ(panelCaption.utf8(), "Zoom");
    EXPECT_FALSE(::IsWindowVisible(m_strip->NormalSizeWindow()));
}

} // namespace
