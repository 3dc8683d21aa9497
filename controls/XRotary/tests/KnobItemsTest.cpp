#include "controls/XRotary/CKnobItem.h"
#include "controls/XRotary/colKnobItems.h"
#include "controls/testing/ControlTesting.h"

#include "platform/activex/RaiseError.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace xrotary;
using duve::testing::variantMissing;

VARIANT textArg(const char16_t* value) { return Variant(value).detach(); }

VARIANT numberArg(LONG value) { return Variant(value).detach(); }

VARIANT flagArg(bool value) { return Variant(value).detach(); }

std::u16string textOf(HRESULT (_CKnobItem::*getter)(BSTR*), _CKnobItem* item)
{
    Bstr value;
    (item->*getter)(value.put());
    return std::u16string(value.view());
}

class KnobItems : public ::testing::Test {
protected:
    void TearDown() override { TakeErrorText(); }

    ComPtr<_CKnobItem> add(VARIANT caption, VARIANT enabled, VARIANT key, HRESULT expected = S_OK)
    {
        ComPtr<_CKnobItem> item;
        EXPECT_EQ(m_items->Add(caption, enabled, key, item.put()), expected);
        VariantClear(&caption);
        VariantClear(&key);
        return item;
    }
    LONG count()
    {
        LONG value = -1;
        m_items->get_Count(&value);
        return value;
    }

    ComPtr<colKnobItems> m_items = ComObject<colKnobItems>::make();
};

TEST_F(KnobItems, AnItemAddedWithNoArgumentsIsEnabledWithoutCaptionOrKey)
{
    auto item = add(variantMissing(), variantMissing(), variantMissing());
    ASSERT_TRUE(item);
    VARIANT_BOOL enabled = VARIANT_FALSE;
    item->get_Enabled(&enabled);
    EXPECT_EQ(enabled, VARIANT_TRUE);
    EXPECT_EQ(textOf(&_CKnobItem::get_Caption, item.get()), u"");
    EXPECT_EQ(textOf(&_CKnobItem::get_Key, item.get()), u"");
    EXPECT_EQ(count(), 1);
}

TEST_F(KnobItems, KeysFindTheirItemsWithoutRegardToCaseAndAreNotAddedTwice)
{
    auto item = add(textArg(u"A"), flagArg(false), textArg(u"k1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(textOf(&_CKnobItem::get_Key, item.get()), u"k1");
    VARIANT key = textArg(u"K1");
    ComPtr<_CKnobItem> found;
    EXPECT_EQ(m_items->get_Item(key, found.put()), S_OK);
    EXPECT_EQ(found.get(), item.get());
    VariantClear(&key);
    for (const char16_t* again : {u"k1", u"K1"}) {
        add(textArg(u"B"), variantMissing(), textArg(again), ItemCollection::kDuplicateKey);
        EXPECT_EQ(TakeErrorText().source.rfind(u"colKnobItems:Add:", 0), 0U) << "key " << std::string(again, again + 2);
        EXPECT_EQ(count(), 1);
    }
}

TEST_F(KnobItems, AnEmptyKeyStoresTheItemWithoutOne)
{
    auto item = add(textArg(u"A"), variantMissing(), textArg(u""));
    EXPECT_EQ(textOf(&_CKnobItem::get_Key, item.get()), u"");
    VARIANT key = textArg(u"");
    ComPtr<_CKnobItem> found;
    EXPECT_NE(m_items->get_Item(key, found.put()), S_OK);
    VariantClear(&key);
}

TEST_F(KnobItems, PositionsOutsideTheItemsFailNamingTheMember)
{
    add(variantMissing(), variantMissing(), variantMissing());
    for (LONG position : {0, 2}) {
        ComPtr<_CKnobItem> found;
        EXPECT_EQ(m_items->get_Item(numberArg(position), found.put()), ItemCollection::kSubscriptOutOfRange);
        EXPECT_EQ(TakeErrorText().source.rfind(u"colKnobItems:Item:", 0), 0U) << "position " << position;
        EXPECT_EQ(m_items->Remove(numberArg(position)), ItemCollection::kSubscriptOutOfRange);
        EXPECT_EQ(TakeErrorText().source.rfind(u"colKnobItems:Remove:", 0), 0U) << "position " << position;
    }
    EXPECT_EQ(count(), 1) << "a failed removal removes nothing";
}

TEST_F(KnobItems, ClearEmptiesTheItemsAndDoesNothingWhenThereAreNone)
{
    EXPECT_EQ(m_items->Clear(), S_OK);
    for (int i = 0; i < 3; ++i)
        add(variantMissing(), variantMissing(), variantMissing());
    EXPECT_EQ(m_items->Clear(), S_OK);
    EXPECT_EQ(count(), 0);
}

TEST(KnobItem, AnItemKeepsAnObjectTagItselfAndANumberTagAsANumber)
{
    auto item = ComObject<CKnobItem>::make();
    auto other = ComObject<colKnobItems>::make();
    VARIANT object;
    object.vt = VT_DISPATCH;
    object.pdispVal = static_cast<_colKnobItems*>(other.get());
    ASSERT_EQ(item->putref_Tag(object), S_OK);
    VARIANT tag;
    ASSERT_EQ(item->get_Tag(&tag), S_OK);
    EXPECT_EQ(tag.vt, VT_DISPATCH);
    EXPECT_EQ(tag.pdispVal, object.pdispVal);
    VariantClear(&tag);
    ASSERT_EQ(item->put_Tag(numberArg(42)), S_OK);
    ASSERT_EQ(item->get_Tag(&tag), S_OK);
    EXPECT_EQ(tag.vt, VT_I4);
    EXPECT_EQ(tag.lVal, 42);
}

TEST(KnobItem, AnItemMadeByAHostIsDisabledWithoutCaption)
{
    auto item = ComObject<CKnobItem>::make();
    VARIANT_BOOL enabled = VARIANT_TRUE;
    item->get_Enabled(&enabled);
    EXPECT_EQ(enabled, VARIANT_FALSE);
    EXPECT_EQ(textOf(&_CKnobItem::get_Caption, item.get()), u"");
}

} // namespace
