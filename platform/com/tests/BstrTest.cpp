/*
 * Checks the string and identifier basics that COM calls rest on: BSTR lengths and ownership,
 * conversion between UTF-8 and UTF-16, the text and memory forms of a GUID, and the NaN that marks
 * a value as not set. Raw Sys* calls and the Bstr wrapper are used side by side, so the tests also
 * show where a string passes from one to the other.
 */
#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"

#include <gtest/gtest.h>

TEST(Bstr, NullAndEmptyAreDifferentButBothHaveLengthZero)
{
    Bstr null;
    Bstr empty(u"");
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(null.length(), 0u);
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_FALSE(null == empty);
}

TEST(Bstr, KeepsEmbeddedNulsAndATerminator)
{
    // The array holds a, NUL, b and the literal's terminator. The length is passed explicitly,
    // since a search for the first NUL would stop after one character.
    const char16_t text[] = u"a\0b";
    BSTR s = SysAllocStringLen(text, 3);
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(SysStringByteLen(s), 6u);
    EXPECT_EQ(s[1], 0);
    EXPECT_EQ(s[2], u'b');
    EXPECT_EQ(s[3], 0);
    // The wrapper takes over s, which is why no SysFreeString follows. The copy made from it must
    // go by the stored length to keep all three characters.
    Bstr copy(Bstr::attach(s));
    Bstr again(copy);
    EXPECT_EQ(again.length(), 3u);
}

TEST(Bstr, ByteLengthCanBeOdd)
{
    // Three bytes hold one whole 16-bit character, so the character length rounds down to 1 while
    // the byte length stays 3.
    BSTR s = SysAllocStringByteLen("abc", 3);
    EXPECT_EQ(SysStringByteLen(s), 3u);
    EXPECT_EQ(SysStringLen(s), 1u);
    SysFreeString(s);
}

TEST(Bstr, Utf8RoundTripIncludingSurrogatePairs)
{
    const std::string text = "Dämpfung \xF0\x9F\x93\x88 km";
    auto wide = utf8ToUtf16(text);
    EXPECT_EQ(wide.size(), 14u); // the emoji takes a surrogate pair
    EXPECT_EQ(utf16ToUtf8(wide), text);
    EXPECT_EQ(Bstr::fromUtf8(text).utf8(), text);
}

TEST(Guid, TextFormRoundTripsAndKeepsMemoryOrder)
{
    constexpr GUID g = makeGuid("{7CA8BB11-5C8A-4223-B117-1B54723FBBD7}");
    EXPECT_EQ(guidToString(g), "{7CA8BB11-5C8A-4223-B117-1B54723FBBD7}");
    // The first three fields are little-endian in memory: 7CA8BB11 starts with byte 11 and 5C8A
    // with 8A. The last eight bytes keep their written order, so byte 8 is B1.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&g);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[3], 0x7C);
    EXPECT_EQ(bytes[4], 0x8A);
    EXPECT_EQ(bytes[8], 0xB1);
    CLSID parsed;
    EXPECT_EQ(CLSIDFromString(u"{7ca8bb11-5c8a-4223-b117-1b54723fbbd7}", &parsed), S_OK);
    EXPECT_EQ(parsed, g);
    // One digit short in the last group, then in the next check one character too many: the form
    // must match exactly, though the case of the digits is free.
    EXPECT_EQ(CLSIDFromString(u"{7CA8BB11-5C8A-4223-B117-1B54723FBBD}", &parsed), CO_E_CLASSSTRING);
    EXPECT_FALSE(parseGuid("{7CA8BB11-5C8A-4223-B117-1B54723FBBDX}"));
}

TEST(NotSet, IsTheNaNWithTheSignBitSet)
{
    // A NaN is unequal even to itself, so comparing with == can never find the marker; isNotSet
    // has to be asked, and it tells this NaN from an ordinary one.
    EXPECT_TRUE(isNotSet(kNotSet));
    EXPECT_FALSE(isNotSet(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_NE(kNotSet, kNotSet);
}
