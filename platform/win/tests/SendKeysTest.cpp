// Key texts read as the Basic runtime's SendKeys reads them, and typed into a focused window.

#include "MessageLog.h"

#include "platform/win/SendKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "S" Shift, "C" Ctrl, "A" Alt, "E" Enter, "T" Tab, "B" Backspace, "L" Left, "5" F5; letters and
// digits as their keys; "u+XXXX" a character without a key; "v" down, "^" up.
std::string described(const std::vector<INPUT>& inputs)
{
    std::string text;
    for (const auto& input : inputs) {
        if (!text.empty())
            text += ' ';
        const bool up = input.ki.dwFlags & KEYEVENTF_KEYUP;
        // A character without a key travels as a UTF-16 unit in wScan and not as a virtual key, so
        // this is tested before wVk is looked at.
        if (input.ki.dwFlags & KEYEVENTF_UNICODE) {
            char code[16];
            std::snprintf(code, sizeof code, "u+%04X", input.ki.wScan);
            text += code;
        } else {
            // The marks of the special keys are also the names of letter and digit keys, so they
            // are told apart by position: in "Cv Cv C^ C^" the outer pair is Ctrl and the inner
            // one the C key.
            switch (input.ki.wVk) {
            case VK_SHIFT: text += 'S'; break;
            case VK_CONTROL: text += 'C'; break;
            case VK_MENU: text += 'A'; break;
            case VK_RETURN: text += 'E'; break;
            case VK_TAB: text += 'T'; break;
            case VK_BACK: text += 'B'; break;
            case VK_LEFT: text += 'L'; break;
            // Function keys have consecutive codes, so F1 + 4 is F5.
            case VK_F1 + 4: text += '5'; break;
            default:
                // Letter and digit keys have their ASCII capital or digit as code and can be cast
                // directly. The codes of these three punctuation keys are not their characters, so
                // they are translated.
                if (input.ki.wVk == VK_OEM_PLUS)
                    text += '=';
                else if (input.ki.wVk == VK_OEM_4)
                    text += '[';
                else if (input.ki.wVk == VK_OEM_6)
                    text += ']';
                else
                    text += static_cast<char>(input.ki.wVk);
            }
        }
        text += up ? '^' : 'v';
    }
    return text;
}

struct KeyTextCase {
    const char16_t* keys;
    const char* expected;
    const char* why;
};

// The entry "{+}{{}{}}" splits into the groups {+}, {{} and {}}. Each of these characters is typed
// with Shift: + on the = key, { on the [ key and } on the ] key.
const KeyTextCase kKeyTextCases[] = {
    {u"ab", "Av A^ Bv B^", "letters by their keys"},
    {u"A", "Sv Av A^ S^", "a capital with Shift"},
    {u"{ENTER}", "Ev E^", "a named key"},
    {u"~", "Ev E^", "tilde is Enter"},
    {u"+{TAB}", "Sv Tv T^ S^", "Shift held for a named key"},
    {u"^c", "Cv Cv C^ C^", "Ctrl with a letter"},
    {u"%{F5}", "Av 5v 5^ A^", "Alt with a function key"},
    {u"+^a", "Sv Cv Av A^ C^ S^", "two modifiers, released in reverse"},
    {u"+(ab)c", "Sv Av A^ Bv B^ S^ Cv C^", "a group under Shift"},
    {u"+A", "Sv Av A^ S^", "Shift already held is not pressed again"},
    {u"{LEFT 3}", "Lv L^ Lv L^ Lv L^", "a named key with a count"},
    {u"{x 2}", "Xv X^ Xv X^", "a character with a count"},
    {u"{bs}", "Bv B^", "names without regard to case"},
    {u"{+}{{}{}}", "Sv =v =^ S^ Sv [v [^ S^ Sv ]v ]^ S^", "special characters in braces"},
    {u"\u00e9", "u+00E9v u+00E9^", "a character no key types"},
    {u"", "", "nothing"},
};

class KeyText : public testing::TestWithParam<KeyTextCase> { };

TEST_P(KeyText, StandsForTheseKeystrokes)
{
    const auto& c = GetParam();
    const auto inputs = KeystrokesOf(c.keys);
    // An empty text passes this check: it yields an empty list, which is not the same as a
    // refusal.
    ASSERT_TRUE(inputs) << c.why;
    EXPECT_EQ(described(*inputs), c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, KeyText, testing::ValuesIn(kKeyTextCases));

TEST(KeyText, MalformedTextsAreRefused)
{
    // Covers brackets left open or never opened, unknown names, counts that are missing, not
    // numeric or too large, empty braces, and a modifier with nothing to apply to.
    const char16_t* malformed[] = {u"{ENTER", u"}", u"(ab", u"ab)", u"{NOSUCHKEY}", u"{LEFT x}", u"{LEFT 99999}",
        u"{}", u"+", u"+)", u"{F17}", u"{LEFT }"};
    for (const char16_t* keys : malformed)
        EXPECT_FALSE(KeystrokesOf(keys)) << std::string(keys, keys + std::char_traits<char16_t>::length(keys));
}

TEST(SendKeys, TypesIntoTheFocusedWindow)
{
    MessageLog::instance().clear();
    HWND window = createLogged(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 200, 150);
    ASSERT_TRUE(window);
    drainMessages();
    // The messages of creation are drained first and the log is cleared after the focus change, so
    // that it holds only what the keys cause.
    SetFocus(window);
    MessageLog::instance().clear();
    EXPECT_TRUE(SendKeys(u"aB+c1{ENTER}"));
    // The typed text is compared after this call as well, so an Enter sent before the refusal
    // would show up as a second \r.
    EXPECT_FALSE(SendKeys(u"{ENTER")) << "malformed: nothing sent";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    drainMessages();
    std::u16string typed;
    for (const auto& entry : MessageLog::instance().entries()) {
        if (entry.m_hwnd == window && entry.m_message == WM_CHAR)
            typed.push_back(static_cast<char16_t>(entry.m_wParam));
    }
    // Shift applies to B because it is a capital and to c because of the plus sign. The 1 after it
    // is plain again, and Enter arrives as \r.
    EXPECT_EQ(typed, u"aBC1\r");
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000) << "no modifier left down";
    DestroyWindow(window);
    drainMessages();
}

} // namespace
