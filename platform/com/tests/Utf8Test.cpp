// UTF-8 decoding against Unicode's definition of well-formed sequences and its recommended
// replacement of each maximal subpart of an ill-formed one by U+FFFD; ICU's decoder, which
// follows the same practice, is the second opinion over many generated inputs.

#include "platform/com/Utf8.h"

#include <gtest/gtest.h>

#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace std::literals;

namespace {

// One input and what the decoders must make of it. The bytes are a view with its own length, so a
// NUL inside a row is part of the input and does not end it.
struct Case {
    std::string_view bytes;
    std::u16string shown; // the lossy decoder's text
    bool wellFormed;
    const char* why;
};

// As a char16_t it can stand in a braced list, so {R, R} is a string of two replacements and a row
// shows their number at a glance.
constexpr char16_t R = 0xFFFD;

// Shared by four tests, so a new row must hold for the lossy and strict decoders and for ICU, and
// a well-formed one for the encoder too. The number of replacements follows from how far a
// sequence could still have become valid: E2 82 is the start of a real three-byte form and gives
// one, while E0 80 AF breaks at its second byte, leaving E0, 80 and AF to give one each.
const Case kCases[] = {
    {""sv, u""s, true, "empty"},
    {"a\0b"sv, u"a\0b"s, true, "an embedded NUL is a character"},
    {"\x7F"sv, u"\x007F"s, true, "U+007F, the last one-byte form"},
    {"\xC2\x80"sv, u"\x0080"s, true, "U+0080, the first two-byte form"},
    {"\xDF\xBF"sv, u"\x07FF"s, true, "U+07FF, the last two-byte form"},
    {"\xE0\xA0\x80"sv, u"\x0800"s, true, "U+0800, the first three-byte form"},
    {"\xED\x9F\xBF"sv, u"\xD7FF"s, true, "U+D7FF, just below the surrogates"},
    {"\xEE\x80\x80"sv, u"\xE000"s, true, "U+E000, just above the surrogates"},
    {"\xEF\xBF\xBD"sv, u"\xFFFD"s, true, "U+FFFD written as such"},
    {"\xEF\xBF\xBF"sv, u"\xFFFF"s, true, "U+FFFF, the last three-byte form"},
    {"\xF0\x90\x80\x80"sv, u"\U00010000"s, true, "U+10000, the first four-byte form"},
    {"\xF4\x8F\xBF\xBF"sv, u"\U0010FFFF"s, true, "U+10FFFF, the last scalar value"},
    {"D\xC3\xA4mpfung \xE2\x82\xAC"sv, u"D\u00E4mpfung \u20AC"s, true, "mixed text"},

    {"\xC0\xAF"sv, {R, R}, false, "overlong '/': C0 starts no sequence"},
    {"\xC1\xBF"sv, {R, R}, false, "overlong U+007F"},
    {"\xE0\x80\xAF"sv, {R, R, R}, false, "overlong three-byte '/': E0 takes A0..BF next"},
    {"\xE0\x9F\xBF"sv, {R, R, R}, false, "overlong U+07FF"},
    {"\xF0\x80\x80\xAF"sv, {R, R, R, R}, false, "overlong four-byte '/': F0 takes 90..BF next"},
    {"\xF0\x8F\xBF\xBF"sv, {R, R, R, R}, false, "overlong U+FFFF"},
    {"\xED\xA0\x80"sv, {R, R, R}, false, "surrogate U+D800: ED takes 80..9F next"},
    {"\xED\xBF\xBF"sv, {R, R, R}, false, "surrogate U+DFFF"},
    {"\xED\xA0\xBD\xED\xB2\xA9"sv, {R, R, R, R, R, R}, false, "a surrogate pair written as two sequences"},
    {"\xF4\x90\x80\x80"sv, {R, R, R, R}, false, "U+110000: F4 takes 80..8F next"},
    {"\xF5\x80\x80\x80"sv, {R, R, R, R}, false, "F5 starts no sequence"},
    {"\xF7\xBF\xBF\xBF"sv, {R, R, R, R}, false, "F7 starts no sequence"},
    {"\xF8\x88\x80\x80\x80"sv, {R, R, R, R, R}, false, "the old five-byte form"},
    {"\xFC\x84\x80\x80\x80\x80"sv, {R, R, R, R, R, R}, false, "the old six-byte form"},
    {"\xFE\xFF"sv, {R, R}, false, "FE and FF start nothing"},
    {"a\xC3"sv, {u'a', R}, false, "two-byte form cut at the end"},
    {"\xE2\x82"sv, {R}, false, "three-byte form cut at the end: one replacement"},
    {"\xF0\x9F\x93"sv, {R}, false, "four-byte form cut at the end: one replacement"},
    {"\xE2\x82x"sv, {R, u'x'}, false, "three-byte form cut in the middle"},
    {"\xF0\x9F\x93\xE2\x82\xAC"sv, {R, u'\u20AC'}, false, "cut four-byte form, then a whole one"},
    {"\xC3\xC3\xA4"sv, {R, u'\u00E4'}, false, "a lead byte where a continuation belongs"},
    {"\x80"sv, {R}, false, "lone continuation byte"},
    {"\x80\xBF"sv, {R, R}, false, "continuation bytes replace one each"},
    {"a\xBF"
     "b"sv,
        {u'a', R, u'b'}, false, "lone continuation in the middle"},

    // The standard's worked examples of the replacement (Unicode 15, section 3.9).
    {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64"sv, {u'a', R, R, R, u'b', R, u'c', R, R, u'd'}, false,
        "the example of maximal subparts"},
    {"\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41"sv, {R, R, R, R, R, R, R, R, u'A'}, false,
        "the example of non-shortest forms"},
    {"\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41"sv, {R, R, R, R, R, R, R, R, u'A'}, false, "the example of surrogates"},
    {"\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42"sv, {R, R, R, R, R, u'A', R, R, u'B'}, false,
        "the example of other ill-formed sequences"},
    {"\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41"sv, {R, R, R, R, u'A'}, false, "the example of truncated sequences"},
};

// Makes failure messages readable where the bytes themselves would not print.
std::string hex(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        // Two digits, a space and the terminating zero.
        char byte[4];
        // Without the cast a char that is signed would widen to a negative int, and C3 would print
        // as FFFFFFC3.
        std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned char>(c));
        out += byte;
    }
    return out;
}

