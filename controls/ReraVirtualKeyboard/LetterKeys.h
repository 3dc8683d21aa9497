#pragma once
// The keys of the three letter keyboards: the three characters each character key types (normal,
// shifted, alternate), the special keys' captions, and the state a dialog keeps between clicks
// (Shift and Alt-Char pending for one key, Caps Lock until toggled). A click yields the keystroke
// text to inject into the entry field, in SendKeys notation.

#include <array>
#include <string>
#include <string_view>

enum class LetterLayout { Qwerty, Azerty, Abcdef };

inline constexpr int kLetterKeyCount = 59;

namespace letterkeys {

inline constexpr int kBackspace = 13;
inline constexpr int kTab = 14;
inline constexpr int kCapsLock = 28;
inline constexpr int kReturn = 40;
inline constexpr int kShiftLeft = 41;
inline constexpr int kShiftRight = 52;
inline constexpr int kSpace = 53;
inline constexpr int kAltChar = 54;
inline constexpr int kLeft = 55;
inline constexpr int kRight = 56;
inline constexpr int kUp = 57;
inline constexpr int kDown = 58;

// Keys 0 to 12, 15 to 27, 29 to 39 and 42 to 51.
bool IsCharacterKey(int key);
// The three characters of a character key; empty for a special key.
std::u16string_view Tag(LetterLayout layout, int key);
// The fixed caption of a special key; the arrows are Wingdings characters.
std::u16string_view SpecialCaption(LetterLayout layout, int key);
// Where the key stands in its dialog, in twips inside the key area.
struct KeyBox {
    int left;
    int top;
    int width;
    int height;
};
KeyBox Placement(LetterLayout layout, int key);

} // namespace letterkeys

class LetterKeyboard {
public:
    explicit LetterKeyboard(LetterLayout layout);

    // What a click does besides typing: the Return key in single-line mode confirms the dialog.
    struct Click {
        std::u16string keys;
        bool confirm = false;
    };
    Click click(int key, bool multiline);

    // The caption the key shows now; an ampersand shows as "&&".
    const std::u16string& caption(int key) const { return m_captions[static_cast<std::size_t>(key)]; }
    bool shift() const { return m_shift; }
    bool caps() const { return m_caps; }
    bool altChar() const { return m_altChar; }
    LetterLayout layout() const { return m_layout; }

private:
    void applyShiftCaptions(bool shifted);
    void applyAltCaptions(bool alternate);
    void applyCapsCase(bool upper);

    LetterLayout m_layout;
    std::array<std::u16string, kLetterKeyCount> m_captions;
    bool m_shift = false;
    bool m_caps = false;
    bool m_altChar = false;
};

// A character key's caption as SendKeys must receive it: reserved characters in braces, "&&" as "&".
std::u16string EscapedKeys(std::u16string_view caption);
