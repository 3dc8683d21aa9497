// The letter keyboards' key tables and click rules, and the numeric keypad's field rules.

#include "controls/ReraVirtualKeyboard/LetterKeys.h"
#include "controls/ReraVirtualKeyboard/NumericEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace letterkeys;

// Makes text printable in failure messages: U+00E9 becomes the bytes C3 A9. Anything from U+0800
// up turns into "?", so two different characters up there would compare equal; the characters in
// the key tables all lie below that.
std::string utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += "?";
        }
    }
    return out;
}

// Clicks in order; the keys each click injects, joined.
std::u16string typed(LetterKeyboard& keyboard, const std::vector<int>& keys)
{
    // The keyboard is the caller's and keeps its modifiers from click to click, so the order of
    // the keys matters. Multi-line mode is passed, in which Return gives a keystroke instead of a
    // confirmation.
    std::u16string all;
    for (int key : keys)
        all += keyboard.click(key, true).keys;
    return all;
}

// Guards what the caption code takes for granted: it reads characters 0, 1 and 2 of a tag without
// checking the length, and a special key gets its caption from nowhere but SpecialCaption.
TEST(LetterKeys, EveryCharacterKeyHasThreeCharactersAndTheSpecialKeysNone)
{
    for (auto layout : {LetterLayout::Qwerty, LetterLayout::Azerty, LetterLayout::Abcdef}) {
        int characterKeys = 0;
        for (int key = 0; key < kLetterKeyCount; ++key) {
            if (IsCharacterKey(key)) {
                ++characterKeys;
                EXPECT_EQ(Tag(layout, key).size(), 3u) << key;
            } else {
                EXPECT_TRUE(Tag(layout, key).empty()) << key;
                EXPECT_FALSE(SpecialCaption(layout, key).empty()) << key;
            }
        }
        // 13 + 13 + 11 + 10, the four ranges that IsCharacterKey accepts.
        EXPECT_EQ(characterKeys, 47);
    }
}

// Checks the whole path from captions through modifiers to escaping. In the braces case Shift is
// clicked twice because it lasts for one character: key 0 gives "~", key 12 gives "+", and key 25,
// without Shift, gives "[".
TEST(LetterKeys, ClicksTypeWhatTheCaptionsShow)
{
    struct Case {
        const char* what;
        LetterLayout layout;
        std::vector<int> keys;
        std::u16string keystrokes;
    };
    const Case cases[] = {
        {"plain q", LetterLayout::Qwerty, {15}, u"q"},
        {"Shift then q, then q again", LetterLayout::Qwerty, {kShiftLeft, 15, 15}, u"Qq"},
        {"Shift then 7 types an ampersand, then 7", LetterLayout::Qwerty, {kShiftRight, 7, 7}, u"&7"},
        {"Alt-Char then e", LetterLayout::Qwerty, {kAltChar, 17}, u"\u00E9"},
        {"Alt-Char then w types a space", LetterLayout::Qwerty, {kAltChar, 16}, u" "},
        {"Caps: letters upper, digits stay", LetterLayout::Qwerty, {kCapsLock, 15, 1, 27}, u"{capslock}Q1\\"},
        {"reserved characters go in braces", LetterLayout::Qwerty, {kShiftLeft, 0, kShiftLeft, 12, 25},
            u"{~}{+}{[}"},
        {"Shift stays pending over space, backspace and arrows", LetterLayout::Qwerty,
            {kShiftLeft, kSpace, kBackspace, kLeft, 15}, u" {backspace}{LEFT}Q"},
        {"Alt-Char then Shift shows the shifted set", LetterLayout::Qwerty, {kAltChar, kShiftLeft, 17}, u"E"},
        {"AZERTY after load", LetterLayout::Azerty, {1, 2, 39, 48}, u"&\u00E9\u00F9,"},
        {"AZERTY Caps selects the shifted set, digits too", LetterLayout::Azerty, {kCapsLock, 1, 48, 1},
            u"{capslock}1?1"},
        {"AZERTY Shift then key 0", LetterLayout::Azerty, {kShiftLeft, 0}, u">"},
        {"AZERTY key 25 is an escaped caret", LetterLayout::Azerty, {25}, u"{^}"},
        {"ABCDEF Alt-Char then t", LetterLayout::Abcdef, {kAltChar, 42}, u"\u00FB"},
        {"ABCDEF Caps", LetterLayout::Abcdef, {kCapsLock, 15, 16}, u"{capslock}AB"},
    };
    for (const auto& c : cases) {
        // A new keyboard for each case, or a Caps Lock left on by one would change the next.
        LetterKeyboard keyboard(c.layout);
        EXPECT_EQ(utf8(typed(keyboard, c.keys)), utf8(c.keystrokes)) << c.what;
    }
}

