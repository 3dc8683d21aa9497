#include "controls/XTrimmer/ColListItem.h"
#include "controls/XTrimmer/XTrimmerDispids.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/DispatchSink.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace xtrimmer;

VARIANT number(double value) { return Variant(value).detach(); }

VARIANT noKey() { return Variant::missing().detach(); }

class ValueCollection : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_list = ComObject<ColListItem>::make();
        m_sink = DispatchSink<__ColListItem>::create();
        m_sink->on(dispid::__ColListItem::CollectionChanged, [this](const EventArgs&) { ++m_changes; });
        ASSERT_EQ(m_list->FindConnectionPoint(IID___ColListItem, &m_point), S_OK);
        ASSERT_EQ(m_point->Advise(static_cast<__ColListItem*>(m_sink.get()), &m_cookie), S_OK);
    }
    void TearDown() override { m_point->Unadvise(m_cookie); }

    HRESULT add(double value, VARIANT key = noKey())
    {
        return m_list->Add(number(value), VARIANT_TRUE, VARIANT_FALSE, key, nullptr);
    }
    std::vector<double> values()
    {
        std::vector<double> result;
        for (int i = 1; i <= m_list->Count(); ++i)
            result.push_back(m_list->At(i)->Value().dblVal);
        return result;
    }

    ComPtr<ComObject<ColListItem>> m_list;
    ComPtr<DispatchSink<__ColListItem>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    int m_changes = 0;
};

struct SortedCase {
    const char* name;
    double added;
    std::vector<double> expected;
};

void PrintTo(const SortedCase& c, std::ostream* out) { *out << c.name; }

class SortedInsertion : public ValueCollection, public ::testing::WithParamInterface<SortedCase> { };

TEST_P(SortedInsertion, KeepsTheValuesAscending)
{
    add(1);
    add(3);
    m_list->put_Sorted(VARIANT_TRUE);
    ASSERT_EQ(add(GetParam().added), S_OK);
    EXPECT_EQ(values(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortedInsertion,
    ::testing::Values(SortedCase{"Between", 2, {1, 2, 3}}, SortedCase{"EqualGoesFirst", 3, {1, 3, 3}},
        SortedCase{"Smallest", 0, {0, 1, 3}}, SortedCase{"Largest", 5, {1, 3, 5}}),
    [](const ::testing::TestParamInfo<SortedCase>& info) { return std::string(info.param.name); });

TEST_F(ValueCollection, EqualValueIsInsertedBeforeTheOldOne)
{
    m_list->put_Sorted(VARIANT_TRUE);
    add(3);
    VARIANT key{};
    key.vt = VT_BSTR;
    key.bstrVal = SysAllocString(u"new");
    add(3, key);
    VariantClear(&key);
    EXPECT_EQ(m_list->At(1)->Value().dblVal, 3);
    ComPtr<_CListItem> byKey;
    VARIANT name{};
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocString(u"new");
    ASSERT_EQ(m_list->get_Item(name, byKey.put()), S_OK);
    VariantClear(&name);
    EXPECT_EQ(static_cast<_CListItem*>(m_list->At(1)), byKey.get());
}

TEST_F(ValueCollection, SortingLaterLeavesTheOrder)
{
    add(3);
    add(1);
    m_list->put_Sorted(VARIANT_TRUE);
    EXPECT_EQ(values(), (std::vector<double>{3, 1}));
    add(2);
    EXPECT_EQ(values(), (std::vector<double>{2, 3, 1}));
}

TEST_F(ValueCollection, EveryChangeIsAnnouncedAndClearOnceEvenWhenEmpty)
{
    ASSERT_EQ(m_list->Clear(), S_OK);
    EXPECT_EQ(m_changes, 1);
    add(1);
    add(2);
    VARIANT first{};
    first.vt = VT_I4;
    first.lVal = 1;
    m_list->Remove(first);
    EXPECT_EQ(m_changes, 4);
    m_list->Clear();
    EXPECT_EQ(m_changes, 5);
    EXPECT_EQ(m_list->Count(), 0);
}

TEST_F(ValueCollection, FailuresChangeNothingAndRaiseNothing)
{
    VARIANT key{};
    key.vt = VT_BSTR;
    key.bstrVal = SysAllocString(u"a");
    ASSERT_EQ(add(1, key), S_OK);
    const int changes = m_changes;
    EXPECT_TRUE(FAILED(add(2, key))) << "a key already present";
    VariantClear(&key);
    VARIANT outside{};
    outside.vt = VT_I4;
    outside.lVal = 5;
    EXPECT_TRUE(FAILED(m_list->Remove(outside)));
    ComPtr<_CListItem> item;
    EXPECT_TRUE(FAILED(m_list->get_Item(outside, item.put())));
    EXPECT_EQ(m_changes, changes);
    EXPECT_EQ(values(), (std::vector<double>{1}));
}

TEST_F(ValueCollection, AnEmptyKeyStoresNoKey)
{
    VARIANT empty{};
    empty.vt = VT_BSTR;
    empty.bstrVal = SysAllocString(u"");
    ASSERT_EQ(add(1, empty), S_OK);
    ComPtr<_CListItem> item;
    EXPECT_TRUE(FAILED(m_list->get_Item(empty, item.put())));
    VariantClear(&empty);
}

} // namespace
