#include "controls/XEdgeMenu/CTab.h"
#include "controls/XEdgeMenu/CTabs.h"

#include "controls/XEdgeMenu/XEdgeMenuDispids.h"
#include "controls/testing/ControlTesting.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/DispatchSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace xedgemenu;

// A collection made as a client makes one, and how often it said it changed.
class TabCollection : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto made = ComObject<CTabs>::make();
        ASSERT_TRUE(made);
        m_tabs = static_cast<_CTabs*>(made.get());
        m_sink = DispatchSink<__CTabs>::create();
        m_sink->on(xedgemenu::dispid::__CTabs::TabsChanged, [this](const EventArgs&) { ++m_changes; });
        comQuery<IConnectionPointContainer>(m_tabs.get())->FindConnectionPoint(IID___CTabs, m_point.put());
        m_point->Advise(static_cast<__CTabs*>(m_sink.get()), &m_cookie);
    }
    void TearDown() override { m_point->Unadvise(m_cookie); }

    HRESULT add(const char16_t* caption, const char16_t* listKey = nullptr, ComPtr<_CTab>* added = nullptr)
    {
        Variant text(caption);
        Variant key(listKey ? listKey : u"");
        ComPtr<_CTab> item;
        HRESULT hr = m_tabs->Add(text.get(), nullptr, nullptr, nullptr, nullptr, listKey ? key.get() : nullptr,
            item.put());
        if (added)
            *added = item;
        return hr;
    }
    LONG count() const
    {
        LONG n = -1;
        m_tabs->get_Count(&n);
        return n;
    }
    std::string captionAt(VARIANT index) const
    {
        ComPtr<_CTab> item;
        if (FAILED(m_tabs->get_Item(&index, item.put())))
            return "<none>";
        Bstr text;
        item->get_Caption(text.put());
        return text.utf8();
    }

    ComPtr<_CTabs> m_tabs;
    ComPtr<DispatchSink<__CTabs>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    int m_changes = 0;
};

TEST_F(TabCollection, AddWithACaptionOnlyGivesAnEnabledVisibleItemAtTheEnd)
{
    ASSERT_EQ(add(u"First"), S_OK);
    ComPtr<_CTab> item;
    ASSERT_EQ(add(u"Second", nullptr, std::addressof(item)), S_OK);
    VARIANT_BOOL enabled = VARIANT_FALSE;
    VARIANT_BOOL visible = VARIANT_FALSE;
    item->get_Enabled(&enabled);
    item->get_Visible(&visible);
    EXPECT_NE(enabled, VARIANT_FALSE);
    EXPECT_NE(visible, VARIANT_FALSE);
    Variant key;
    item->get_Key(key.put());
    EXPECT_EQ(key.vt(), VT_EMPTY);
    ComPtr<IPictureDisp> icon;
    item->get_Icon(icon.put());
    EXPECT_FALSE(icon);
    EXPECT_EQ(captionAt(*Variant(2).get()), "Second");
    EXPECT_EQ(m_changes, 2);
}

TEST_F(TabCollection, ListKeysIgnoreLetterCaseAndMayNotRepeat)
{
    ASSERT_EQ(add(u"Trace", u"trace"), S_OK);
    EXPECT_EQ(add(u"Other", u"TRACE"), ItemCollection::kDuplicateKey);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(m_changes, 1) << "only the first call changed the list";
    Variant key(u"TrAcE");
    EXPECT_EQ(captionAt(*key.get()), "Trace");
    EXPECT_EQ(captionAt(*Variant(1).get()), "Trace");
}

