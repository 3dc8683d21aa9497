/*
 * Checks the bar's layout arithmetic and theme colours as plain functions, then the live control
 * in a host window. In the fixture, place creates a bar, optionally loaded from a property bag,
 * and connects a sink that appends the id of each event to m_events. The tests act through the
 * bar's interface or by clicking its child windows, and look at the results in the tab controls,
 * the window rectangles and captured pixels.
 */
#include "controls/XYqNavBar/CXCtrlNavigator.h"
#include "controls/common/NavigatorGeometry.h"

#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace xyqnavbar;
using duve::testing::MemoryBag;
using duve::testing::click;
using duve::testing::rectIn;

TEST(NavigatorGeometry, TheButtonsShareTheWidthRightOfTheFrame)
{
    // Inner size 150 by 548, frame 12 wide, Help at 17, buttons 64 high: (150 - 12 - 15) / 2 =
    // 61.5 for each button. Exit then ends at 83.5 + 61.5 = 145, which leaves 5 pixels at the
    // right.
    const ButtonRow row = ArrangeButtons(150, 548, 12, 17, 64);
    EXPECT_EQ(row.helpWidth, 61.5);
    EXPECT_EQ(row.exitLeft, 17 + 61.5 + 5);
    EXPECT_EQ(row.helpTop, 548 - 64 - 5);
    EXPECT_EQ(TabWidth(150), 147);
    EXPECT_EQ(LogoLeft(150, 12, 110), 26);
}

TEST(NavigatorGeometry, EachThemeHasItsBackground)
{
    const unsigned long expected[] = {
        0x00F0A675, 0x00B3AC77, 0x0070C06D, 0x00CF9CAF, 0x005A93D1, 0x009595D0, 0x0091BCBD};
    for (long theme = 0; theme < 7; ++theme) {
        // Reset on each pass, so a colour left from the theme before cannot satisfy the
        // comparison.
        unsigned long colour = 0;
        EXPECT_TRUE(ThemeColour(theme, colour));
        EXPECT_EQ(colour, expected[theme]) << "theme " << theme;
    }
    // 7 and -1 are the nearest values outside the range on either side.
    unsigned long colour = 0;
    EXPECT_FALSE(ThemeColour(7, colour));
    EXPECT_FALSE(ThemeColour(-1, colour));
}

