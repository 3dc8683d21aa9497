#include "controls/XEdgeMenu/XEdgeMenuDispids.h"
#include "controls/XEdgeMenu/tests/SideMenuFixture.h"

#include "controls/XEdgeMenu/CTab.h"
#include "controls/XEdgeMenu/CTabs.h"
#include "controls/testing/ControlTesting.h"
#include "platform/activex/CControlHost.h"
#include "platform/activex/ControlErrors.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"

#include <algorithm>
#include <vector>

namespace {

using namespace xedgemenu;
using xedgemenu::testing::Event;
using xedgemenu::testing::SideMenuTest;
using duve::testing::click;

class SideMenu : public SideMenuTest { };

TEST_F(SideMenu, AFreshMenuHasItsDesignSettingsAndShowsTheDesignTab)
{
    for (LPCTSTR name : {"XEdgeMenu.AppSideMenu", "{9153C7C7-080F-4E50-AD12-A1EA0DAD0BB2}"}) {
        auto menu = place(nullptr, name);
        ASSERT_TRUE(menu) << name;
        float height = 0, margin = 0, spacing = 0;
        LONG color = -1, tab = 0, count = -1;
        menu->get_TabHeight(&height);
        menu->get_TabMargin(&margin);
        menu->get_TabSpacing(&spacing);
        menu->get_Color(&color);
        menu->get_SelectedTab(&tab);
        tabs()->get_Count(&count);
        EXPECT_EQ(height, 55);
        EXPECT_EQ(margin, 3);
        EXPECT_EQ(spacing, 3);
        EXPECT_EQ(color, 0);
        EXPECT_EQ(tab, 1);
        EXPECT_EQ(count, 0);
        Bstr help, exit;
        menu->get_HelpCaption(help.put());
        menu->get_ExitCaption(exit.put());
        EXPECT_EQ(help.utf8(), "Help");
        EXPECT_EQ(exit.utf8(), "Exit");
        VARIANT_BOOL helpEnabled = VARIANT_FALSE, helpVisible = VARIANT_FALSE;
        menu->get_HelpEnabled(&helpEnabled);
        menu->get_HelpVisible(&helpVisible);
        EXPECT_TRUE(helpEnabled && helpVisible);
        EXPECT_TRUE(visible(m_menu->HelpWindow()));
        EXPECT_EQ(m_menu->TabElementCount(), 1);
        EXPECT_TRUE(visible(m_menu->TabWindow(0)));
        EXPECT_EQ(caption(0), "Tab1");
        ASSERT_EQ(menu->Refresh(), S_OK);
        EXPECT_FALSE(visible(m_menu->TabWindow(0))) << "the empty collection hides the design tab";
        ::DestroyWindow(m_window);
    }
}

TEST_F(SideMenu, ThePartsStandWhereTheLayoutPutsThem)
{
    auto menu = place();
    addTabs(3);
    const RECT help = placeOf(m_menu->HelpWindow());
    const RECT exit = placeOf(m_menu->ExitWindow());
    EXPECT_EQ(help.left, 17);
    EXPECT_EQ(help.top, 472);
    EXPECT_EQ(help.right - help.left, 52);
    EXPECT_EQ(exit.left, 75);
    EXPECT_EQ(exit.top, 472);
    EXPECT_EQ(exit.right - exit.left, 52);
    EXPECT_EQ(m_menu->LogoPosition().x, 17);
    EXPECT_EQ(m_menu->LogoPosition().y, 8);
    EXPECT_EQ(placeOf(m_menu->FrameWindow()).bottom, 538);
    const RECT third = placeOf(m_menu->TabWindow(2));
    EXPECT_EQ(third.left, 0);
    EXPECT_EQ(third.top, 165);
    EXPECT_EQ(third.right, 129);
    EXPECT_EQ(third.bottom - third.top, 55);
    menu->put_HelpVisible(VARIANT_FALSE);
    EXPECT_FALSE(visible(m_menu->HelpWindow()));
    const RECT alone = placeOf(m_menu->ExitWindow());
    EXPECT_EQ(alone.left, 17);
    EXPECT_EQ(alone.top, 472);
    EXPECT_EQ(alone.right - alone.left, 110);
    ::MoveWindow(m_window, 0, 0, 160, 500, TRUE);
    EXPECT_EQ(placeOf(m_menu->TabWindow(0)).right, 157) << "a resize arranges the tabs again";
    EXPECT_EQ(placeOf(m_menu->FrameWindow()).bottom, 500);
    EXPECT_EQ(m_menu->LogoPosition().x, 31);
}

TEST_F(SideMenu, ALongListIsNeitherScrolledNorShrunk)
{
    place();
    addTabs(20);
    ASSERT_EQ(m_menu->TabElementCount(), 20);
    EXPECT_EQ(placeOf(m_menu->TabWindow(7)).top, 455) << "into the button area at 472";
    EXPECT_EQ(placeOf(m_menu->TabWindow(8)).top, 513);
    EXPECT_EQ(placeOf(m_menu->TabWindow(8)).bottom, 568) << "cut by the bottom edge";
    EXPECT_EQ(placeOf(m_menu->TabWindow(19)).top, 49 + 19 * 58);
}

TEST_F(SideMenu, TheTabsMirrorTheCollection)
{
    place();
    addTabs(4);
    EXPECT_EQ(caption(3), "Tab 4");
    tabs()->put_TabItemVisible(2, VARIANT_FALSE);
    EXPECT_FALSE(visible(m_menu->TabWindow(1)));
    EXPECT_EQ(placeOf(m_menu->TabWindow(2)).top, 49 + 2 * 58) << "a hidden tab keeps its slot";
    Variant last(4);
    Variant third(3);
    tabs()->Remove(last.get());
    tabs()->Remove(third.get());
    EXPECT_EQ(m_menu->TabElementCount(), 2);
    EXPECT_EQ(caption(1), "Tab 2");
    EXPECT_FALSE(visible(m_menu->TabWindow(1)));
    tabs()->Clear();
    EXPECT_EQ(m_menu->TabElementCount(), 1);
    EXPECT_FALSE(visible(m_menu->TabWindow(0))) << "no tab on view";
}

TEST_F(SideMenu, ADirectChangeOfAnItemShowsAtTheNextRefresh)
{
    auto menu = place();
    addTabs(2);
    Variant second(2);
    ComPtr<_CTab> item;
    ASSERT_EQ(tabs()->get_Item(second.get(), item.put()), S_OK);
    item->put_Caption(Bstr(u"Later").get());
    Variant key(u"trace");
    item->put_Key(*key.get());
    EXPECT_EQ(caption(1), "Tab 2");
    ASSERT_EQ(menu->Refresh(), S_OK);
    EXPECT_EQ(caption(1), "Later");
    Bstr tag;
    CControlHost::GetSite(m_menu->TabWindow(1))->get_Tag(tag.put());
    EXPECT_EQ(tag.utf8(), "trace") << "the key is the element's tag";
}

TEST_F(SideMenu, ANewCollectionReplacesTheListAndIsFollowed)
{
    auto menu = place();
    addTabs(3);
    auto fresh = ComObject<CTabs>::make();
    ComPtr<_CTabs> list(static_cast<_CTabs*>(fresh.get()));
    ASSERT_EQ(menu->putref_Tabs(list.get()), S_OK);
    EXPECT_EQ(m_menu->TabElementCount(), 1);
    Variant text(u"Only");
    ComPtr<_CTab> added;
    list->Add(text.get(), nullptr, nullptr, nullptr, nullptr, nullptr, added.put());
    EXPECT_EQ(caption(0), "Only");
    EXPECT_TRUE(visible(m_menu->TabWindow(0)));
    EXPECT_NE(std::find(m_changes.begin(), m_changes.end(), 0x68030000), m_changes.end()) << "Tabs notified";
}

TEST_F(SideMenu, SelectionFiresOnEveryRunAndFallsBackToTheFirstTab)
{
    struct Case {
        const char* what;
        LONG put;
        LONG selected;
    };
    const Case cases[] = {
        {"the third tab", 3, 3},
        {"the same tab again", 3, 3},
        {"below the first", 0, 1},
        {"beyond the last", 9, 1},
    };
    auto menu = place();
    addTabs(3);
    for (const auto& c : cases) {
        m_events.clear();
        ASSERT_EQ(menu->put_SelectedTab(c.put), S_OK) << c.what;
        LONG now = 0;
        menu->get_SelectedTab(&now);
        EXPECT_EQ(now, c.selected) << c.what;
        EXPECT_EQ(m_events, (std::vector<Event>{{3, c.selected}})) << c.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(selected(i), i == c.selected - 1) << c.what << ", tab " << i;
    }
    EXPECT_TRUE(std::find(m_changes.begin(), m_changes.end(), 0x6803000A) == m_changes.end())
        << "SelectedTab is not notified";
}

TEST_F(SideMenu, ClicksAndKeysOnTheTabsAndButtons)
{
    place();
    addTabs(3);
    m_events.clear();
    click(m_menu->TabWindow(1));
    ::SendMessage(m_menu->TabWindow(2), WM_KEYUP, VK_SPACE, 0);
    ::SendMessage(m_menu->TabWindow(0), WM_KEYUP, VK_DOWN, 0);
    ::SendMessage(m_window, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    click(m_menu->HelpWindow());
    click(m_menu->ExitWindow());
    EXPECT_EQ(m_events, (std::vector<Event>{{3, 2}, {3, 3}, {1, 0}, {2, 0}}));
    EXPECT_TRUE(selected(2));
    EXPECT_EQ(placeOf(m_menu->TabWindow(0)).top, 49) << "the wheel scrolls nothing";
    EXPECT_EQ(::GetWindow(m_menu->TabWindow(0), GW_HWNDNEXT), m_menu->TabWindow(1));
    EXPECT_EQ(::GetWindow(m_menu->TabWindow(2), GW_HWNDNEXT), m_menu->HelpWindow()) << "the tabs, then Help";
    EXPECT_EQ(::GetWindow(m_menu->HelpWindow(), GW_HWNDNEXT), m_menu->ExitWindow());
    EXPECT_EQ(::GetWindow(m_menu->FrameWindow(), GW_HWNDNEXT), nullptr) << "the frame lies below the tabs";
}

TEST_F(SideMenu, EnablingAgainKeepsDisabledItemsAndOverridesHelpEnabled)
{
    auto menu = place();
    addTabs(3);
    tabs()->put_TabItemEnabled(2, VARIANT_FALSE);
    menu->put_HelpEnabled(VARIANT_FALSE);
    EXPECT_FALSE(::IsWindowEnabled(m_menu->HelpWindow()));
    ::ShowWindow(m_window, SW_HIDE);
    menu->put_Enabled(VARIANT_FALSE);
    EXPECT_FALSE(enabled(0)) << "the tabs are shown in a hidden menu all the same";
    EXPECT_FALSE(::IsWindowEnabled(m_window));
    menu->put_Enabled(VARIANT_TRUE);
    ::ShowWindow(m_window, SW_SHOW);
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(1)) << "its item is disabled";
    EXPECT_TRUE(enabled(2));
    VARIANT_BOOL helpEnabled = VARIANT_FALSE;
    menu->get_HelpEnabled(&helpEnabled);
    EXPECT_NE(helpEnabled, VARIANT_FALSE) << "the control's state overrides HelpEnabled";
}

TEST_F(SideMenu, EnablingAFreshMenuLeavesTheDesignTabUsable)
{
    auto menu = place();
    EXPECT_EQ(menu->put_Enabled(VARIANT_FALSE), S_OK);
    EXPECT_EQ(menu->put_Enabled(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(enabled(0)) << "the design tab shows no item and follows the control";
}

TEST_F(SideMenu, TheThemeColoursBackgroundFrameTabsAndLogo)
{
    auto menu = place();
    addTabs(2);
    m_changes.clear();
    ASSERT_EQ(menu->put_Color(4), S_OK);
    EXPECT_EQ(m_menu->ShownLogo(), 4);
    ULONG unselected = 0, chosen = 0;
    tab(1)->get_ForeColor(&unselected);
    tab(0)->get_ForeColor(&chosen);
    EXPECT_EQ(unselected, 0x005A93D1u);
    EXPECT_EQ(chosen, 0x00FFFFFFu);
    EXPECT_EQ(duve::testing::captureWindow(m_window).pixel(130, 300), qRgb(209, 147, 90));
    EXPECT_EQ(m_changes, std::vector<DISPID>{xedgemenu::dispid::_AppSideMenu::Color});
    m_changes.clear();
    EXPECT_EQ(menu->put_Color(9), CTL_E_ELEMENTNOTFOUND) << "no logo for the theme";
    EXPECT_TRUE(m_changes.empty()) << "a failed put is not notified";
    EXPECT_EQ(m_menu->ShownLogo(), 4);
    RERA_TAB_COLOR2 tabColour{};
    tab(0)->get_Color(&tabColour);
    EXPECT_EQ(static_cast<LONG>(tabColour), 9) << "the tabs get the theme all the same";
    EXPECT_EQ(duve::testing::captureWindow(m_window).pixel(130, 300), qRgb(209, 147, 90)) << "the background stays";
}

TEST_F(SideMenu, AFontReachesEveryTabAndBothButtons)
{
    auto menu = place();
    addTabs(2);
    std::u16string face = u"Tahoma";
    FONTDESC description;
    description.lpstrName = face.c_str();
    description.cySize.int64 = 120000;
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    ASSERT_EQ(menu->putref_Font(font.get()), S_OK);
    ComPtr<IFontDisp> tabFont;
    tab(1)->get_Font(tabFont.put());
    EXPECT_EQ(tabFont.get(), font.get());
    ComPtr<IFontDisp> buttonFont;
    comQuery<rera3d::_PushButton>(CControlHost::GetControlUnknown(m_menu->ExitWindow()))->get_Font(buttonFont.put());
    EXPECT_EQ(buttonFont.get(), font.get());
    EXPECT_EQ(menu->putref_Font(nullptr), CTL_E_INVALIDPROPERTYVALUE);
}

} // namespace
