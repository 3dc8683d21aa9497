/*
 * Saves side menus to a property bag or a stream, loads them again and checks both the stored
 * entries and the restored menu. The bag tests look at entry names, because a value equal to its
 * default is left out and has to be supplied again on loading. Tab entries carry a four-digit
 * position, and TabsCount decides how many tabs are made. Tests that load into a second menu
 * destroy the first window and then call place, after which the fixture's helpers refer to the new
 * menu.
 */
#include "controls/XEdgeMenu/tests/SideMenuFixture.h"

#include "controls/XEdgeMenu/CTab.h"
#include "controls/XEdgeMenu/CTabs.h"
#include "controls/testing/ControlTesting.h"
#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/VariantValue.h"

#include <string>
#include <vector>

namespace {

using namespace xedgemenu;
using duve::testing::MemoryBag;
using xedgemenu::testing::Event;
using xedgemenu::testing::SideMenuTest;

class SideMenuBag : public SideMenuTest {
protected:
    // The second TRUE asks for all properties to be saved, yet the menu still leaves out those at
    // their default, as the tests below expect.
    ComPtr<MemoryBag> save(_AppSideMenu* menu)
    {
        auto bag = ComObject<MemoryBag>::make();
        EXPECT_EQ(comQuery<IPersistPropertyBag>(menu)->Save(bag.get(), TRUE, TRUE), S_OK);
        return bag;
    }
    bool holds(const MemoryBag& bag, const char16_t* name) const { return bag.m_values.count(name) != 0; }
    // Expects the entry to exist, since at throws on a missing name; use holds to test for
    // absence. A value of another type gives a marker, so it cannot pass for an empty string.
    std::string text(const MemoryBag& bag, const char16_t* name) const
    {
        const VARIANT& value = bag.m_values.at(name);
        return value.vt == VT_BSTR ? Bstr(std::u16string_view(value.bstrVal, SysStringLen(value.bstrVal))).utf8()
                                   : "<not text>";
    }
    std::string itemText(LONG position, bool key) const
    {
        Variant index(position);
        ComPtr<_CTab> item;
        if (FAILED(tabs()->get_Item(index.get(), item.put())))
            return "<none>";
        if (!key) {
            Bstr caption;
            item->get_Caption(caption.put());
            return caption.utf8();
        }
        Variant value;
        item->get_Key(value.put());
        // A key is a VARIANT of any type, so it is turned into text before it is compared.
        value.changeType(VT_BSTR);
        return value.bstrValue() ? Bstr(std::u16string_view(value.bstrValue())).utf8() : "";
    }
};

// Three entries in all: the two icons and the count. The captions, sizes and flags are at their
// defaults and add nothing.
TEST_F(SideMenuBag, AFreshMenuStoresTheTabCountAndTheBuiltInIcons)
{
    auto bag = save(place().get());
    EXPECT_EQ(bag->m_values.size(), 3u);
    EXPECT_TRUE(holds(*bag, u"HelpIcon"));
    EXPECT_TRUE(holds(*bag, u"ExitIcon"));
    ASSERT_TRUE(holds(*bag, u"TabsCount")) << "written even when it is 0";
    EXPECT_EQ(bag->m_values.at(u"TabsCount").lVal, 0);
}

TEST_F(SideMenuBag, EachTabIsStoredUnderItsPositionWithoutDefaultValues)
{
    auto menu = place();
    addTabs(3);
    auto list = tabs();
    // Sets a caption to the very value that counts as the default, which must then vanish from the
    // bag.
    list->put_TabItemCaption(1, Bstr(u"-").get());
    list->put_TabItemVisible(3, VARIANT_FALSE);
    Variant second(2);
    ComPtr<_CTab> item;
    list->get_Item(second.get(), item.put());
    // The default key follows the position, so "K2" is left out at position 2.
    Variant k2(u"K2");
    item->put_Key(*k2.get());
    Variant third(3);
    list->get_Item(third.get(), item.put());
    Variant custom(u"scope");
    item->put_Key(*custom.get());
    auto bag = save(menu.get());
    EXPECT_EQ(bag->m_values.at(u"TabsCount").lVal, 3);
    EXPECT_FALSE(holds(*bag, u"Tabs0001Caption")) << "\"-\" is the default";
    EXPECT_EQ(text(*bag, u"Tabs0002Caption"), "Tab 2");
    EXPECT_FALSE(holds(*bag, u"Tabs0002Key")) << "K2 at position 2 is the default";
    EXPECT_EQ(text(*bag, u"Tabs0003Key"), "scope");
    // Tab 1 was added without a key. Its empty key has to be written, or loading would turn it
    // into "K1".
    EXPECT_EQ(text(*bag, u"Tabs0001Key"), "") << "an empty key differs from K1";
    EXPECT_FALSE(holds(*bag, u"Tabs0002Visible"));
    ASSERT_TRUE(holds(*bag, u"Tabs0003Visible"));
    EXPECT_EQ(bag->m_values.at(u"Tabs0003Visible").boolVal, VARIANT_FALSE);
    EXPECT_FALSE(holds(*bag, u"Tabs0004Caption"));
}

// The count alone makes the tabs: two tabs without entries come back with caption "-", keys "K1"
// and "K2", enabled and visible. A missing or negative count means none.
TEST_F(SideMenuBag, LoadingFillsTabsFromTheCountAndDefaults)
{
    struct Case {
        const char* what;
        bool withCount;
        LONG count;
        LONG expected;
    };
    const Case cases[] = {
        {"no TabsCount entry", false, 0, 0},
        {"a negative count", true, -3, 0},
        {"two tabs without entries", true, 2, 2},
    };
    for (const auto& c : cases) {
        auto bag = ComObject<MemoryBag>::make();
        if (c.withCount)
            bag->putLong(u"TabsCount", c.count);
        place(bag.get());
        // Starts at -1, so a getter that writes nothing cannot pass for an empty list.
        LONG count = -1;
        tabs()->get_Count(&count);
        EXPECT_EQ(count, c.expected) << c.what;
        for (LONG p = 1; p <= count; ++p) {
            EXPECT_EQ(itemText(p, false), "-") << c.what;
            EXPECT_EQ(itemText(p, true), "K" + std::to_string(p)) << c.what;
            VARIANT_BOOL enabled = VARIANT_FALSE, visible = VARIANT_FALSE;
            tabs()->get_TabItemEnabled(p, &enabled);
            tabs()->get_TabItemVisible(p, &visible);
            EXPECT_TRUE(enabled && visible) << c.what;
        }
        // The menu keeps its first tab element even without tabs and hides it, hence one element
        // for a count of 0.
        EXPECT_EQ(m_menu->TabElementCount(), std::max<LONG>(count, 1)) << c.what;
        EXPECT_EQ(::IsWindowVisible(m_menu->TabWindow(0)) != FALSE, count > 0) << c.what;
        ::DestroyWindow(m_window);
    }
}

// Saves with tab 3 selected and loads into the same menu. The selection returns to tab 1, and the
// three loaded tabs replace the old ones instead of being added to them.
TEST_F(SideMenuBag, LoadingSelectsTheFirstTabAndSaysSoOnce)
{
    auto menu = place();
    addTabs(3);
    menu->put_SelectedTab(3);
    auto bag = save(menu.get());
    // Drops what adding and selecting raised, so the list holds the events of the load alone: one
    // selection change with index 1.
    m_events.clear();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(menu.get())->Load(bag.get(), nullptr), S_OK);
    LONG selectedTab = 0;
    menu->get_SelectedTab(&selectedTab);
    EXPECT_EQ(selectedTab, 1);
    EXPECT_EQ(m_events, (std::vector<Event>{{3, 1}}));
    EXPECT_TRUE(selected(0));
    EXPECT_FALSE(selected(2));
    EXPECT_EQ(m_menu->TabElementCount(), 3);
}

