/*
 * Places the keys of three on-screen letter keyboards and turns a click into keystroke text. The
 * captions are the working state: the constructor fills them from the tables, the modifier keys
 * rewrite them, and a character key sends what its caption shows at that moment. A click therefore
 * has to read the caption before the resting captions come back. Key numbers index the character
 * tables, the captions and the placement rules alike, so all of them must keep the same numbering.
 */
#include "controls/ReraVirtualKeyboard/LetterKeys.h"

#include "platform/vbrt/Strings.h"

namespace letterkeys {

namespace {

using Tags = std::array<const char16_t*, kLetterKeyCount>;

// Entry n belongs to key n, with its normal, shifted and alternate character in that order; a
// blank third character makes Alt-Char type a space. Special keys hold nullptr, and these gaps
// must stay in step with IsCharacterKey.
constexpr Tags kQwerty = {u"`~\u00AC", u"1!\u00B1", u"2@@", u"3#\u00A3", u"4$\u00A2", u"5%\u00A4", u"6^\u00BF",
    u"7&\u00A6", u"8*\u00B2", u"9(\u00B3", u"0)\u00BC", u"-_\u00BD", u"=+\u00BE", nullptr, nullptr, u"qQ|", u"wW ",
    u"eE\u00E9", u"rR\u00E8", u"tT ", u"yY ", u"uU ", u"iI ", u"oO\u00A7", u"pP\u00B6", u"[{\u00C9", u"]}\u00C8",
    u"\\\u00A6\u00C0", nullptr, u"aA\u00E0", u"sS\u00E2", u"dD\u00C2", u"fF ", u"gG ", u"hH ", u"jJ ", u"kK ", u"lL ",
    u";: ", u"'\" ", nullptr, nullptr, u"zZ ", u"xX ", u"cC\u00E7", u"vV\u00C7", u"bB\u00D1", u"nN\u00F1",
    u"mM\u00B5", u",<\u00AF", u".>\u00AD", u"/?\u00B4", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr};

// The digits sit in the shifted place here: key 1 gives "&" at rest and "1" with Shift. Caps Lock
// therefore switches this layout to its whole shifted set instead of raising only the letters.
constexpr Tags kAzerty = {u"<>\u00AC", u"&1\u00B1", u"\u00E92~", u"\"3#", u"'4{", u"(5[", u"-6|", u"\u00E87`",
    u"_8\\", u"\u00E79^", u"\u00E00@", u")\u00B0]", u"=+}", nullptr, nullptr, u"aA ", u"zZ ", u"eE\u00E9",
    u"rR\u00E8", u"tT ", u"yY ", u"uU ", u"iI ", u"oO\u00A7", u"pP\u00B6", u"^\u00A8 ", u"$\u00A3\u00A4",
    u"*\u00B5\u00B2", nullptr, u"qQ ", u"sS\u00E2", u"dD\u00C2", u"fF ", u"gG ", u"hH ", u"jJ ", u"kK ", u"lL ",
    u"mM\u00B5", u"\u00F9%\u00B3", nullptr, nullptr, u"wW ", u"xX ", u"cC\u00E7", u"vV\u00C7", u"bB ", u"nN ",
    u",? ", u";.\u00AF", u":/\u00AD", u"!\u00A7\u00B4", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr};

// The letters do not fill the key numbers in one run: j is key 24, ahead of the brackets, and s is
// key 37, ahead of the punctuation at 38 and 39. alphabeticalPlacement moves those two to the
// start of the next row on screen.
constexpr Tags kAbcdef = {u"`~\u00AC", u"1!\u00B1", u"2@@", u"3#\u00A3", u"4$\u00A2", u"5%\u00A4", u"6^|",
    u"7&\u00A6", u"8*\u00B2", u"9(\u00B3", u"0)\u00BC", u"-_\u00BD", u"=+\u00BE", nullptr, nullptr, u"aA ", u"bB ",
    u"cC ", u"dD ", u"eE\u00E9", u"fF\u00C9", u"gG ", u"hH ", u"iI ", u"jJ ", u"[{\u00C9", u"]}\u00C8",
    u"\\\u00A6\u00C0", nullptr, u"kK ", u"lL ", u"mM ", u"nN ", u"oO\u00F4", u"pP\u00F6", u"qQ\u00D4", u"rR\u00D6",
    u"sS ", u";: ", u"'\" ", nullptr, nullptr, u"tT\u00FB", u"uU\u00F9", u"vV\u00FC", u"wW ", u"xX ", u"yY\u00FF",
    u"zZ ", u",<\u00AF", u".>\u00AD", u"/?\u00B4", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const Tags& tagsOf(LetterLayout layout)
{
    switch (layout) {
    case LetterLayout::Azerty:
        return kAzerty;
    case LetterLayout::Abcdef:
        return kAbcdef;
    case LetterLayout::Qwerty:
        break;
    }
    return kQwerty;
}

constexpr int kKeySize = 540;
// A key's 540 plus a gap of 30; the row tops step by the same 570.
constexpr int kPitch = 570;
constexpr int kRowTops[] = {30, 600, 1170, 1740, 2310};

KeyBox box(int left, int row, int width = kKeySize) { return {left, kRowTops[row], width, kKeySize}; }

// Each test relies on the ones before it: key <= 26 is reached only by 15 to 26. In the top four
// rows the last key ends at 8670, as in 7440 + 1230 and 7725 + 945, so a new width there needs a
// new left as well.
KeyBox typewriterPlacement(int key)
{
    if (key <= 12)
        return box(30 + kPitch * key, 0);
    if (key == 13)
        return box(7440, 0, 1230);
    if (key == 14)
        return box(30, 1, 825);
    if (key <= 26)
        return box(885 + kPitch * (key - 15), 1);
    if (key == 27)
        return box(7725, 1, 945);
    if (key == 28)
        return box(30, 2, 1005);
    if (key <= 39)
        return box(1065 + kPitch * (key - 29), 2);
    if (key == 40)
        return box(7335, 2, 1335);
    if (key == 41)
        return box(30, 3, 1215);
    if (key <= 51)
        return box(1275 + kPitch * (key - 42), 3);
    switch (key) {
    case 52:
        return box(6975, 3, 1695);
    case 53:
        return box(1845, 4, 4530);
    case 54:
        return box(6405, 4, 810);
    case 55:
        return box(7545, 4);
    case 56:
        return box(8130, 4);
    case 57:
        return box(30, 4);
    default:
        return box(600, 4);
    }
}

KeyBox alphabeticalPlacement(int key)
{
    static constexpr int kRows[4][11] = {
        {15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26},
        {24, 29, 30, 31, 32, 33, 34, 35, 36, 38, 39},
        {37, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51},
    };
    // Key 10, which types 0, comes first, and key 0 stands eleventh, at 30 + 570 * 10 = 5730.
    static constexpr int kNumberRow[13] = {10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 11, 12};
    constexpr int kSpecial = 1110;
    for (int n = 0; n < 13; ++n)
        if (kNumberRow[n] == key)
            return box(30 + kPitch * n, 0);
    // The number row is already dealt with, hence row + 1. Key 24 is found at row 1, n 0, and so
    // lands at left 1170 in the third row from the top.
    for (int row = 0; row < 3; ++row)
        for (int n = 0; n < 11; ++n)
            if (kRows[row][n] == key)
                return box(1170 + kPitch * n, row + 1);
    switch (key) {
    case 13:
        return box(7440, 0, kSpecial);
    case 14:
        return box(30, 1, kSpecial);
    case 27:
        return box(7440, 1, kSpecial);
    case 28:
        return box(30, 2, kSpecial);
    case 40:
        return box(7440, 2, kSpecial);
    case 41:
        return box(30, 3, kSpecial);
    case 52:
        return box(7440, 3, kSpecial);
    case 53:
        return box(2880, 4, 3960);
    case 54:
        return box(7440, 4, kSpecial);
    case 55:
        return box(1170, 4);
    case 56:
        return box(1740, 4);
    case 57:
        return box(30, 4);
    default:
        return box(600, 4);
    }
}

} // namespace

bool IsCharacterKey(int key)
{
    return (key >= 0 && key <= 12) || (key >= 15 && key <= 27) || (key >= 29 && key <= 39) ||
        (key >= 42 && key <= 51);
}

std::u16string_view Tag(LetterLayout layout, int key)
{
    // Has to precede the lookup: a string view must not be built from the nullptr of a special
    // key, and a number outside the table would index past its end.
    if (!IsCharacterKey(key))
        return {};
    return tagsOf(layout)[static_cast<std::size_t>(key)];
}

std::u16string_view SpecialCaption(LetterLayout layout, int key)
{
    const bool french = layout == LetterLayout::Azerty;
    switch (key) {
    case kBackspace:
        return french ? u"Efface arr." : u"Backspace";
    case kTab:
        return u"Tab";
    case kCapsLock:
        return french ? u"Verr. Maj." : u"Caps Lock";
    case kReturn:
        return french ? u"Entr\u00E9e" : u"Return";
    case kShiftLeft:
    case kShiftRight:
        return french ? u"Maj." : u"Shift";
    case kSpace:
        return u"(Space)";
    case kAltChar:
        return french ? u"Car. Alt." : u"Alt-Char";
    // Wingdings codes: in an ordinary text font the arrows would show as letters such as "à".
    case kLeft:
        return u"\u00DF";
    case kRight:
        return u"\u00E0";
    case kUp:
        return u"\u00E1";
    case kDown:
        return u"\u00E2";
    default:
        return {};
    }
}

KeyBox Placement(LetterLayout layout, int key)
{
    return layout == LetterLayout::Abcdef ? alphabeticalPlacement(key) : typewriterPlacement(key);
}

} // namespace letterkeys

using namespace letterkeys;

LetterKeyboard::LetterKeyboard(LetterLayout layout) : m_layout(layout)
{
    // SpecialCaption has nothing for character keys, so they start empty and applyShiftCaptions
    // fills them next. The special captions are set only here; the later passes skip those keys.
    for (int key = 0; key < kLetterKeyCount; ++key)
        m_captions[static_cast<std::size_t>(key)] = std::u16string(SpecialCaption(layout, key));
    applyShiftCaptions(false);
}

void LetterKeyboard::applyShiftCaptions(bool shifted)
{
    for (int key = 0; key < kLetterKeyCount; ++key) {
        if (!IsCharacterKey(key))
            continue;
        std::u16string caption(1, Tag(m_layout, key)[shifted ? 1 : 0]);
        // A button takes a single "&" as the mark of an access key and does not draw it. Among
        // normal and shifted characters only the number row has one: key 7 in two layouts, key 1
        // in AZERTY.
        if (key <= 12 && caption == u"&")
            caption = u"&&";
        m_captions[static_cast<std::size_t>(key)] = caption;
    }
}

// With false this puts back the normal set without doubling an ampersand. click then finds no
// modifier pending and writes the captions again through applyShiftCaptions, which does double it.
void LetterKeyboard::applyAltCaptions(bool alternate)
{
    for (int key = 0; key < kLetterKeyCount; ++key)
        if (IsCharacterKey(key))
            m_captions[static_cast<std::size_t>(key)] = std::u16string(1, Tag(m_layout, key)[alternate ? 2 : 0]);
}

// Works on the captions now in place, so the wanted set must be written first. It starts after the
// number row, which keeps "1" a "1" under Caps Lock.
void LetterKeyboard::applyCapsCase(bool upper)
{
    for (int key = 15; key <= 51; ++key) {
        if (!IsCharacterKey(key) || key == 27)
            continue;
        auto& caption = m_captions[static_cast<std::size_t>(key)];
        caption = upper ? vb::UCase(caption) : vb::LCase(caption);
    }
}

// Typing a character uses up a pending Shift or Alt-Char, while space, tab, backspace and the
// arrows leave it: Shift, space, key 15 sends a space and then "Q".
LetterKeyboard::Click LetterKeyboard::click(int key, bool multiline)
{
    Click result;
    switch (key) {
    case kBackspace:
        result.keys = u"{backspace}";
        break;
    case kTab:
        result.keys = u"{tab}";
        break;
    case kSpace:
        result.keys = u" ";
        break;
    case kLeft:
        result.keys = u"{LEFT}";
        break;
    case kRight:
        result.keys = u"{RIGHT}";
        break;
    case kUp:
        result.keys = u"{UP}";
        break;
    case kDown:
        result.keys = u"{DOWN}";
        break;
    case kCapsLock:
        result.keys = u"{capslock}";
        m_caps = !m_caps;
        if (m_layout == LetterLayout::Azerty)
            applyShiftCaptions(m_caps);
        else
            applyCapsCase(m_caps);
        break;
    case kReturn:
        if (multiline)
            result.keys = u"{enter}";
        else
            result.confirm = true;
        break;
    case kShiftLeft:
    case kShiftRight:
        // A second click takes Shift back. Shift and Alt-Char exclude each other, so setting one
        // drops the other.
        m_shift = !m_shift;
        m_altChar = false;
        applyShiftCaptions(m_shift);
        break;
    case kAltChar:
        m_altChar = !m_altChar;
        m_shift = false;
        applyAltCaptions(m_altChar);
        break;
    default:
        if (!IsCharacterKey(key))
            return result;
        m_shift = false;
        m_altChar = false;
        // The flags are cleared but the captions are not yet rewritten, so this still reads the
        // modified character: after Shift, key 15 sends "Q", and the block below brings back "q".
        result.keys = EscapedKeys(caption(key));
        break;
    }
    if (!m_shift && !m_altChar) {
        if (m_layout == LetterLayout::Azerty) {
            applyShiftCaptions(m_caps);
        } else {
            // The normal set goes in first because the captions may still be the shifted or
            // alternate ones; raising the case alone would leave their punctuation standing.
            applyShiftCaptions(false);
            if (m_caps)
                applyCapsCase(true);
        }
    }
    return result;
}

std::u16string EscapedKeys(std::u16string_view caption)
{
    if (caption == u"&&")
        return u"&";
    // Unescaped, SendKeys takes "+", "^" and "%" as Shift, Ctrl and Alt and "~" as Enter instead
    // of typing them. "[" goes out as "{[}".
    if (caption.size() == 1 && std::u16string_view(u"~{}+%[]^()").find(caption[0]) != std::u16string_view::npos)
        return u"{" + std::u16string(caption) + u"}";
    return std::u16string(caption);
}