// The flag is kept apart from the text because U+FFFD may also be written in the input as EF BF
// BD: the text then holds it although nothing was replaced.
struct IcuDecoding {
    std::u16string text;
    bool replaced = false;
};

IcuDecoding icuDecode(std::string_view bytes)
{
    // UTF-16 never needs more units than the input has bytes: a bad byte gives at most one
    // replacement, and a four-byte form gives two units. The extra element leaves room for the
    // terminator and keeps the buffer from being empty for empty input.
    std::vector<UChar> buffer(bytes.size() + 1);
    int32_t length = 0;
    int32_t substitutions = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(buffer.data(), static_cast<int32_t>(buffer.size()), &length, bytes.data(),
        static_cast<int32_t>(bytes.size()), 0xFFFD, &substitutions, &status);
    // The text returned here matches no expected one, so a failure inside ICU shows up as a
    // mismatch in the calling test.
    if (U_FAILURE(status))
        return {u"(ICU failed)", true};
    // Built from the length ICU reports, since stopping at the first zero would cut "a\0b" to "a".
    return {std::u16string(buffer.data(), static_cast<std::size_t>(length)), substitutions > 0};
}

TEST(Utf8, ShownTextReplacesEachMaximalSubpartOfAnIllFormedSequence)
{
    for (const auto& c : kCases)
        EXPECT_EQ(utf8ToUtf16(c.bytes), c.shown) << c.why << ": " << hex(c.bytes);
}

TEST(Utf8, TheStrictDecoderRefusesEveryIllFormedSequence)
{
    // The validity check and the strict decoder must give the same verdict on a row. For
    // well-formed input the strict text must also equal the lossy one, as there is nothing to
    // replace.
    for (const auto& c : kCases) {
        const auto strict = utf8ToUtf16Strict(c.bytes);
        EXPECT_EQ(strict.has_value(), c.wellFormed) << c.why << ": " << hex(c.bytes);
        EXPECT_EQ(isUtf8(c.bytes), c.wellFormed) << c.why << ": " << hex(c.bytes);
        if (strict) {
            EXPECT_EQ(*strict, c.shown) << c.why;
        }
    }
}

TEST(Utf8, WellFormedTextRoundTrips)
{
    for (const auto& c : kCases) {
        // Ill-formed rows cannot come back: C0 AF is shown as two U+FFFD, which encode as EF BF BD
        // twice.
        if (c.wellFormed) {
            EXPECT_EQ(utf16ToUtf8(c.shown), c.bytes) << c.why;
        }
    }
}

