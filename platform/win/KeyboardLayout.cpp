/*
 * Maps a character to the US layout key that types it, without asking the display. The low byte of
 * the result is the key code and the bits above it the modifiers to hold; -1 means no key. Both
 * entry points pass ASCII to scanAscii(), which leaves codes below 0x20 to controlKey().
 */
#include "platform/win/WinApi.h"

#include <cstring>

namespace {

constexpr SHORT kShift = 0x100;
constexpr SHORT kCtrl = 0x200;

// The punctuation keys of the US layout: unshifted and shifted character of each.
struct PunctuationKey {
    char plain;
    char shifted;
    int key;
};
constexpr PunctuationKey kPunctuation[] = {
    {';', ':', VK_OEM_1}, {'=', '+', VK_OEM_PLUS}, {',', '<', VK_OEM_COMMA}, {'-', '_', VK_OEM_MINUS},
    {'.', '>', VK_OEM_PERIOD}, {'/', '?', VK_OEM_2}, {'`', '~', VK_OEM_3}, {'[', '{', VK_OEM_4},
    {'\\', '|', VK_OEM_5}, {']', '}', VK_OEM_6}, {'\'', '"', VK_OEM_7},
};
// The shifted digits, from 0 to 9.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

SHORT controlKey(unsigned character)
{
    switch (character) {
    case '\b':
        return VK_BACK;
    case '\t':
        return VK_TAB;
    case '\r':
        return VK_RETURN;
    case '\n':
        return static_cast<SHORT>(kCtrl | VK_RETURN);
    case 0x1B:
        return VK_ESCAPE;
    default:
        break;
    }
    // Backspace, tab and the line ends also lie in this range, so the switch above must pick them
    // out first. Character 3 gives kCtrl | 'C', 0x243.
    if (character >= 1 && character <= 26)
        return static_cast<SHORT>(kCtrl | ('A' + character - 1));
    return -1;
}

SHORT scanAscii(unsigned character)
{
    if (character < 0x20)
        return controlKey(character);
    if (character == ' ')
        return VK_SPACE;
    if (character >= 'a' && character <= 'z')
        return static_cast<SHORT>(character - 'a' + 'A');
    if (character >= 'A' && character <= 'Z')
        return static_cast<SHORT>(kShift | character);
    if (character >= '0' && character <= '9')
        return static_cast<SHORT>(character);
    // The place in the string is the digit: '@' stands at 2 and gives kShift | '2', 0x132. strchr
    // also matches the terminator, which *digit rules out.
    if (const char* digit = std::strchr(kShiftedDigits, static_cast<int>(character)); digit && *digit)
        return static_cast<SHORT>(kShift | ('0' + (digit - kShiftedDigits)));
    for (const auto& key : kPunctuation) {
        if (static_cast<unsigned char>(key.plain) == character)
            return static_cast<SHORT>(key.key);
        if (static_cast<unsigned char>(key.shifted) == character)
            return static_cast<SHORT>(kShift | key.key);
    }
    return -1;
}

} // namespace

SHORT VkKeyScanA(CHAR character)
{
    // Where char is signed, 0xE9 would be negative and pass the test below; as unsigned it is 233
    // and gives -1.
    auto code = static_cast<unsigned char>(character);
    return code < 0x80 ? scanAscii(code) : -1;
}

SHORT VkKeyScanW(WCHAR character)
{
    auto code = static_cast<unsigned>(character);
    return code < 0x80 ? scanAscii(code) : -1;
}