// Looks at the captions between clicks, where the test above sees only the keystrokes. A wrong
// caption is also a wrong keystroke, since a character key sends what it shows.
TEST(LetterKeys, CaptionsFollowTheModifiers)
{
    LetterKeyboard qwerty(LetterLayout::Qwerty);
    EXPECT_EQ(qwerty.caption(15), u"q");
    qwerty.click(kShiftLeft, false);
    EXPECT_TRUE(qwerty.shift());
    EXPECT_EQ(qwerty.caption(7), u"&&") << "an ampersand caption is doubled";
    // Uses up the Shift, so the caption falls back from the doubled ampersand to "7".
    qwerty.click(7, false);
    EXPECT_FALSE(qwerty.shift());
    EXPECT_EQ(qwerty.caption(7), u"7");
    qwerty.click(kCapsLock, false);
    EXPECT_EQ(qwerty.caption(15), u"Q");
    // Outside AZERTY, Caps Lock raises letters only; the digit and the backslash keep their normal
    // character.
    EXPECT_EQ(qwerty.caption(1), u"1");
    EXPECT_EQ(qwerty.caption(27), u"\\");
    qwerty.click(15, false);
    EXPECT_EQ(qwerty.caption(15), u"Q") << "Caps stays after a character key";

    LetterKeyboard azerty(LetterLayout::Azerty);
    EXPECT_EQ(azerty.caption(1), u"&&");
    azerty.click(kCapsLock, false);
    // The click rebuilds the resting captions. Caps Lock is still on, so for AZERTY these are the
    // shifted set, in which key 1 reads "1".
    azerty.click(20, false);
    EXPECT_EQ(azerty.caption(1), u"1") << "still the shifted set after a character key";
}

// The two results exclude each other: a single line confirms and sends no keys, a multi-line field
// gets the keystroke and stays open to more.
TEST(LetterKeys, ReturnConfirmsASingleLineAndBreaksAMultiLineField)
{
    LetterKeyboard keyboard(LetterLayout::Qwerty);
    auto single = keyboard.click(kReturn, false);
    EXPECT_TRUE(single.confirm);
    EXPECT_TRUE(single.keys.empty());
    auto multi = keyboard.click(kReturn, true);
    EXPECT_FALSE(multi.confirm);
    EXPECT_EQ(multi.keys, u"{enter}");
}

// Spot checks at the row starts, the wide keys and the places where the alphabetical layout leaves
// the key order: key 10 leads the number row with key 0 eleventh, and keys 24 and 37 open the
// third and fourth rows. Key 20 is the sixth key of its row, at 885 + 570 * 5 = 3735.
TEST(LetterKeys, KeysStandInTheirRows)
{
    struct Case {
        LetterLayout layout;
        int key;
        KeyBox box;
    };
    const Case cases[] = {
        {LetterLayout::Qwerty, 0, {30, 30, 540, 540}},
        {LetterLayout::Qwerty, 13, {7440, 30, 1230, 540}},
        {LetterLayout::Qwerty, 20, {885 + 570 * 5, 600, 540, 540}},
        {LetterLayout::Qwerty, 40, {7335, 1170, 1335, 540}},
        {LetterLayout::Qwerty, 53, {1845, 2310, 4530, 540}},
        {LetterLayout::Abcdef, 10, {30, 30, 540, 540}},
        {LetterLayout::Abcdef, 0, {30 + 570 * 10, 30, 540, 540}},
        {LetterLayout::Abcdef, 24, {1170, 1170, 540, 540}},
        {LetterLayout::Abcdef, 37, {1170, 1740, 540, 540}},
        {LetterLayout::Abcdef, 53, {2880, 2310, 3960, 540}},
    };
    for (const auto& c : cases) {
        const KeyBox box = Placement(c.layout, c.key);
        EXPECT_EQ(box.left, c.box.left) << c.key;
        EXPECT_EQ(box.top, c.box.top) << c.key;
        EXPECT_EQ(box.width, c.box.width) << c.key;
    }
}

// ---------------------------------------------------------------- numeric keypad

vb::NumberLocale commaLocale()
{
    // A comma as the decimal separator shows that the rules follow the locale: a full stop wired
    // into the code would fail the cases below.
    vb::NumberLocale locale;
    locale.m_decimal = u',';
    locale.m_thousands = u'.';
    return locale;
}

