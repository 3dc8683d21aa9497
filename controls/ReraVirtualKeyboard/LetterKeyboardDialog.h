#pragma once
// The on-screen letter keyboard: an entry field (multi-line, or single-line for a password or a
// one-line entry), 59 keys that type into it as the physical keys would, OK and Cancel, and three
// panels that show Shift, Caps Lock and Alt-Char. A mask character always keeps the single-line
// field: a password is never shown.

#include "controls/ReraVirtualKeyboard/KeyboardDialog.h"
#include "controls/ReraVirtualKeyboard/LetterKeys.h"

#include <array>
#include <string>

class LetterKeyboardDialog : public KeyboardDialog {
public:
    explicit LetterKeyboardDialog(LetterLayout layout);

    void setPasswordChar(const std::u16string& mask);
    void setMultiline(bool multiline);
    void setMaxLength(long length) { m_maxLength = length; }
    void setEnteredText(const std::u16string& text) { m_enteredText = text; }
    const std::u16string& enteredText() const { return m_enteredText; }
    bool multiline() const { return m_multiline; }

    // While the dialog runs: the field in use and a key's window.
    HWND activeField() const { return m_fields[m_active]; }
    HWND key(int index) const { return m_keys[static_cast<std::size_t>(index)]; }
    HWND panel(int index) const { return m_panels[static_cast<std::size_t>(index)]; }

    static constexpr int kFirstKeyId = 100;

private:
    void onCreate() override;
    void onCommand(int id, WORD code, HWND control) override;
    void keyClicked(int index);
    void showCaptions();

    LetterKeyboard m_keyboard;
    std::u16string m_mask;
    bool m_multiline = false;
    long m_maxLength = 0;
    std::u16string m_enteredText;
    std::array<HWND, 2> m_fields{};
    std::size_t m_active = 1;
    std::array<HWND, kLetterKeyCount> m_keys{};
    std::array<HWND, 3> m_panels{};
};