// Moves the properties away from their defaults first, because a value left at its default would
// come back right even if it were never stored.
TEST_F(SideMenuBag, ARoundTripKeepsEveryStoredProperty)
{
    auto menu = place();
    addTabs(2);
    menu->put_Color(2);
    menu->put_TabHeight(40.5f);
    menu->put_TabMargin(6);
    menu->put_TabSpacing(1.5f);
    menu->put_HelpCaption(Bstr(u"Aide").get());
    menu->put_ExitCaption(Bstr(u"Quitter").get());
    menu->putref_HelpIcon(nullptr);
    menu->put_HelpEnabled(VARIANT_FALSE);
    menu->put_HelpVisible(VARIANT_FALSE);
    tabs()->put_TabItemEnabled(2, VARIANT_FALSE);
    auto bag = save(menu.get());
    ::DestroyWindow(m_window);

    // From here m_menu and tabs() belong to the loaded menu, so the checks on windows below look
    // at that one.
    auto loaded = place(bag.get());
    LONG color = 0;
    float height = 0, margin = 0, spacing = 0;
    loaded->get_Color(&color);
    loaded->get_TabHeight(&height);
    loaded->get_TabMargin(&margin);
    loaded->get_TabSpacing(&spacing);
    EXPECT_EQ(color, 2);
    EXPECT_EQ(height, 40.5f);
    EXPECT_EQ(margin, 6);
    EXPECT_EQ(spacing, 1.5f);
    Bstr help, exit;
    loaded->get_HelpCaption(help.put());
    loaded->get_ExitCaption(exit.put());
    EXPECT_EQ(help.utf8(), "Aide");
    EXPECT_EQ(exit.utf8(), "Quitter");
    ComPtr<IPictureDisp> helpIcon, exitIcon;
    loaded->get_HelpIcon(helpIcon.put());
    loaded->get_ExitIcon(exitIcon.put());
    EXPECT_FALSE(helpIcon);
    EXPECT_TRUE(exitIcon) << "the built-in picture was stored";
    // Start as true, so the expected false has to come from the getters.
    VARIANT_BOOL helpEnabled = VARIANT_TRUE, helpVisible = VARIANT_TRUE;
    loaded->get_HelpEnabled(&helpEnabled);
    loaded->get_HelpVisible(&helpVisible);
    EXPECT_EQ(helpEnabled, VARIANT_FALSE);
    EXPECT_EQ(helpVisible, VARIANT_FALSE);
    EXPECT_FALSE(::IsWindowVisible(m_menu->HelpWindow()));
    EXPECT_EQ(caption(1), "Tab 2");
    EXPECT_FALSE(enabled(1));
    // The second tab lies one slot below the first tab's top of 49, at 91.
    EXPECT_EQ(placeOf(m_menu->TabWindow(1)).top, 49 + 42) << "40.5 + 1.5 a slot";
    EXPECT_EQ(m_menu->ShownLogo(), 2);
}