TEST(Utf8, UnpairedSurrogatesBecomeReplacementCharactersInUtf8)
{
    // The last row is the contrast, a proper pair: D83D DCC8 is U+1F4C8 and takes four bytes,
    // whereas DC00 D800, in the wrong order, gives two replacements. The literals with a "b" are
    // split because a hex escape runs on through every hex digit and would take the b as well.
    const struct {
        std::u16string_view units;
        std::string_view bytes;
    } cases[] = {
        {u"a\xD800"sv, "a\xEF\xBF\xBD"sv},
        {u"\xDC00"
         "b"sv,
            "\xEF\xBF\xBD"
            "b"sv},
        {u"\xDC00\xD800"sv, "\xEF\xBF\xBD\xEF\xBF\xBD"sv},
        {u"\xD83D\xDCC8"sv, "\xF0\x9F\x93\x88"sv},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf16ToUtf8(c.units), c.bytes) << hex(c.bytes);
}

TEST(Utf8, TheTableAgreesWithIcu)
{
    // Holds the hand-written expectations themselves against ICU, so that a wrong row is not
    // mistaken for a decoder error.
    for (const auto& c : kCases) {
        const auto icu = icuDecode(c.bytes);
        EXPECT_EQ(icu.text, c.shown) << c.why << ": " << hex(c.bytes);
        EXPECT_EQ(icu.replaced, !c.wellFormed) << c.why << ": " << hex(c.bytes);
    }
}

// Every string of up to four bytes drawn from the bytes where the forms' ranges begin and end.
TEST(Utf8, AgreesWithIcuOnEveryShortStringOfBoundaryBytes)
{
    // 26 bytes give 1 + 26 + 676 + 17576 + 456976 = 475255 strings of length zero to four, few
    // enough to try them all.
    constexpr std::array<unsigned char, 26> kBytes = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
        0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xF8, 0xFF};
    int disagreements = 0;
    std::string bytes;
    auto check = [&] {
        const auto icu = icuDecode(bytes);
        const auto shown = utf8ToUtf16(bytes);
        const bool strict = utf8ToUtf16Strict(bytes).has_value();
        // Strict success must go with no replacement by ICU, so equal flags mean a disagreement.
        // The count comes after the comparison and rises for each mismatch, but only the first ten
        // are printed.
        if ((shown != icu.text || strict == icu.replaced) && ++disagreements <= 10)
            ADD_FAILURE() << "ICU decodes otherwise: " << hex(bytes);
    };
    // A lambda cannot name itself, so it is handed itself as an argument. On entry the shared
    // string holds exactly length bytes, and it is checked before being extended, which covers the
    // shorter strings and the empty one.
    auto extend = [&](auto& self, std::size_t length) -> void {
        check();
        if (length == 4)
            return;
        for (const unsigned char b : kBytes) {
            bytes.push_back(static_cast<char>(b));
            self(self, length + 1);
            // Restores the prefix for the next byte in the loop.
            bytes.pop_back();
        }
    };
    extend(extend, 0);
    EXPECT_EQ(disagreements, 0);
}

// A cut keeps the longest well-formed prefix that fits, at every length, through forms of one to
// four bytes.
TEST(Utf8, ACutKeepsTheLongestWholeCharactersThatFit)
{
    // The characters take 1, 2, 3, 4 and 1 bytes, so whole ones end at 1, 3, 6, 10 and 11.
    constexpr std::string_view kText = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x93\x88z"sv;
    // Runs to one past the size, where the room exceeds the text and the cut may keep no more than
    // all of it.
    for (std::size_t most = 0; most <= kText.size() + 1; ++most) {
        const auto kept = utf8CutLength(kText, most);
        ASSERT_LE(kept, std::min(most, kText.size())) << "room for " << most;
        EXPECT_TRUE(isUtf8(kText.substr(0, kept))) << "room for " << most;
        // Proves the cut is the longest: with room for 5 it keeps 3, and the prefixes of 4 and 5
        // bytes must both be ill-formed, as they end inside the three-byte character.
        for (auto longer = kept + 1; longer <= std::min(most, kText.size()); ++longer)
            EXPECT_FALSE(isUtf8(kText.substr(0, longer))) << "room for " << most << " keeps only " << kept;
    }
}

} // namespace
