/*
 * Tests an enumerator that hands out copies of a fixed list of VARIANTs through the COM protocol
 * of Next, Skip, Reset and Clone. Each test builds one over the same three values, moves its
 * position and checks both the items and the code, where S_FALSE means that fewer were left than
 * asked for. Every VARIANT received belongs to the caller, who has to clear it.
 */
#include "platform/com/EnumVariant.h"
#include "platform/com/VariantValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// detach gives the value out of the wrapper, so whoever calls this must clear the result.
VARIANT number(LONG value) { return Variant(value).detach(); }

VARIANT textVariant(const char16_t* value) { return Variant(value).detach(); }

// An enumerator over 10, "twenty", 30.
ComPtr<IEnumVARIANT> makeEnumerator()
{
    // The enumerator takes its own copies: the values are cleared right after creation, and the
    // tests still read "twenty" from it.
    VARIANT values[] = {number(10), textVariant(u"twenty"), number(30)};
    ComPtr<IEnumVARIANT> enumerator;
    EXPECT_EQ(createEnumVariant(values, enumerator.put()), S_OK);
    for (VARIANT& value : values)
        VariantClear(&value);
    return enumerator;
}

// Fetches up to count items and answers their numbers, with -1 standing for an item that is not a
// VT_I4, such as the text.
std::vector<LONG> fetchNumbers(IEnumVARIANT* enumerator, ULONG count, HRESULT expected)
{
    std::vector<VARIANT> items(count);
    // Starts at an unlikely 99, so a Next that did not set it would show up in the result.
    ULONG fetched = 99;
    EXPECT_EQ(enumerator->Next(count, items.data(), &fetched), expected);
    std::vector<LONG> result;
    for (ULONG i = 0; i < fetched; ++i) {
        result.push_back(items[i].vt == VT_I4 ? items[i].lVal : -1);
        VariantClear(&items[i]);
    }
    return result;
}

} // namespace

TEST(EnumVariant, NextFetchesCopiesAndAnswersSFalseWhenShort)
{
    auto enumerator = makeEnumerator();
    EXPECT_EQ(fetchNumbers(enumerator, 2, S_OK), (std::vector<LONG>{10, -1}));
    // One item is left of the two asked for: it is still delivered, together with S_FALSE. At the
    // end the same code comes with no items.
    EXPECT_EQ(fetchNumbers(enumerator, 2, S_FALSE), (std::vector<LONG>{30}));
    EXPECT_EQ(fetchNumbers(enumerator, 1, S_FALSE), (std::vector<LONG>{}));
    EXPECT_EQ(enumerator->Reset(), S_OK);

    VARIANT item;
    ASSERT_EQ(enumerator->Skip(1), S_OK);
    ASSERT_EQ(enumerator->Next(1, &item, nullptr), S_OK) << "fetched may be null for one item";
    ASSERT_EQ(item.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(item.bstrVal), u"twenty");
    VariantClear(&item);
    VARIANT two[2];
    // IEnumVARIANT::Next answers E_POINTER for a missing pointer argument, as the collections'
    // clients expect of every enumerator; E_INVALIDARG was this class's own departure.
    EXPECT_EQ(enumerator->Next(2, two, nullptr), E_POINTER);
    EXPECT_EQ(enumerator->Next(1, nullptr, nullptr), E_POINTER);
}

TEST(EnumVariant, SkipPastTheEndStopsThere)
{
    auto enumerator = makeEnumerator();
    // Skipping 5 of 3 stops at the end and answers S_FALSE, while skipping exactly 3 reaches the
    // same place with S_OK.
    EXPECT_EQ(enumerator->Skip(5), S_FALSE);
    EXPECT_EQ(fetchNumbers(enumerator, 1, S_FALSE), (std::vector<LONG>{}));
    enumerator->Reset();
    EXPECT_EQ(enumerator->Skip(3), S_OK);
}

TEST(EnumVariant, CloneStartsAtTheSamePlaceAndMovesAlone)
{
    auto enumerator = makeEnumerator();
    enumerator->Skip(1);
    ComPtr<IEnumVARIANT> clone;
    ASSERT_EQ(enumerator->Clone(clone.put()), S_OK);
    // Drops the reference to the original. The clone began at position 1 and skips one more, so
    // just the 30 is left for it.
    enumerator.attach(nullptr);
    clone->Skip(1);
    EXPECT_EQ(fetchNumbers(clone, 3, S_FALSE), (std::vector<LONG>{30})) << "the snapshot outlives the original";
}
