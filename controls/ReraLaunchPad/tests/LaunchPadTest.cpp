/*
 * Places a real launch pad control on a visible form and checks it from three sides: through its
 * COM interface, through the tab strip it hosts, and through the positions and pixels of its child
 * windows. The fixture registers the servers once, makes a new form for each test, and keeps the
 * hosted window and the implementation pointer that place() finds. Tests call place() first, since
 * the helpers for buttons and captions read that pointer. Expected pixels assume 15 twips to the
 * pixel. Tab numbers given to the pad start at 1, while the strip counts from 0.
 */
#include "controls/ReraLaunchPad/CLaunchPad.h"

#include "controls/ReraLaunchPad/ReraLaunchPadDispids.h"
#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/gdi/GdiApi.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace reralaunchpad;
using duve::testing::MemoryBag;
using duve::testing::rectIn;
using duve::testing::variantMissing;

// A text argument that the holder frees.
struct Text {
    // The callee gets the bare VARIANT, so each Text has to be a named local that outlives the
    // call. Its destructor then frees the string.
    explicit Text(const char16_t* text)
    {
        VariantInit(&value);
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocString(text);
    }
    ~Text() { VariantClear(&value); }
    VARIANT value;
};

class LaunchPadTest : public ::testing::Test {
protected:
    // CreateControl finds the pad by ProgID or CLSID, and the pad hosts controls of other servers,
    // so registration has to come before the first place().
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"ReraLaunchPad", "Rera3DCtrl", "OuterControls"}); }
    void SetUp() override
    {
        // WS_VISIBLE matters: IsWindowVisible is false for a child of a hidden parent, and
        // visibleButtons() would then report false for every button.
        ASSERT_TRUE(m_form.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr));
    }
    void TearDown() override { m_form.DestroyWindow(); }

    // 450 pixels wide: a page of 6750 twips with one row of tabs.
    ComPtr<_LaunchPad> place(IPropertyBag* bag = nullptr, LPCTSTR name = "ReraLaunchPad.LaunchPad")
    {
        // Starts as a failure, so the check below also catches a host that returns without setting
        // it.
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl(name, &m_form, CRect(0, 0, 450, 394), 5, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        if (!m_window)
            return nullptr;
        IUnknown* control = CControlHost::GetControlUnknown(m_window);
        // The tests need child windows that the COM interface does not give. The reference from
        // comQuery ends with this statement, so m_pad holds no count of its own and is good only
        // while the hosted window or the returned pointer keeps the control alive.
        m_pad = static_cast<CLaunchPad*>(comQuery<IHostedControl>(control).get());
        return comQuery<_LaunchPad>(control);
    }
    // Tabs count from 1 here. One name serves as caption, application name and key, so a test can
    // look a button up by its caption. The ASSERT leaves this helper only, and the test itself
    // runs on.
    void addButtons(_LaunchPad* pad, LONG tab, std::initializer_list<const char16_t*> names)
    {
        for (const char16_t* name : names) {
            Text caption(name);
            Text appName(name);
            Text key(name);
            ASSERT_EQ(pad->AddButton(tab, caption.value, variantMissing(), appName.value, key.value), S_OK);
        }
    }
    // Lists the button windows that exist, hidden ones included, so an empty page gives one false
    // and not an empty list.
    std::vector<bool> visibleButtons() const
    {
        std::vector<bool> visible;
        for (size_t i = 0; i < m_pad->ButtonCount(); ++i)
            visible.push_back(::IsWindowVisible(m_pad->ButtonWindow(i)) != FALSE);
        return visible;
    }
    std::string stripCaption(SHORT index) const
    {
        auto strip = comQuery<_SSTab>(CControlHost::GetControlUnknown(m_pad->TabStripWindow()));
        Bstr caption;
        strip->get_TabCaption(index, caption.put());
        return caption.utf8();
    }

    CWnd m_form;
    HWND m_window = nullptr;
    CLaunchPad* m_pad = nullptr;
};

// Creates the pad by ProgID and then by CLSID, to show that both names reach the same class. The
// window is destroyed at the end of each round, because the next place() overwrites m_window.
TEST_F(LaunchPadTest, ANewPadHasOneGeneralTabAndAnEmptyPage)
{
    for (LPCTSTR name : {"ReraLaunchPad.LaunchPad", "{2FC94C4B-92A4-4A1F-BCEF-9A026C644FA0}"}) {
        auto pad = place(nullptr, name);
        ASSERT_TRUE(pad) << name;
        ComPtr<_colTabs> tabs;
        pad->get_LaunchTabs(tabs.put());
        LONG count = 0;
        tabs->get_Count(&count);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(stripCaption(0), "General");
        EXPECT_EQ(visibleButtons(), std::vector<bool>{false});
        LONG current = -1;
        pad->GetCurrentTab(&current);
        EXPECT_EQ(current, 0);
        ::DestroyWindow(m_window);
    }
}

