#include "platform/win/SendKeys.h"

#include "platform/win/WinApi.h"

#include <array>
#include <string>
#include <utility>

namespace {

struct NamedKey {
    std::u16string_view name;
    int key;
};

constexpr NamedKey kNamedKeys[] = {
    {u"BACKSPACE", VK_BACK}, {u"BS", VK_BACK}, {u"BKSP", VK_BACK}, {u"BREAK", VK_CANCEL}, {u"CAPSLOCK", VK_CAPITAL},
    {u"DELETE", VK_DELETE}, {u"DEL", VK_DELETE}, {u"DOWN", VK_DOWN}, {u"END", VK_END}, {u"ENTER", VK_RETURN},
    {u"ESC", VK_ESCAPE}, {u"HELP", VK_HELP}, {u"HOME", VK_HOME}, {u"INSERT", VK_INSERT}, {u"INS", VK_INSERT},
    {u"LEFT", VK_LEFT}, {u"NUMLOCK", VK_NUMLOCK}, {u"PGDN", VK_NEXT}, {u"PGUP", VK_PRIOR}, {u"PRTSC", VK_SNAPSHOT},
    {u"RIGHT", VK_RIGHT}, {u"SCROLLLOCK", VK_SCROLL}, {u"TAB", VK_TAB}, {u"UP", VK_UP}, {u"ADD", VK_ADD},
    {u"SUBTRACT", VK_SUBTRACT}, {u"MULTIPLY", VK_MULTIPLY}, {u"DIVIDE", VK_DIVIDE},
};

// The modifier keys in the order they go down: Shift, Ctrl, Alt (VkKeyScan's bits 1, 2, 4).
constexpr std::array<int, 3> kModifierKeys = {VK_SHIFT, VK_CONTROL, VK_MENU};

int modifierBitOf(char16_t c)
{
    switch (c) {
    case u'+': return 1;
    case u'^': return 2;
    case u'%': return 4;
    default: return 0;
    }
}

std::u16string upper(std::u16string_view text)
{
    std::u16string result(text);
    for (char16_t& c : result) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return result;
}

int keyOfName(std::u16string_view name)
{
    const std::u16string wanted = upper(name);
    for (const auto& named : kNamedKeys) {
        if (wanted == named.name)
            return named.key;
    }
    // F1 to F16.
    if (wanted.size() >= 2 && wanted.size() <= 3 && wanted[0] == u'F') {
        int number = 0;
        for (size_t i = 1; i < wanted.size(); ++i) {
            if (wanted[i] < u'0' || wanted[i] > u'9')
                return 0;
            number = number * 10 + (wanted[i] - u'0');
        }
        if (number >= 1 && number <= 16)
            return VK_F1 + number - 1;
    }
    return 0;
}

class KeyTextReader {
public:
    explicit KeyTextReader(std::u16string_view text) : m_text(text) { }

    std::optional<std::vector<INPUT>> read()
    {
        if (!sequence(false) || m_at != m_text.size())
            return std::nullopt;
        return std::move(m_inputs);
    }

private:
    // Keys up to the end, or up to the ")" that closes a group.
    bool sequence(bool inGroup)
    {
        while (m_at < m_text.size()) {
            if (m_text[m_at] == u')')
                return inGroup;
            if (!unit())
                return false;
        }
        return !inGroup;
    }

    // One key, brace or group, with the modifiers written before it.
    bool unit()
    {
        int modifiers = 0;
        while (m_at < m_text.size() && modifierBitOf(m_text[m_at]))
            modifiers |= modifierBitOf(m_text[m_at++]);
        if (m_at == m_text.size())
            return false;
        const int added = modifiers & ~m_held;
        press(added, true);
        m_held |= added;
        const bool read = item();
        m_held &= ~added;
        press(added, false);
        return read;
    }

    bool item()
    {
        const char16_t c = m_text[m_at];
        if (c == u'(') {
            ++m_at;
            if (!sequence(true))
                return false;
            ++m_at;
            return true;
        }
        if (c == u'{')
            return brace();
        if (c == u'}' || c == u')')
            return false;
        ++m_at;
        if (c == u'~')
            tap(VK_RETURN, 0);
        else
            character(c);
        return true;
    }

    bool brace()
    {
        // "{}}" is the closing brace itself; otherwise the name ends at the first "}".
        const size_t search = m_at + 1 < m_text.size() && m_text[m_at + 1] == u'}' ? m_at + 2 : m_at + 1;
        const size_t close = m_text.find(u'}', search);
        if (close == std::u16string_view::npos)
            return false;
        std::u16string_view inside = m_text.substr(m_at + 1, close - m_at - 1);
        m_at = close + 1;
        long count = 1;
        const size_t space = inside.size() > 1 ? inside.find(u' ', 1) : std::u16string_view::npos;
        if (space != std::u16string_view::npos) {
            const std::u16string_view digits = inside.substr(space + 1);
            if (digits.empty() || digits.size() > 5)
                return false;
            count = 0;
            for (char16_t d : digits) {
                if (d < u'0' || d > u'9')
                    return false;
                count = count * 10 + (d - u'0');
            }
            if (count > 65535)
                return false;
            inside = inside.substr(0, space);
        }
        if (inside.empty())
            return false;
        const int key = inside.size() == 1 ? 0 : keyOfName(inside);
        if (inside.size() > 1 && !key)
            return false;
        for (long i = 0; i < count; ++i) {
            if (key)
                tap(key, 0);
            else
                character(inside[0]);
        }
        return true;
    }

    // A character by its key on the US layout (with the modifiers it needs that are not held),
    // or as the character itself.
    void character(char16_t c)
    {
        const SHORT scan = VkKeyScanW(static_cast<WCHAR>(c));
        if (scan == -1) {
            INPUT input;
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE;
            m_inputs.push_back(input);
            input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
            m_inputs.push_back(input);
            return;
        }
        tap(scan & 0xFF, (scan >> 8) & 7);
    }

    void tap(int key, int modifiers)
    {
        const int added = modifiers & ~m_held;
        press(added, true);
        post(key, true);
        post(key, false);
        press(added, false);
    }

    void press(int modifiers, bool down)
    {
        for (size_t i = 0; i < kModifierKeys.size(); ++i) {
            const size_t index = down ? i : kModifierKeys.size() - 1 - i;
            if (modifiers & (1 << index))
                post(kModifierKeys[index], down);
        }
    }

    void post(int key, bool down)
    {
        INPUT input;
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = static_cast<WORD>(key);
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        m_inputs.push_back(input);
    }

    std::u16string_view m_text;
    size_t m_at = 0;
    int m_held = 0;
    std::vector<INPUT> m_inputs;
};

} // namespace

std::optional<std::vector<INPUT>> KeystrokesOf(std::u16string_view keys) { return KeyTextReader(keys).read(); }

BOOL SendKeys(std::u16string_view keys)
{
    const auto inputs = KeystrokesOf(keys);
    if (!inputs) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto count = static_cast<UINT>(inputs->size());
    return SendInput(count, inputs->data(), sizeof(INPUT)) == count;
}
