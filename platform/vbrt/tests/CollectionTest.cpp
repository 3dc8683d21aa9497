/*
 * Tests Collection through a fixture of three members: "one" under the key "First", "two" without
 * a key and "three" under "third". Each test starts from a fresh set and covers lookups, error
 * codes, insertion or removal, mostly checking members by their text.
 */
#include "platform/vbrt/Collection.h"

#include "platform/com/Interfaces.h"

#include <gtest/gtest.h>

using namespace vb;

namespace {

Variant text(const char16_t* value) { return Variant(value); }
Variant position(std::int32_t value) { return Variant(value); }

std::u16string itemText(const Collection& collection, const Variant& at)
{
    Variant item;
    // A failed lookup becomes a text that no member has, so the comparison in the test fails with
    // a readable value.
    if (FAILED(collection.Item(*at.get(), item.put())))
        return u"<error>";
    return std::u16string(item.bstrValue());
}

class CollectionOf : public testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT rather than EXPECT, so that a failed set-up ends the test before its body runs on
        // missing members.
        ASSERT_EQ(m_items.Add(*text(u"one").get(), u"First"), S_OK);
        ASSERT_EQ(m_items.Add(*text(u"two").get()), S_OK);
        ASSERT_EQ(m_items.Add(*text(u"three").get(), u"third"), S_OK);
    }

    Collection m_items;
};

TEST_F(CollectionOf, FindsByPositionAndByKeyWithoutCase)
{
    EXPECT_EQ(m_items.Count(), 3);
    EXPECT_EQ(itemText(m_items, position(2)), u"two");
    EXPECT_EQ(itemText(m_items, text(u"FIRST")), u"one");
    // 2.5 goes to the even 2; rounding halves up would find "three" instead.
    EXPECT_EQ(itemText(m_items, Variant(2.5)), u"two") << "a real position rounds, halves to even";
}

struct ErrorCase {
    Variant at;
    HRESULT expected;
    const char* why;
};

TEST_F(CollectionOf, ReportsTheRuntimesErrors)
{
    const ErrorCase cases[] = {
        {position(0), Collection::kSubscriptOutOfRange, "positions start at 1"},
        {position(4), Collection::kSubscriptOutOfRange, "past the end"},
        {text(u"missing"), Collection::kInvalidArgument, "no such key"},
        {text(u"2"), Collection::kInvalidArgument, "a text is always a key"},
        {Variant(static_cast<IUnknown*>(nullptr)), Collection::kInvalidArgument, "neither a position nor a key"},
    };
    for (const auto& c : cases) {
        Variant item;
        EXPECT_EQ(m_items.Item(*c.at.get(), item.put()), c.expected) << c.why;
        // Remove gets the same argument and must fail as well, which leaves all three members in
        // place for the next case.
        EXPECT_EQ(m_items.Remove(*c.at.get()), c.expected) << c.why;
    }
    // Keys clash without regard to case: "THIRD" meets the "third" added in SetUp.
    EXPECT_EQ(m_items.Add(*text(u"again").get(), u"THIRD"), Collection::kDuplicateKey);
    EXPECT_EQ(m_items.Count(), 3) << "nothing changed by a failed call";
}

TEST_F(CollectionOf, AddsBeforeOrAfterAMember)
{
    EXPECT_EQ(m_items.Add(*text(u"zero").get(), {}, text(u"first").get()), S_OK);
    // The insertion above made four members, so position 4 is the last one and the new member
    // lands at 5.
    EXPECT_EQ(m_items.Add(*text(u"last").get(), {}, nullptr, position(4).get()), S_OK);
    EXPECT_EQ(itemText(m_items, position(1)), u"zero");
    EXPECT_EQ(itemText(m_items, position(5)), u"last");
    EXPECT_EQ(m_items.Add(*text(u"x").get(), {}, position(1).get(), position(1).get()), Collection::kInvalidArgument)
        << "before and after together";
    EXPECT_EQ(m_items.Add(*text(u"x").get(), {}, position(9).get()), Collection::kSubscriptOutOfRange);
    EXPECT_EQ(m_items.Count(), 5);
}

TEST_F(CollectionOf, RemovesAndEnumeratesInOrder)
{
    EXPECT_EQ(m_items.Remove(*text(u"first").get()), S_OK);
    EXPECT_FALSE(m_items.HasKey(u"first"));
    EXPECT_EQ(m_items.Add(*text(u"one again").get(), u"first"), S_OK) << "a removed key is free again";
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(m_items.NewEnum(unknown.put()), S_OK);
    ComPtr<IEnumVARIANT> values;
    ASSERT_EQ(unknown->QueryInterface(IID_IEnumVARIANT, values.putVoid()), S_OK);
    std::u16string seen;
    Variant value;
    // Next returns S_OK only when it fills the one value asked for; S_FALSE at the end stops the
    // loop.
    while (values->Next(1, value.put(), nullptr) == S_OK)
        seen += std::u16string(value.bstrValue()) + u";";
    // "one again" comes last although its key belonged to the first member: an Add without a place
    // appends.
    EXPECT_EQ(seen, u"two;three;one again;");
}

} // namespace
