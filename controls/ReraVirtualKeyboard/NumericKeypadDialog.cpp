/*
 * Shows the keypad and keeps its edit control in step with a NumericEntry, which decides what may
 * be entered. Both hold the text and selection, so a handler first copies the field into the
 * entry, applies the rule, and then writes the result back. Typed characters are caught in a
 * replacement window procedure ahead of the edit control; button clicks and change notices arrive
 * as commands. The value is stored only when OK finds a number.
 */
#include "controls/ReraVirtualKeyboard/NumericKeypadDialog.h"

#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"

namespace {

// The index gives the command id and the place in m_keys, not the digit: index 0 shows "7" and
// index 9 shows "0".
struct KeyPlace {
    int index;
    const char16_t* caption;
    int left;
    int top;
};

// Key 13 does not exist; 10 shows the locale's separator, 11 clears, 12 is backspace.
const KeyPlace kKeys[] = {{0, u"7", 30, 30}, {1, u"8", 840, 30}, {2, u"9", 1650, 30}, {3, u"4", 30, 840},
    {4, u"5", 840, 840}, {5, u"6", 1650, 840}, {6, u"1", 30, 1650}, {7, u"2", 840, 1650}, {8, u"3", 1650, 1650},
    {9, u"0", 840, 2460}, {10, u".", 1650, 2460}, {11, u"\u00D7", 2790, 30}, {12, u"\u2190", 2790, 2460},
    {14, u"+/-", 30, 2460}};

constexpr int kClearKey = 11;
constexpr int kBackspaceKey = 12;
constexpr int kSeparatorKey = 10;
constexpr int kSignKey = 14;

void beep() { ::MessageBeep(0); }

} // namespace

NumericKeypadDialog::NumericKeypadDialog()
    : KeyboardDialog(u"Numeric KeyPad", 5250, 4050), m_entry(NumericType::Double, vb::NumberLocale::current()),
      m_slot([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
          return fieldProcedure(hwnd, message, wParam, lParam);
      })
{
}

void NumericKeypadDialog::onCreate()
{
    // The entry is built anew because setNumericType may have changed the type since construction,
    // and the locale is read afresh too.
    m_entry = NumericEntry(m_type, vb::NumberLocale::current());
    m_field = makeChild(u"EDIT", u"", WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, 10, 75, 75, 3660, 405);
    for (const auto& place : kKeys) {
        std::u16string caption = place.caption;
        if (place.index == kSeparatorKey)
            caption = std::u16string(1, m_entry.separator());
        m_keys[static_cast<std::size_t>(place.index)] = makeChild(u"BUTTON", caption, BS_PUSHBUTTON,
            kFirstKeyId + place.index, 75 + place.left, 615 + place.top, 765, 765);
    }
    m_ok = makeChild(u"BUTTON", u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 3885, 75, 1245, 570);
    makeChild(u"BUTTON", u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 3885, 720, 1245, 570);
    ::EnableWindow(m_keys[kSeparatorKey], m_entry.separatorAllowed());
    ::EnableWindow(m_keys[kSignKey], m_entry.signAllowed());
    // The previous procedure is kept because fieldProcedure hands on to it whatever the filter
    // does not stop.
    m_fieldProcedure = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_slot.procedure())));
    // Comes after the OK button is made, since writeField enables or disables it. The value
    // arrives selected, ready to be overtyped.
    m_entry.setValue(m_value);
    writeField();
    ::SetFocus(m_field);
}

void NumericKeypadDialog::readField()
{
    const int length = ::GetWindowTextLengthW(m_field);
    // One more character than the text, for the terminator that GetWindowTextW writes; the resize
    // drops it again.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    ::GetWindowTextW(m_field, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(m_field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // setText moves the caret to the end, so the field's own selection has to be set after it.
    m_entry.setText(text);
    m_entry.setSelection(start, end - start);
}

void NumericKeypadDialog::writeField()
{
    // SetWindowTextW sends EN_CHANGE before it returns and resets the caret. Without the flag,
    // onCommand would read that caret back and lose the selection about to be set.
    m_writing = true;
    ::SetWindowTextW(m_field, m_entry.text().c_str());
    m_writing = false;
    ::SendMessageW(m_field, EM_SETSEL, m_entry.selectionStart(),
        static_cast<LPARAM>(m_entry.selectionStart() + m_entry.selectionLength()));
    ::EnableWindow(m_ok, m_entry.okEnabled());
}

LRESULT NumericKeypadDialog::fieldProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter and Escape skip the filter, which would refuse them with a beep.
    if (message == WM_CHAR && wParam != VK_RETURN && wParam != VK_ESCAPE) {
        readField();
        switch (m_entry.keyPress(static_cast<char16_t>(wParam))) {
        // The edit control inserts the character itself through the call below, and its EN_CHANGE
        // then updates the OK button.
        case NumericEntry::Filter::Accepted:
            break;
        case NumericEntry::Filter::Consumed:
            writeField();
            return 0;
        case NumericEntry::Filter::Refused:
            beep();
            return 0;
        }
    }
    const WNDPROC own = m_fieldProcedure;
    const LRESULT result = own ? ::CallWindowProcW(own, hwnd, message, wParam, lParam) : 0;
    // The last message a window gets. It has already gone through the control's own procedure,
    // which is then put back in place of the slot's.
    if (message == WM_NCDESTROY)
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    return result;
}

void NumericKeypadDialog::onCommand(int id, WORD code, HWND)
{
    // Also catches changes that send no WM_CHAR, such as WM_PASTE, so OK follows the text however
    // it came in.
    if (id == 10 && code == EN_CHANGE) {
        if (m_writing)
            return;
        readField();
        ::EnableWindow(m_ok, m_entry.okEnabled());
        return;
    }
    if (code != BN_CLICKED)
        return;
    if (id == IDOK) {
        readField();
        // Enter follows the OK button: no number, no confirmation.
        if (!m_entry.okEnabled()) {
            beep();
            return;
        }
        // Stored before finish, so numericValue() has the result once the dialog ends; Cancel
        // leaves the earlier value alone.
        m_value = *m_entry.value();
        finish(false);
        return;
    }
    if (id == IDCANCEL) {
        finish(true);
        return;
    }
    if (id >= kFirstKeyId && id < kFirstKeyId + 15)
        keyClicked(id - kFirstKeyId);
}

void NumericKeypadDialog::keyClicked(int index)
{
    // Clicking a button takes the focus from the field, so it is given back and typing can go on
    // at the same caret.
    readField();
    ::SetFocus(m_field);
    bool done = true;
    if (index <= 9) {
        // The digit is read from the button, as the index does not give it: index 3 yields "4".
        // Four characters hold it and the terminator.
        char16_t caption[4] = {};
        ::GetWindowTextW(m_keys[static_cast<std::size_t>(index)], caption, 4);
        done = m_entry.digitKey(caption[0]);
    } else if (index == kSeparatorKey) {
        done = m_entry.separatorKey();
    } else if (index == kSignKey) {
        m_entry.signKey();
    } else if (index == kClearKey) {
        m_entry.clearKey();
    } else if (index == kBackspaceKey) {
        m_entry.backspaceKey();
    }
    if (!done)
        beep();
    writeField();
}
