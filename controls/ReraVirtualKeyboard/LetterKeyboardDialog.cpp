#include "controls/ReraVirtualKeyboard/LetterKeyboardDialog.h"

#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/win/SendKeys.h"
#include "platform/win/WinApi.h"

namespace {

constexpr int kMultiLineField = 0;
constexpr int kSingleLineField = 1;

int widthOf(LetterLayout layout, int qwerty, int abcdef) { return layout == LetterLayout::Abcdef ? abcdef : qwerty; }

// The arrows show as arrows; the symbol font the keys were drawn with is not at hand.
std::u16string shownCaption(int key, const std::u16string& caption)
{
    switch (key) {
    case letterkeys::kLeft:
        return u"\u2190";
    case letterkeys::kRight:
        return u"\u2192";
    case letterkeys::kUp:
        return u"\u2191";
    case letterkeys::kDown:
        return u"\u2193";
    default:
        return caption;
    }
}

} // namespace

LetterKeyboardDialog::LetterKeyboardDialog(LetterLayout layout)
    : KeyboardDialog(u"Keyboard", widthOf(layout, 10485, 10350), 4380), m_keyboard(layout)
{
}

void LetterKeyboardDialog::setPasswordChar(const std::u16string& mask)
{
    m_mask = mask.substr(0, 1);
    if (!m_mask.empty())
        m_multiline = false;
}

void LetterKeyboardDialog::setMultiline(bool multiline) { m_multiline = multiline && m_mask.empty(); }

void LetterKeyboardDialog::onCreate()
{
    const LetterLayout layout = m_keyboard.layout();
    const int fieldWidth = widthOf(layout, 8760, 8640);
    m_fields[kMultiLineField] = makeChild(u"EDIT", u"", WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE |
        ES_WANTRETURN | ES_AUTOVSCROLL, 10, 90, 150, fieldWidth, 1095);
    m_fields[kSingleLineField] =
        makeChild(u"EDIT", u"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 11, 90, 150, fieldWidth, 495);
    for (int index = 0; index < kLetterKeyCount; ++index) {
        const auto box = letterkeys::Placement(layout, index);
        m_keys[static_cast<std::size_t>(index)] = makeChild(u"BUTTON", u"", BS_PUSHBUTTON, kFirstKeyId + index,
            90 + box.left, 1350 + box.top, box.width, box.height);
    }
    ::EnableWindow(m_keys[letterkeys::kTab], FALSE);
    const int side = widthOf(layout, 9060, 8925);
    makeChild(u"BUTTON", u"OK", BS_PUSHBUTTON | WS_TABSTOP, IDOK, side, 150, 1275, 570);
    makeChild(u"BUTTON", u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, side, 795, 1275, 570);
    const int panels = widthOf(layout, 8925, 8790);
    for (int i = 0; i < 3; ++i)
        m_panels[static_cast<std::size_t>(i)] = makeChild(u"STATIC", u"", SS_CENTER | SS_SUNKEN, 20 + i, panels,
            3120 + 405 * i, 840, 360);

    m_active = m_multiline ? kMultiLineField : kSingleLineField;
    const HWND field = activeField();
    ::ShowWindow(m_fields[kMultiLineField], m_active == kMultiLineField ? SW_SHOW : SW_HIDE);
    ::ShowWindow(m_fields[kSingleLineField], m_active == kSingleLineField ? SW_SHOW : SW_HIDE);
    if (!m_mask.empty())
        ::SendMessageW(field, EM_SETPASSWORDCHAR, m_mask.front(), 0);
    if (m_maxLength > 0)
        ::SendMessageW(field, EM_LIMITTEXT, static_cast<WPARAM>(m_maxLength), 0);
    ::SetWindowTextW(field, m_enteredText.c_str());
    ::SendMessageW(field, EM_SETSEL, 0, static_cast<LPARAM>(m_enteredText.size()));
    showCaptions();
    ::SetFocus(field);
}

void LetterKeyboardDialog::showCaptions()
{
    for (int index = 0; index < kLetterKeyCount; ++index)
        ::SetWindowTextW(m_keys[static_cast<std::size_t>(index)], shownCaption(index, m_keyboard.caption(index)).c_str());
    ::SetWindowTextW(m_panels[0], m_keyboard.shift() ? u"Shift" : u"");
    ::SetWindowTextW(m_panels[1], m_keyboard.caps() ? u"CAPS" : u"");
    ::SetWindowTextW(m_panels[2], m_keyboard.altChar() ? u"AltC" : u"");
}

void LetterKeyboardDialog::onCommand(int id, WORD code, HWND)
{
    if (code != BN_CLICKED)
        return;
    if (id == IDOK || id == IDCANCEL) {
        if (id == IDOK) {
            const HWND field = activeField();
            const int length = ::GetWindowTextLengthW(field);
            std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
            ::GetWindowTextW(field, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(length));
            m_enteredText = text;
        }
        finish(id == IDCANCEL);
        return;
    }
    if (id >= kFirstKeyId && id < kFirstKeyId + kLetterKeyCount)
        keyClicked(id - kFirstKeyId);
}

void LetterKeyboardDialog::keyClicked(int index)
{
    ::SetFocus(activeField());
    const auto click = m_keyboard.click(index, m_multiline);
    showCaptions();
    if (click.confirm) {
        onCommand(IDOK, BN_CLICKED, nullptr);
        return;
    }
    // Queued as the keyboard would give them; the field reads them from the loop.
    if (!click.keys.empty())
        ::SendKeys(click.keys);
}