// A button is 135 pixels wide with a gap of 5, so the lefts step by 140: 8, 148, 288. A fourth
// would start at 428 and end at 563, past the page's 450, and so wraps. Its top is 5 + 66 + 5 =
// 76.
TEST_F(LaunchPadTest, ButtonsFlowInRowsFivePixelsApart)
{
    auto pad = place();
    addButtons(pad.get(), 1, {u"OTDR", u"Power", u"Source", u"Report"});
    EXPECT_EQ(visibleButtons(), std::vector<bool>(4, true));
    // 120, 2220 and 4320 twips on the first row; the fourth 990 + 75 twips lower at 120.
    const int lefts[] = {8, 148, 288, 8};
    const int tops[] = {5, 5, 5, 76};
    for (size_t i = 0; i < 4; ++i) {
        const RECT rect = rectIn(m_pad->ButtonWindow(i));
        EXPECT_EQ(rect.left, lefts[i]) << "button " << i;
        EXPECT_EQ(rect.top, tops[i]) << "button " << i;
        EXPECT_EQ(rect.right - rect.left, 135) << "button " << i;
        EXPECT_EQ(rect.bottom - rect.top, 66) << "button " << i;
    }
}

// The event carries the button's place on its tab, the tab, both from 1, and the application name.
// The second button is clicked first, so a handler that merely counted clicks would fail.
TEST_F(LaunchPadTest, ButtonClickNamesThePlaceTheTabAndTheApplication)
{
    auto pad = place();
    addButtons(pad.get(), 1, {u"OTDR", u"Power"});
    std::vector<std::string> clicks;
    auto sink = DispatchSink<__LaunchPad>::create();
    sink->on(reralaunchpad::dispid::__LaunchPad::ButtonClick, [&](const EventArgs& args) {
        clicks.push_back(std::to_string(args.toLong(0)) + "/" + std::to_string(args.toLong(1)) + " " + args.toBstr(2).utf8());
    });
    ComPtr<IConnectionPoint> point;
    comQuery<IConnectionPointContainer>(pad.get())->FindConnectionPoint(IID___LaunchPad, point.put());
    DWORD cookie = 0;
    point->Advise(static_cast<__LaunchPad*>(sink.get()), &cookie);
    for (size_t i : {size_t{1}, size_t{0}}) {
        ::SendMessageW(m_pad->ButtonWindow(i), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::SendMessageW(m_pad->ButtonWindow(i), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"2/1 Power", "1/1 OTDR"}));
    // The handler holds clicks by reference, and the pad lives on until TearDown, after the locals
    // are gone. The connection has to end here.
    point->Unadvise(cookie);
}

// Buttons added to a tab in the background must not appear until the strip selects it. AddButton's
// tab 2 is the strip's tab 1. The keys given to AddTab and AddButton are then used to find the
// same entries through the collections.
TEST_F(LaunchPadTest, ButtonsOfAnotherTabShowWhenItIsSelected)
{
    auto pad = place();
    Text second(u"Tools");
    Text key(u"tools");
    ASSERT_EQ(pad->AddTab(second.value, key.value), S_OK);
    EXPECT_EQ(stripCaption(0), "") << "every caption written again";
    EXPECT_EQ(stripCaption(1), "Tools");
    addButtons(pad.get(), 2, {u"Scope", u"Meter"});
    EXPECT_EQ(visibleButtons(), std::vector<bool>{false}) << "the first tab is current";
    auto strip = comQuery<_SSTab>(CControlHost::GetControlUnknown(m_pad->TabStripWindow()));
    strip->put_Tab(1);
    EXPECT_EQ(visibleButtons(), (std::vector<bool>{true, true}));
    ComPtr<_colTabs> tabs;
    pad->get_LaunchTabs(tabs.put());
    ComPtr<_CTab> tools;
    tabs->get_Item(key.value, tools.put());
    ComPtr<_colButtons> buttons;
    tools->get_Buttons(buttons.put());
    Text scope(u"Scope");
    ComPtr<_CButton> entry;
    ASSERT_EQ(buttons->get_Item(scope.value, entry.put()), S_OK);
    Bstr appId;
    entry->get_AppID(appId.put());
    EXPECT_EQ(appId.utf8(), "Scope") << "the key is the application id too";
}