// An object has no text form: the tab's tag stays empty and the save leaves the key out.
TEST_F(SideMenuBag, AnObjectKeyNeitherStopsTheTabsNorTheSave)
{
    auto menu = place();
    addTabs(1);
    Variant first(1);
    ComPtr<_CTab> item;
    ASSERT_EQ(tabs()->get_Item(first.get(), item.put()), S_OK);
    // A collection unrelated to the menu; it serves merely as some object to use as a key.
    auto other = ComObject<CTabs>::make();
    Variant object(static_cast<IDispatch*>(static_cast<_CTabs*>(other.get())));
    item->putref_Key(*object.get());
    // The refresh has to get past the key it cannot turn into text and still succeed.
    ASSERT_EQ(menu->Refresh(), S_OK);
    Bstr tag;
    CControlHost::GetSite(m_menu->TabWindow(0))->get_Tag(tag.put());
    EXPECT_EQ(tag.utf8(), "");
    auto bag = save(menu.get());
    EXPECT_FALSE(holds(*bag, u"Tabs0001Key"));
    ::DestroyWindow(m_window);
    place(bag.get());
    // With no stored key, loading falls back to the default for position 1.
    EXPECT_EQ(itemText(1, true), "K1");
}

// The object key sits on the first tab, so that a value skipped while saving would shift the
// second tab's values and show up in its caption or key.
TEST_F(SideMenuBag, AStreamHoldsWhatTheBagHolds)
{
    auto menu = place();
    addTabs(2);
    menu->put_TabSpacing(7);
    Variant first(1);
    ComPtr<_CTab> item;
    tabs()->get_Item(first.get(), item.put());
    auto other = ComObject<CTabs>::make();
    Variant object(static_cast<IDispatch*>(static_cast<_CTabs*>(other.get())));
    item->putref_Key(*object.get());
    ComPtr<IStream> stream = createMemoryStream();
    ASSERT_EQ(comQuery<IPersistStreamInit>(menu.get())->Save(stream.get(), TRUE), S_OK);
    ::DestroyWindow(m_window);
    // Saving leaves the stream at its end, so it is wound back before the load reads it.
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    auto loaded = place();
    ASSERT_EQ(comQuery<IPersistStreamInit>(loaded.get())->Load(stream.get()), S_OK);
    float spacing = 0;
    loaded->get_TabSpacing(&spacing);
    EXPECT_EQ(spacing, 7);
    EXPECT_EQ(itemText(1, true), "K1") << "a key object is stored as the default key";
    EXPECT_EQ(itemText(2, false), "Tab 2") << "and the values after it keep their places";
    // An empty key survives as empty and does not become "K2".
    EXPECT_EQ(itemText(2, true), "");
}

} // namespace