// The last column is the entry's text after the call. For an accepted key it is unchanged, "12"
// staying "12" after a 5, because the edit control does the inserting later.
TEST(NumericKeypad, KeyFilterTable)
{
    using F = NumericEntry::Filter;
    struct Case {
        const char* what;
        NumericType type;
        std::u16string text;
        char16_t key;
        F result;
        std::u16string after;
    };
    // The 15-character case matters for the order of the tests in keyPress: the search for an
    // existing separator has to run before the length check, which would accept the key.
    const Case cases[] = {
        {"digit", NumericType::Double, u"12", u'5', F::Accepted, u"12"},
        {"letter", NumericType::Double, u"12", u'a', F::Refused, u"12"},
        {"x empties", NumericType::Double, u"12", u'x', F::Consumed, u""},
        {"X empties", NumericType::Long, u"12", u'X', F::Consumed, u""},
        {"minus changes the sign", NumericType::Double, u"12", u'-', F::Consumed, u"-12"},
        {"m changes the sign", NumericType::Long, u"-12", u'm', F::Consumed, u"12"},
        {"no sign for positive whole numbers", NumericType::PositiveLong, u"12", u'-', F::Refused, u"12"},
        {"no sign for an empty field", NumericType::Double, u"", u'-', F::Refused, u""},
        {"separator into an empty field", NumericType::Double, u"", u',', F::Consumed, u"0,"},
        {"separator after digits", NumericType::Double, u"12", u',', F::Accepted, u"12"},
        {"a second separator", NumericType::Double, u"1,2", u',', F::Refused, u"1,2"},
        {"a second separator in a full field", NumericType::Double, u"1,2345678901234", u',', F::Refused,
            u"1,2345678901234"},
        {"another locale's separator", NumericType::Double, u"12", u'.', F::Refused, u"12"},
        {"separator for LONG", NumericType::Long, u"12", u',', F::Refused, u"12"},
        {"separator for POSITIVE_LONG", NumericType::PositiveLong, u"", u',', F::Refused, u""},
        {"backspace", NumericType::Double, u"12", u'\b', F::Accepted, u"12"},
    };
    for (const auto& c : cases) {
        NumericEntry entry(c.type, commaLocale());
        entry.setText(c.text);
        EXPECT_EQ(entry.keyPress(c.key), c.result) << c.what;
        EXPECT_EQ(utf8(entry.text()), utf8(c.after)) << c.what;
    }
}

// Follows a caret between the 1 and the 2: at 1 in "12", at 2 in "-12", and at 1 again.
TEST(NumericKeypad, SignChangeKeepsTheCaretByItsDigit)
{
    NumericEntry entry(NumericType::Double, commaLocale());
    entry.setText(u"12");
    entry.setSelection(1, 0);
    entry.signKey();
    EXPECT_EQ(entry.text(), u"-12");
    EXPECT_EQ(entry.selectionStart(), 2u);
    entry.signKey();
    EXPECT_EQ(entry.text(), u"12");
    EXPECT_EQ(entry.selectionStart(), 1u);
    entry.setText(u"-12");
    // A caret before the minus has nowhere to go when the sign is dropped; it stays at 0 instead
    // of wrapping to a huge unsigned value.
    entry.setSelection(0, 0);
    entry.signKey();
    EXPECT_EQ(entry.selectionStart(), 0u);
}

// Runs as one sequence, each step starting from the text the previous one left, so the steps
// cannot be reordered freely.
TEST(NumericKeypad, OnScreenKeys)
{
    NumericEntry entry(NumericType::Double, commaLocale());
    entry.setValue(12.5);
    EXPECT_EQ(entry.text(), u"12,5");
    EXPECT_EQ(entry.selectionLength(), 4u) << "the value comes selected";
    entry.digitKey(u'5');
    EXPECT_EQ(entry.text(), u"5") << "the first digit replaces it";
    // Empties the field so that the first separator press has to supply the leading zero and the
    // second meets a separator already there.
    entry.clearKey();
    EXPECT_TRUE(entry.separatorKey());
    EXPECT_TRUE(entry.separatorKey()) << "a second press is silent";
    EXPECT_EQ(entry.text(), u"0,");
    // Exactly kFullLength characters, so both the digit and the separator are turned away.
    entry.setText(u"123456789012345");
    EXPECT_FALSE(entry.digitKey(u'1')) << "a full field beeps";
    EXPECT_FALSE(entry.separatorKey());
    NumericEntry whole(NumericType::Long, commaLocale());
    EXPECT_FALSE(whole.separatorAllowed());
    EXPECT_FALSE(whole.separatorKey());
    EXPECT_TRUE(whole.signAllowed());
    EXPECT_FALSE(NumericEntry(NumericType::PositiveLong, commaLocale()).signAllowed());
}

// A lone separator is no number but "0," is one, which is why a separator entered into an empty
// field brings its own zero. Empty text and trailing letters also keep OK off.
TEST(NumericKeypad, OkFollowsTheText)
{
    NumericEntry entry(NumericType::Double, commaLocale());
    const std::pair<std::u16string, bool> texts[] = {
        {u"", false}, {u",", false}, {u"0,", true}, {u"12,5", true}, {u"-3", true}, {u"1a", false}};
    for (const auto& [text, ok] : texts) {
        entry.setText(text);
        EXPECT_EQ(entry.okEnabled(), ok) << utf8(text);
    }
}

} // namespace
