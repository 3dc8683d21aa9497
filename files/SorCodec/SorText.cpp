/*
 * Converts between BSTR and single-byte text in two ways: through the ANSI code page, or by the
 * low byte of each character.
 */
#include "files/SorCodec/SorText.h"

#include "platform/com/AnsiCodePage.h"

namespace {

// A null BSTR reads as empty text; SysStringLen gives the length, so embedded NULs stay in the
// view.
std::u16string_view viewOf(BSTR text)
{
    return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

} // namespace

std::string toAnsiText(BSTR text)
{
    return toAnsiCodePage(viewOf(text));
}

Bstr fromAnsiText(std::string_view text)
{
    return Bstr(std::u16string_view(fromAnsiCodePage(text)));
}

std::string toLowBytes(BSTR text)
{
    std::string bytes;
    for (char16_t character : viewOf(text))
        bytes.push_back(static_cast<char>(character & 0xFF));
    return bytes;
}

Bstr fromLowBytes(std::string_view text)
{
    std::u16string characters;
    // The cast to unsigned char stops sign extension where char is signed: byte 0xE9 becomes
    // U+00E9, not U+FFE9.
    for (char byte : text)
        characters.push_back(static_cast<unsigned char>(byte));
    return Bstr(std::u16string_view(characters));
}