class NavigationBar : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XYqNavBar", "ReraTabCtrl", "OuterControls"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 300, 600, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Makes a bar from a ProgID or a class id in braces and returns its interface, null when no
    // window came up. Each call points m_window, m_bar and m_sink at the new bar, while m_events
    // keeps what earlier bars raised.
    ComPtr<_XCtrlNavigator> place(IPropertyBag* bag = nullptr, LPCTSTR name = "XYqNavBar.XCtrlNavigator")
    {
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl(name, &m_parent, CRect(0, 0, 150, 548), 8, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        if (!m_window)
            return nullptr;
        IUnknown* control = CControlHost::GetControlUnknown(m_window);
        // A plain pointer that holds no reference: the temporary from comQuery releases its own,
        // so m_bar is usable only while the hosted control lives.
        m_bar = static_cast<CXCtrlNavigator*>(comQuery<IHostedControl>(control).get());
        auto bar = comQuery<_XCtrlNavigator>(control);
        m_sink = DispatchSink<__XCtrlNavigator>::create();
        // 1 is Help, 2 is Exit and 3 is the change of selection.
        for (DISPID id = 1; id <= 3; ++id)
            m_sink->on(id, [this, id](const EventArgs&) { m_events.push_back(id); });
        ComPtr<IConnectionPoint> point;
        comQuery<IConnectionPointContainer>(bar.get())->FindConnectionPoint(IID___XCtrlNavigator, point.put());
        DWORD cookie = 0;
        point->Advise(static_cast<__XCtrlNavigator*>(m_sink.get()), &cookie);
        return bar;
    }
    ComPtr<_ColorTab> tab(int index) const
    {
        return comQuery<_ColorTab>(CControlHost::GetControlUnknown(m_bar->TabWindow(index)));
    }
    bool selected(int index) const
    {
        VARIANT_BOOL value = VARIANT_FALSE;
        tab(index)->get_Selected(&value);
        return value != VARIANT_FALSE;
    }
    ULONG textColour(int index) const
    {
        ULONG colour = 0;
        tab(index)->get_ForeColor(&colour);
        return colour;
    }
    std::string caption(int index) const
    {
        Bstr text;
        tab(index)->get_Caption(text.put());
        return text.utf8();
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    CXCtrlNavigator* m_bar = nullptr;
    ComPtr<DispatchSink<__XCtrlNavigator>> m_sink;
    std::vector<DISPID> m_events;
};

TEST_F(NavigationBar, AFreshBarShowsInstrumentSelectedOnBlue)
{
    // The ProgID and the class id must both lead to the same control. Each pass destroys its
    // window, so the next bar stands alone in the parent.
    for (LPCTSTR name : {"XYqNavBar.XCtrlNavigator", "{83034121-4207-44D6-9270-2B00488C70C3}"}) {
        auto bar = place(nullptr, name);
        ASSERT_TRUE(bar) << name;
        EXPECT_EQ(caption(0), "Instrument");
        EXPECT_EQ(caption(3), "About");
        EXPECT_TRUE(selected(0));
        EXPECT_FALSE(selected(1));
        EXPECT_EQ(textColour(0), 0x00FFFFFFu);
        EXPECT_EQ(textColour(1), 0x00F0A675u) << "the background's blue (117, 166, 240)";
        EXPECT_EQ(m_bar->VisibleLogo(), 0);
        const QImage image = duve::testing::captureWindow(m_window);
        EXPECT_EQ(image.pixel(140, 10), qRgb(117, 166, 240));
        ::DestroyWindow(m_window);
    }
}

TEST_F(NavigationBar, TheThemeColoursBackgroundLogoAndUnselectedTabs)
{
    auto bar = place();
    bar->put_Color(4);
    EXPECT_EQ(m_bar->VisibleLogo(), 4);
    // Starts at 1 because tab 0 is the selected one, which keeps its white text under every theme
    // tried here.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(textColour(i), 0x005A93D1u) << "tab " << i;
    EXPECT_EQ(textColour(0), 0x00FFFFFFu);
    // The colour is 0x005A93D1 with red in the low byte: 0xD1, 0x93 and 0x5A are 209, 147 and 90.
    EXPECT_EQ(duve::testing::captureWindow(m_window).pixel(140, 10), qRgb(209, 147, 90));
    bar->put_Color(9);
    EXPECT_EQ(m_bar->VisibleLogo(), -1) << "no logo for a theme outside 0 to 6";
    EXPECT_EQ(duve::testing::captureWindow(m_window).pixel(140, 10), qRgb(209, 147, 90)) << "the background stays";
}

TEST_F(NavigationBar, OnlyAClickOnATabRaisesSelectionChanged)
{
    auto bar = place();
    // Setting the property moves the selection silently; events come only from the clicks further
    // down.
    bar->put_SelectedItem(2);
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(selected(0));
    EXPECT_TRUE(m_events.empty());
    click(m_bar->TabWindow(2));
    click(m_bar->TabWindow(1));
    EXPECT_EQ(m_events, (std::vector<DISPID>{3, 3})) << "the tab already selected fires too";
    LONG item = 0;
    bar->get_SelectedItem(&item);
    EXPECT_EQ(item, 1);
    // No tab has index 5, so the old selection is dropped and no tab takes its place.
    bar->put_SelectedItem(5);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(selected(i)) << "tab " << i;
}

TEST_F(NavigationBar, TheButtonsRaiseHelpAndExitAndStandAboveTheBottom)
{
    auto bar = place();
    click(m_bar->HelpWindow());
    click(m_bar->ExitWindow());
    EXPECT_EQ(m_events, (std::vector<DISPID>{1, 2}));
    const RECT help = rectIn(m_bar->HelpWindow());
    const RECT exit = rectIn(m_bar->ExitWindow());
    // The top is at 548 - 64 - 5 = 479, and 64 pixels of height bring the bottom to 543.
    EXPECT_EQ(help.bottom, 548 - 5);
    EXPECT_EQ(help.right - help.left, 62) << "61.5 pixels, rounded to the even pixel";
    // 17 + 61.5 + 5 = 83.5, which also rounds to the even pixel.
    EXPECT_EQ(exit.left, 84);
    EXPECT_EQ(rectIn(m_bar->TabWindow(0)).right, 147);
    EXPECT_EQ(rectIn(m_bar->FrameWindow()).bottom, 548);
    bar->put_Enabled(VARIANT_FALSE);
    EXPECT_FALSE(::IsWindowEnabled(m_bar->HelpWindow()));
    EXPECT_TRUE(::IsWindowEnabled(m_bar->TabWindow(0))) << "the tabs are left as they are";
}

TEST_F(NavigationBar, UnchangedCaptionsAreNotSaved)
{
    auto bar = place();
    auto bag = ComObject<MemoryBag>::make();
    // The last TRUE asks for all properties, and those at their defaults are still left out.
    ASSERT_EQ(comQuery<IPersistPropertyBag>(bar.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    for (const char16_t* name : {u"TabCaption1", u"TabCaption4", u"HelpCaption", u"ExitCaption", u"Color"})
        EXPECT_EQ(bag->m_values.count(name), 0u);
    bar->put_TabCaption2(Bstr(u"Modul").get());
    bar->put_Color(2);
    bar->put_SelectedItem(3);
    // Goes into the same bag, which the first save left without these names, so what the second
    // bar loads comes from this save.
    ASSERT_EQ(comQuery<IPersistPropertyBag>(bar.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    ::DestroyWindow(m_window);
    auto loaded = place(bag.get());
    EXPECT_EQ(caption(1), "Modul");
    EXPECT_TRUE(selected(3));
    EXPECT_EQ(m_bar->VisibleLogo(), 2);
    // Tab 3 is selected now, so tab 0 has the text colour of theme 2 instead of white.
    EXPECT_EQ(textColour(0), 0x0070C06Du);
}

} // namespace