TEST_F(TabCollection, BadPositionsAndKeysFailWithoutAChange)
{
    ASSERT_EQ(add(u"One"), S_OK);
    ASSERT_EQ(add(u"Two"), S_OK);
    m_changes = 0;
    Bstr text;
    EXPECT_EQ(m_tabs->get_TabItemCaption(0, text.put()), ItemCollection::kSubscriptOutOfRange);
    EXPECT_EQ(m_tabs->put_TabItemCaption(3, Bstr(u"x").get()), ItemCollection::kSubscriptOutOfRange);
    Variant missing(5);
    EXPECT_EQ(m_tabs->Remove(missing.get()), ItemCollection::kSubscriptOutOfRange);
    Variant absent(u"nowhere");
    EXPECT_EQ(m_tabs->Remove(absent.get()), ItemCollection::kInvalidArgument);
    EXPECT_EQ(m_changes, 0);
    EXPECT_EQ(count(), 2);
    ASSERT_EQ(m_tabs->get_TabItemCaption(2, text.put()), S_OK) << "the last position is Count";
    EXPECT_EQ(text.utf8(), "Two");
}

TEST_F(TabCollection, EveryChangeThroughTheListIsAnnouncedOnce)
{
    struct Case {
        const char* what;
        int items;
        std::function<HRESULT(_CTabs*)> change;
    };
    const Case cases[] = {
        {"Clear of an empty list", 0, [](_CTabs* t) { return t->Clear(); }},
        {"Clear of a full list", 2, [](_CTabs* t) { return t->Clear(); }},
        {"TabItemEnabled", 2, [](_CTabs* t) { return t->put_TabItemEnabled(1, VARIANT_FALSE); }},
        {"TabItemCaption", 2, [](_CTabs* t) { return t->put_TabItemCaption(1, Bstr(u"New").get()); }},
        {"TabItemIcon", 2, [](_CTabs* t) { return t->putref_TabItemIcon(1, nullptr); }},
        {"TabItemVisible", 2, [](_CTabs* t) { return t->put_TabItemVisible(1, VARIANT_FALSE); }},
        {"Remove", 2, [](_CTabs* t) {
             Variant first(1);
             return t->Remove(first.get());
         }},
    };
    for (const auto& c : cases) {
        m_tabs->Clear();
        for (int i = 0; i < c.items; ++i)
            add(u"Item");
        m_changes = 0;
        EXPECT_EQ(c.change(m_tabs.get()), S_OK) << c.what;
        EXPECT_EQ(m_changes, 1) << c.what;
    }
}

TEST_F(TabCollection, TheItemMembersSetTheItemAndReadsChangeNothing)
{
    ComPtr<_CTab> item;
    ASSERT_EQ(add(u"One", nullptr, std::addressof(item)), S_OK);
    m_tabs->put_TabItemCaption(1, Bstr(u"Renamed").get());
    m_tabs->put_TabItemVisible(1, VARIANT_FALSE);
    m_changes = 0;
    Bstr caption;
    item->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "Renamed");
    VARIANT_BOOL visible = VARIANT_TRUE;
    m_tabs->get_TabItemVisible(1, &visible);
    EXPECT_EQ(visible, VARIANT_FALSE);
    ComPtr<IUnknown> enumerator;
    EXPECT_EQ(m_tabs->get_NewEnum(enumerator.put()), S_OK);
    EXPECT_EQ(m_changes, 0);
}

TEST(TabItem, AnObjectKeyReadsBackAsTheSameObject)
{
    auto made = ComObject<CTab>::make();
    auto other = ComObject<CTabs>::make();
    Variant object(static_cast<IDispatch*>(static_cast<_CTabs*>(other.get())));
    ASSERT_EQ(made->putref_Key(*object.get()), S_OK);
    Variant key;
    made->get_Key(key.put());
    ASSERT_EQ(key.vt(), VT_DISPATCH);
    EXPECT_EQ(key.dispatchValue(), object.dispatchValue());
    Variant number(7);
    Variant byReference;
    byReference.get()->vt = VT_BYREF | VT_VARIANT;
    byReference.get()->pvarVal = number.get();
    ASSERT_EQ(made->put_Key(*byReference.get()), S_OK);
    byReference.get()->vt = VT_EMPTY;
    made->get_Key(key.put());
    EXPECT_EQ(key.int32Value(), 7) << "a value is copied out of a by-reference argument";
}

} // namespace