// The fourth tab needs a second row at three a row, which moves the page down by one row height
// and takes 10 pixels off its width. Four a row would fit one row again, yet setting the property
// alone must leave the page where it is.
TEST_F(LaunchPadTest, MoreRowsOfTabsLowerAndNarrowThePage)
{
    auto pad = place();
    const RECT before = rectIn(m_pad->PageWindow());
    for (const char16_t* name : {u"Two", u"Three", u"Four"}) {
        Text caption(name);
        pad->AddTab(caption.value, variantMissing());
    }
    const RECT after = rectIn(m_pad->PageWindow());
    float rowHeight = 0;
    comQuery<_SSTab>(CControlHost::GetControlUnknown(m_pad->TabStripWindow()))->get_TabHeight(&rowHeight);
    EXPECT_EQ(after.top - before.top, TwipsToPixels(rowHeight, Axis::Vertical)) << "four tabs, three a row: two rows";
    EXPECT_EQ((before.right - before.left) - (after.right - after.left), 10);
    pad->put_TabsPerRow(4);
    EXPECT_EQ(rectIn(m_pad->PageWindow()).top, after.top) << "the page moves at the next layout only";
}

// Samples one pixel from each line of the frame. The sides are read at y = 10 and the bottom at x
// = 20, away from the corners, where a line drawn later covers an earlier one. The last case
// expects plain button face at the top, where a frame line would show if there were one.
TEST_F(LaunchPadTest, ThePageIsFramedButOpenAtTheTop)
{
    auto pad = place();
    const QImage image = duve::testing::captureWindow(m_pad->PageWindow());
    ASSERT_FALSE(image.isNull());
    const int w = image.width();
    const int h = image.height();
    const QRgb black = qRgb(0, 0, 0);
    const QRgb highlight = duve::testing::rgbOf(::GetSysColor(COLOR_BTNHIGHLIGHT));
    const QRgb shadow = duve::testing::rgbOf(::GetSysColor(COLOR_BTNSHADOW));
    struct Case {
        int x;
        int y;
        QRgb colour;
        const char* what;
    };
    const Case cases[] = {{0, 10, black, "left edge"}, {20, h - 1, black, "bottom edge"}, {w - 1, 10, black, "right edge"},
        {1, 10, highlight, "inner left"}, {2, 10, highlight, "second inner left"}, {20, h - 2, shadow, "inner bottom"},
        {w - 2, 10, shadow, "inner right"}, {w - 3, 10, shadow, "second inner right"},
        {20, 0, duve::testing::rgbOf(::GetSysColor(COLOR_BTNFACE)), "no top line"}};
    for (const auto& c : cases)
        EXPECT_EQ(image.pixel(c.x, c.y), c.colour) << c.what;
}

// Tab indexes fail in two ways: 5, beyond the one tab, is accepted and does nothing, while 0
// returns an error. UpdateButtonList reports success even for a tab that does not exist.
TEST_F(LaunchPadTest, TheLastTabStaysAndBadIndexesDoNothing)
{
    auto pad = place();
    ASSERT_EQ(pad->RemoveTab(Bstr(u"").get()), S_OK);
    ComPtr<_colTabs> tabs;
    pad->get_LaunchTabs(tabs.put());
    LONG count = 0;
    tabs->get_Count(&count);
    EXPECT_EQ(count, 1);
    Text caption(u"App");
    EXPECT_EQ(pad->AddButton(5, caption.value, variantMissing(), variantMissing(), variantMissing()), S_OK) << "no fifth tab: nothing";
    EXPECT_TRUE(FAILED(pad->AddButton(0, caption.value, variantMissing(), variantMissing(), variantMissing())));
    EXPECT_EQ(pad->UpdateButtonList(7), S_OK) << "never fails to its caller";
}

// Saves one pad and loads a second from the same bag. The results are read from the strip and the
// page window as well as from the pad, to show that loaded values reach the children. HelpFile
// must stay out of the bag.
TEST_F(LaunchPadTest, TheBagKeepsTabsPerRowButtonWidthAndHelp)
{
    auto pad = place();
    pad->put_TabsPerRow(2);
    pad->put_ButtonWidth(1500);
    pad->put_HelpID(12);
    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(pad.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->m_values.count(u"HelpFile"), 0u);
    ::DestroyWindow(m_window);
    auto loaded = place(bag.get());
    LONG perRow = 0;
    loaded->get_TabsPerRow(&perRow);
    EXPECT_EQ(perRow, 2);
    SHORT stripPerRow = 0;
    comQuery<_SSTab>(CControlHost::GetControlUnknown(m_pad->TabStripWindow()))->get_TabsPerRow(&stripPerRow);
    EXPECT_EQ(stripPerRow, 2);
    float width = 0;
    loaded->get_ButtonWidth(&width);
    EXPECT_EQ(width, 1500.0f);
    EXPECT_EQ(CWnd::FromHandle(m_pad->PageWindow())->GetWindowContextHelpId(), 12u);
}

} // namespace
